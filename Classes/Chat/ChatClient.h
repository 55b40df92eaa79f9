#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

/// The connection to the clan's chat room.
// TODO: not built yet. It never connects.
class ChatClient {
public:
    static ChatClient* getInstance()
    {
        static ChatClient instance;
        return &instance;
    }

    void start() {}
    void stop() {}
    void pollReceive() {}
    bool isConnected() const { return false; }
    /// The members in the room, by user id.
    std::map<int, bool> getUserStatus() const { return {}; }
    bool getIfConnectedAndInRoom() const { return false; }
    void sendMessage(const std::string& /*text*/) {}
    /// Sends a message and keeps it until the room confirms it, to be sent after the next login while offline.
    // TODO: not built yet. It sends and keeps nothing.
    void sendMessageWithConfirmation(const std::string& /*json*/) {}
    /// Joins the room of the player's clan.
    void joinRoom() {}
    /// Leaves the clan's room, and joins it again with `rejoin`: after a change of user name.
    void leaveRoom(bool /*rejoin*/) {}
    /// The clan whose room the client is in; 0 for none.
    std::int64_t getRoomClanId() const { return 0; }

    std::int64_t getLatestMessageTimestamp() const { return 0; }
    void setDidEnterBackgroundLatestMessageTimestamp(std::int64_t /*timestamp*/) {}
    void setUnreadMessagesCount(int /*count*/) {}
    int getUnreadMessagesCount() const { return 0; }

    bool inClanPopupAtBackground = false;
    bool holdUnreadUntilNewer = false;
};

} // namespace velloquin
