#pragma once

#include "Chat/ChatMessage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

/// The game's one connection to the clan chat: an XMPP client that logs in as the player over TLS, joins the room of
/// the player's clan with its recent history, keeps every accepted message for the chat screens to replay, counts the
/// unread ones for the badges, and hands live ones to the chat screen that shows. It has no thread and no timer: the
/// top bar polls it fifteen times a second, and every callback of the XMPP library runs inside that poll, on the main
/// thread. Created on first use, never destroyed.
class ChatClient {
public:
    static ChatClient* getInstance();

    /// Logs in, unless nobody is logged in to the game, a connection is up or on its way, or the game data turns the
    /// chat off.
    void start();
    /// One non-blocking read of the connection; first carries out a reconnection that a drop asked for.
    void pollReceive();
    /// Leaves the room and closes the connection.
    void stop();

    /// A client exists and its connection is being made.
    bool isConnecting() const;
    /// A client exists and its connection is up, and no reconnection is under way.
    bool isConnected() const;
    bool getIfConnectedAndInRoom() const;
    /// In the room, and its history has all come: the room has answered the question that the join asks after it.
    bool hasRoomHistory() const;

    /// Joins the room of the player's clan, when connected and not yet in a room.
    void joinRoom();
    /// Leaves the room; with `rejoin`, clears the unread count and joins again (after a change of name or of clan).
    void leaveRoom(bool rejoin);

    /// Sends the text to the room; outside the room it is dropped.
    void sendMessage(const std::string& json);
    /// Sends like `sendMessage` and answers true; outside the room keeps the text for the next login and answers
    /// false. A kept text waits on disk too, under the player's id, so that what the player was told would go out
    /// does, even when the game ends or the connection drops first. The next login sends it to the room of the clan
    /// it was written in, and forgets it when the player is in another clan by then; one that an earlier run kept
    /// goes once the room's history is in, unless the history shows that it went already.
    bool sendMessageWithConfirmation(const std::string& json);
    /// Whether a text that `sendMessageWithConfirmation` kept waits still: neither sent by a login since nor forgotten.
    bool keepsForNextLogin(const std::string& json);

    /// The members in the room, by user id. Each row of the chat that shows a sender reads it every frame, so it is
    /// lent rather than copied.
    const std::map<int, bool>& getUserStatus() const { return userStatus; }
    void setUserStatus(std::map<int, bool> status) { userStatus = std::move(status); }
    std::int64_t getDidEnterBackgroundLatestMessageTimestamp() const
    {
        return didEnterBackgroundLatestMessageTimestamp;
    }
    void setDidEnterBackgroundLatestMessageTimestamp(std::int64_t timestamp)
    {
        didEnterBackgroundLatestMessageTimestamp = timestamp;
    }
    int getUnreadMessagesCount() const { return unreadMessagesCount; }
    /// Changes no badge.
    void setUnreadMessagesCount(int count) { unreadMessagesCount = count; }
    /// The player has seen the room: nothing in it is unread, and the top bar's chat badge and the bottom bar's clan
    /// number, which counted what was, go too.
    void clearUnreadMessages();

    /// The clan whose room the client is in; 0 for none.
    std::int64_t getRoomClanId() const { return clanId; }
    /// The newest message time seen, on the server's clock.
    std::int64_t getLatestMessageTimestamp() const { return latestMessageTimestamp; }
    /// Every message accepted since the room was joined, the history first.
    const std::vector<MessageData>& getMessageBuffer() const { return messageBuffer; }

    /// A chat view begins to show the room anew, from the buffer and what comes next: none of what came before the
    /// room was last left is on its list any more.
    void forgetShownMessages() { shownBeforeRejoin = {}; }

    /// The button of the dialog of a login elsewhere.
    void closeConflictNotificationPopup(engine::Node* sender);

    /// The clan popup was on top when the game last went to the background: its chat does not replay the buffer.
    bool inClanPopupAtBackground = false;
    /// While set, a live message on an open chat screen counts as unread only when newer than the background's time.
    bool holdUnreadUntilNewer = false;

private:
    class Connection;
    friend class Connection;

    ChatClient();
    ~ChatClient() = delete;

    std::string loginJid(const std::string& chatHost) const;
    /// A room message: checked, buffered, counted and handed to the chat screen.
    void acceptMessage(const std::string& nickname, const std::string& body);
    void disconnectedByNetwork();
    /// Lets the library read what has arrived, waiting at most a poll's time for it.
    void readArrived();
    void storeLatestTimestamp();
    /// Takes what the buffer holds, just before it is emptied with the room, as what an open chat view shows already.
    void keepShownForRejoin();
    /// Shows what the poll's messages left the badges and the clan scene's chat tab at.
    void showBadges();

    /// The player's kept texts, as the last run stored them, once for each player.
    void restoreUnsentMessages();
    void storeUnsentMessages() const;
    /// Sends what this run kept and, with `withThoseOfEarlierRuns`, what earlier runs kept, but for what the room's
    /// history holds already: an earlier run may have sent a text and ended before it could forget it. A text written
    /// for another clan's room is forgotten unsent.
    void sendUnsentMessages(bool withThoseOfEarlierRuns);

    std::unique_ptr<Connection> connection_;

    std::vector<MessageData> messageBuffer;
    /// The kept texts, in their sorted order, each with the clan whose room it was written for (0 when that is not
    /// known, as for those that the game kept before it wrote the clan down).
    std::map<std::string, std::int64_t> unsentMessages;
    /// Those of `unsentMessages` that this run found on disk.
    std::set<std::string> keptByAnEarlierRun;
    /// The player whose kept texts `unsentMessages` holds; 0 before they are read.
    std::int32_t unsentMessagesOwner = 0;
    std::int64_t latestMessageTimestamp = 0;
    /// The time of the last message that a chat screen was handed, for the preferences once the poll that read it
    /// ends: a busy room sends dozens in one poll, and each write stores every preference again.
    std::optional<std::int64_t> timestampToStore;
    /// What the messages of a poll ask the badges to show, shown once the poll ends: each message of a busy room
    /// changes the count, and each change lays the badges' numbers out again, though only the last one is seen.
    struct Badges {
        /// Whether the top bar's chat badge shows, and its count.
        std::optional<std::pair<bool, int>> chatBadge;
        /// The number on the bottom bar's clan button.
        std::optional<int> clanAlert;
        bool clanSceneChatTab = false;
    };
    Badges badgesToShow;
    /// The messages of the room that was left or dropped, which an open chat view still shows. Joined again, the room
    /// sends them once more in its history; they are buffered again, but an open view is not handed them a second
    /// time, nor are they counted as unread again. Kept until the history is in, or a view shows the room anew.
    struct ShownBeforeRejoin {
        std::int64_t clanId = 0;
        /// One entry for each shown copy: two messages of one sender in one second with the same words have the same
        /// text, and each holds back one copy of the history, no more.
        std::multiset<std::string> texts;
    };
    ShownBeforeRejoin shownBeforeRejoin;
    std::map<int, bool> userStatus;
    std::int64_t didEnterBackgroundLatestMessageTimestamp = 0;
    bool reconnectRequested = false;
    /// The network's loss closed the chat, which asks for its reconnection once the network is back.
    bool reconnectWhenOnline = false;
    bool reconnecting = false;
    bool pollWhileConnecting = false;
    std::int64_t clanId = 0;
    std::int64_t previousClanId = 0;
    /// The room of the moment has answered its information question, which it does after the history.
    bool roomHistoryIn = false;
    int unreadMessagesCount = 0;
};

} // namespace velloquin
