#include "Chat/ChatClient.h"

#include "Chat/ChatHost.h"
#include "Chat/ChatTls.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/JsonBuilder.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Network/ActionManager.h"
#include "Network/GameConstants.h"
#include "Network/NetworkHost.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/Settings.h"

#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/connectiontcpbase.h>
#include <gloox/loghandler.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/mucroomhandler.h>
#include <gloox/presence.h>
#include <gloox/tag.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kLatestTimestampKey = "Chat_LatestMessageTimestamp";
constexpr const char* kResource = "TivroClient";
/// Where Debian keeps the authorities it trusts, for a deployment whose settings name no anchor of their own.
constexpr const char* kSystemAuthorities = "/etc/ssl/certs/ca-certificates.crt";
/// The longest that one poll waits for the socket.
constexpr int kPollMicroseconds = 100;
/// The most buffers that one poll reads: with the library's 8 KB each, over a thousand messages a second.
constexpr int kMostReadsAPoll = 8;

ChatHost& host()
{
    return ChatHost::current();
}

std::int32_t playerId()
{
    return NetworkHost::current().session().userId;
}

/// A whole positive decimal, or nothing.
std::optional<std::int32_t> positiveId(std::string_view text)
{
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id < 1)
        return std::nullopt;
    return id;
}

/// Where the texts kept for the next login wait, under the id of the player who wrote them.
std::string unsentMessagesKey(std::int32_t player)
{
    return "chat_unsent_messages_" + std::to_string(player);
}

/// The user id that a room nickname stands for: the nickname itself, or its part before "_".
std::optional<std::int32_t> nicknameId(const std::string& nickname)
{
    return positiveId(std::string_view(nickname).substr(0, nickname.find('_')));
}

} // namespace

/// The side that the XMPP library sees: it owns the library's client and room, and answers their callbacks. Objects
/// that a callback makes obsolete are only retired, and deleted once the library has returned to us: the room's
/// error, a presence or a disconnection may leave the room or drop the client from inside the library's own loop.
class ChatClient::Connection final : public gloox::ConnectionListener,
                                     public gloox::LogHandler,
                                     public gloox::MUCRoomHandler {
public:
    explicit Connection(ChatClient& chat) : chat_(chat) {}

private:
    /// Declared first, to outlive the clients that borrow from it.
    std::map<std::string, std::unique_ptr<ChatTls>> tls_;

public:
    /// Counts the calls into the library that may call back, so that what they retire waits for the outermost one.
    class Call {
    public:
        explicit Call(Connection& connection) : connection_(connection) { ++connection_.calls_; }
        ~Call()
        {
            if (--connection_.calls_ == 0)
                connection_.deleteRetired();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Connection& connection_;
    };

    void retireRoom()
    {
        if (room)
            retiredRooms_.push_back(std::move(room));
        if (calls_ == 0)
            deleteRetired();
    }

    void retireClient()
    {
        loggedIn = false;
        retireRoom();
        if (client)
            retiredClients_.push_back(std::move(client));
        if (calls_ == 0)
            deleteRetired();
    }

    /// A room goes before the client it belongs to, whose handler lists it leaves.
    void deleteRetired()
    {
        retiredRooms_.clear();
        retiredClients_.clear();
    }

    // The connection

    void onConnect() override
    {
        loggedIn = true;
        chat_.pollWhileConnecting = false;
        chat_.storeLatestTimestamp();
        chat_.latestMessageTimestamp = getPrefsLong(kLatestTimestampKey);
        chat_.joinRoom();
        // Those that an earlier run kept wait for the room's history: see handleMUCInfo.
        chat_.sendUnsentMessages(false);
        host().enableChatButton(true);
    }

    void onDisconnect(gloox::ConnectionError error) override
    {
        // The library may tell of one end twice (the failed read, then the stream error that it had read before):
        // the first decides.
        if (std::exchange(disconnectReported, true))
            return;
        loggedIn = false;
        chat_.pollWhileConnecting = false;
        // The kept texts stay for the next login: the player was told that they would go out.
        if (room)
            chat_.keepShownForRejoin();
        retireRoom();
        chat_.messageBuffer.clear();
        chat_.latestMessageTimestamp = 0;
        chat_.clanId = 0;
        chat_.unreadMessagesCount = 0;
        host().enableChatButton(false);

        if (error == gloox::ConnNoError || error == gloox::ConnUserDisconnected)
            return;
        // A connection that never opened is not retried: its `connect` answers the failure.
        if (connecting)
            return;
        // The library may report the read that failed after the stream error rather than the error itself.
        if (client && client->streamError() == gloox::StreamErrorConflict) {
            // The same player logged in elsewhere; coming back would only throw that one out.
            const auto game = readModel<GameDataObject>();
            if (game && game->socialFeaturesEnabled)
                host().showLoginConflict();
            return;
        }
        chat_.reconnectRequested = true;
    }

    bool onTLSConnect(const gloox::CertInfo& info) override
    {
        // The chain must lead to the trust anchor, name the chat host and be within its dates.
        return info.status == gloox::CertOk;
    }

    void handleLog(gloox::LogLevel, gloox::LogArea, const std::string&) override {}

    // The room

    void handleMUCParticipantPresence(gloox::MUCRoom* from, const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence& presence) override
    {
        if (from != room.get() || !participant.nick)
            return;
        const int id = nicknameId(participant.nick->resource()).value_or(0);
        switch (presence.presence()) {
        case gloox::Presence::Available:
            chat_.userStatus[id] = true;
            break;
        case gloox::Presence::Unavailable:
            chat_.userStatus.erase(id);
            break;
        default:
            chat_.userStatus.erase(id);
            chat_.leaveRoom(false);
            break;
        }
        host().updateHeaders();
    }

    void handleMUCMessage(gloox::MUCRoom* from, const gloox::Message& message, bool) override
    {
        if (from == room.get())
            chat_.acceptMessage(message.from().resource(), message.body("default"));
    }

    /// Takes a message of the room that holds words and nothing that the library would act on otherwise, as the
    /// library would hand it to the room and the room to `handleMUCMessage`, and answers whether it did. Any other
    /// stanza, and every stanza while a room that was left may still hold its messages' way, goes the library's way.
    bool takeRoomMessage(const gloox::Tag& tag)
    {
        if (!room || !retiredRooms_.empty() || tag.name() != "message" || tag.findAttribute("type") != "groupchat")
            return false;
        const std::string xmlns = tag.xmlns();
        if (!xmlns.empty() && xmlns != gloox::XMLNS_CLIENT)
            return false;
        // The text without a language is the message's own; the last of them counts, an empty one not at all.
        std::string body;
        for (const gloox::Tag* child : tag.children()) {
            const std::string& name = child->name();
            // A subject, a thread or the room's own notices (status codes, invitations) are the library's to read.
            if (name == "subject" || name == "thread" || (name == "x" && child->xmlns() == gloox::XMLNS_MUC_USER))
                return false;
            if (name == "body" && child->findAttribute("xml:lang").empty()) {
                std::string text = child->cdata();
                if (!text.empty())
                    body = std::move(text);
            }
        }
        if (body.empty())
            return false;
        const Sender sender = senderOf(tag.findAttribute("from"));
        if (sender.roomAddress != roomAddress)
            return false;
        chat_.acceptMessage(sender.nickname, body);
        return true;
    }

    void handleMUCError(gloox::MUCRoom* from, gloox::StanzaError) override
    {
        if (from == room.get())
            chat_.leaveRoom(false);
    }

    bool handleMUCRoomCreation(gloox::MUCRoom*) override { return true; }
    void handleMUCSubject(gloox::MUCRoom*, const std::string&, const std::string&) override {}
    /// The answer to the question that joinRoom asks after the join. The room handles a member's stanzas in the
    /// order sent, so its history has all come by now, and the texts that an earlier run kept can be checked
    /// against it.
    void handleMUCInfo(gloox::MUCRoom* from, int, const std::string&, const gloox::DataForm*) override
    {
        if (from != room.get())
            return;
        chat_.roomHistoryIn = true;
        // What comes from now on is new.
        chat_.shownBeforeRejoin = {};
        chat_.sendUnsentMessages(true);
    }
    void handleMUCItems(gloox::MUCRoom*, const gloox::Disco::ItemList&) override {}
    void handleMUCInviteDecline(gloox::MUCRoom*, const gloox::JID&, const std::string&) override {}

    /// Whether bytes arrive on the client's socket within that many microseconds, or nothing when the client has no
    /// socket of its own to watch. A closed or failed socket counts as input, which the library's read then reports.
    std::optional<bool> inputWithin(int microseconds) const
    {
        const auto* tcp = client ? dynamic_cast<const gloox::ConnectionTCPBase*>(client->connectionImpl()) : nullptr;
        if (!tcp || tcp->socket() < 0)
            return std::nullopt;
        pollfd waiting{.fd = tcp->socket(), .events = POLLIN, .revents = 0};
        const timespec wait{.tv_sec = 0, .tv_nsec = microseconds * 1000L};
        return ::ppoll(&waiting, 1, &wait, nullptr) > 0;
    }

    /// Whether bytes wait on the client's socket now.
    bool hasInput() const { return inputWithin(0).value_or(false); }

    /// The TLS session that the client of the given host borrows. One for each chat host the game has met, kept for
    /// the life of the process: see `ChatTls`.
    ChatTls& tlsFor(const std::string& chatHost)
    {
        std::unique_ptr<ChatTls>& tls = tls_[chatHost];
        if (!tls) {
            const std::string& anchor = Settings::get().chatTrustAnchor;
            tls = std::make_unique<ChatTls>(chatHost, anchor.empty() ? kSystemAuthorities : anchor);
        }
        return *tls;
    }

    std::unique_ptr<gloox::Client> client;
    std::unique_ptr<gloox::MUCRoom> room;
    /// The room's bare address, as the library writes the sender's of its messages.
    std::string roomAddress;

    /// A sender's address as the library reads it: its bare part and its resource, the sender's nickname in a room.
    struct Sender {
        std::string roomAddress;
        std::string nickname;
    };

    /// The library normalises each part of an address, which took two thirds of taking in a message of words; a
    /// room's few senders send the same address again and again. Emptied when full, so that it cannot grow.
    const Sender& senderOf(const std::string& address)
    {
        constexpr std::size_t kMostSenders = 256;
        const auto known = senders_.find(address);
        if (known != senders_.end())
            return known->second;
        if (senders_.size() >= kMostSenders)
            senders_.clear();
        const gloox::JID jid(address);
        return senders_.emplace(address, Sender{jid.bare(), jid.resource()}).first->second;
    }
    /// Set while `connect` runs.
    bool connecting = false;
    /// The client has told of its disconnection.
    bool disconnectReported = false;
    /// The stream is encrypted and logged in: the socket alone counts as connected from the moment it opens, but
    /// the room may be spoken to only once the login has ended.
    bool loggedIn = false;

private:
    ChatClient& chat_;
    int calls_ = 0;
    std::vector<std::unique_ptr<gloox::MUCRoom>> retiredRooms_;
    std::vector<std::unique_ptr<gloox::Client>> retiredClients_;
    std::unordered_map<std::string, Sender> senders_;
};

namespace {

/// The library's client, which hands the room's messages of words straight to the room's handler. For every stanza
/// that arrives the library writes the stanza out again for its debug log, and tries each extension that it knows of,
/// parsing that extension's path expression anew each time, before it finds the stanza's handler: in a busy room that
/// was nearly half of the chat tick, and a message of words needs none of it. Every other stanza takes the library's
/// way.
class RoomClient final : public gloox::Client {
public:
    using TakeMessage = std::function<bool(const gloox::Tag&)>;

    RoomClient(const gloox::JID& jid, const std::string& password, TakeMessage takeMessage)
        : gloox::Client(jid, password), takeMessage_(std::move(takeMessage))
    {}

    void handleTag(gloox::Tag* tag) override
    {
        if (!tag || !takeMessage_(*tag))
            gloox::Client::handleTag(tag);
    }

private:
    TakeMessage takeMessage_;
};

} // namespace

ChatClient* ChatClient::getInstance()
{
    static ChatClient* const instance = new ChatClient; // Never destroyed: the library may still hold its listener.
    return instance;
}

ChatClient::ChatClient() : connection_(new Connection(*this))
{
    latestMessageTimestamp = getPrefsLong(kLatestTimestampKey);
}

bool ChatClient::isConnecting() const
{
    return connection_->client && connection_->client->state() == gloox::StateConnecting;
}

bool ChatClient::isConnected() const
{
    return !reconnecting && connection_->client && connection_->client->state() == gloox::StateConnected;
}

bool ChatClient::getIfConnectedAndInRoom() const
{
    return isConnected() && connection_->room;
}

bool ChatClient::hasRoomHistory() const
{
    return getIfConnectedAndInRoom() && roomHistoryIn;
}

std::string ChatClient::loginJid(const std::string& chatHost) const
{
    return std::to_string(playerId()) + "@" + chatHost + "/" + kResource;
}

void ChatClient::start()
{
    const std::string password = ActionManager::singleton()->getSessionId();
    // Without a network the chat neither opens nor stays open, as the game's own requests wait.
    if (playerId() <= 0 || password.empty() || isConnecting() || isConnected() || !getConnectivityStatus()) {
        reconnecting = false;
        return;
    }
    reconnectWhenOnline = false;
    connection_->retireClient();

    std::string chatHost;
    int port = 0;
    {
        const auto game = readModel<GameDataObject>();
        if (!game || !game->socialChatConnectEnabled) {
            reconnecting = false;
            return;
        }
        chatHost = game->chatServerHost;
        port = game->chatServerPort;
    }

    std::unique_ptr<gloox::Client> client = std::make_unique<RoomClient>(
        gloox::JID(loginJid(chatHost)), password,
        [connection = connection_.get()](const gloox::Tag& tag) { return connection->takeRoomMessage(tag); });
    client->registerConnectionListener(connection_.get());
    // The game keeps no roster: the room's presences tell who is in. Without it the login asks for none, and the
    // library matches no stanza against the roster's extensions, which it does for every stanza of a busy room.
    client->disableRoster();
    // For every stanza but the room's messages of words (see `RoomClient`) the library tries each extension that it
    // knows of, parsing that extension's path expression anew each time: twelve extensions, of the login, the room,
    // its information, errors and the server's pings. The game reads neither the peers' capabilities nor their
    // software versions, so those two are let go; the other ten serve it.
    client->removeStanzaExtension(gloox::ExtCaps);
    client->removeStanzaExtension(gloox::ExtVersion);
    client->setPresence(gloox::Presence::Available, 0, "");
    client->logInstance().registerLogHandler(gloox::LogLevelError, gloox::LogAreaAll, connection_.get());
    if (port > 0)
        client->setPort(port);
    // The session id is the password: it goes out only inside TLS, to a server whose certificate the anchor signed.
    client->setTls(gloox::TLSRequired);
    client->setCompression(false);
    client->setEncryptionImpl(connection_->tlsFor(chatHost).lendTo(*client)); // the client owns the loan

    connection_->client = std::move(client);
    connection_->disconnectReported = false;
    bool connected = false;
    {
        Connection::Call call(*connection_);
        connection_->connecting = true;
        connected = connection_->client->connect(false);
        connection_->connecting = false;
    }
    if (!connected) {
        connection_->retireClient();
        return;
    }
    if (reconnecting) {
        reconnecting = false;
        pollWhileConnecting = true;
    }
}

void ChatClient::pollReceive()
{
    if (connection_->client && !getConnectivityStatus()) {
        disconnectedByNetwork();
        return;
    }
    if (reconnectWhenOnline && getConnectivityStatus()) {
        reconnectWhenOnline = false;
        reconnectRequested = true;
    }
    if (reconnectRequested) {
        reconnectRequested = false;
        reconnecting = true;
        start();
        return;
    }
    if (pollWhileConnecting || isConnected()) {
        readArrived();
        storeLatestTimestamp();
        showBadges();
    }
}

void ChatClient::showBadges()
{
    const Badges badges = std::exchange(badgesToShow, {});
    if (badges.chatBadge)
        host().showChatBadge(badges.chatBadge->first, badges.chatBadge->second);
    if (badges.clanAlert)
        host().setClanAlert(*badges.clanAlert);
    if (badges.clanSceneChatTab)
        host().updateClanSceneChatTab();
}

void ChatClient::readArrived()
{
    Connection::Call call(*connection_);
    // The wait for input is this tick's own, so that a quiet room costs one wait on the socket and no call into the
    // library, whose read would wait on it in the same way and then take its locks for nothing. The library hands
    // what it read through TLS on at once and keeps nothing back, so a socket without input leaves nothing unread.
    const std::optional<bool> input = connection_->inputWithin(kPollMicroseconds);
    if (!input) {
        connection_->client->recv(kPollMicroseconds);
        return;
    }
    if (!*input)
        return;
    // The library reads one buffer a call, which a busy room fills many times a tick: the rest of what has arrived
    // is read too, without waiting, up to a bound on the tick's work. What a callback closed is not read.
    connection_->client->recv(0);
    for (int read = 1; read < kMostReadsAPoll && (pollWhileConnecting || isConnected()) && connection_->hasInput();
         ++read)
        connection_->client->recv(0);
}

void ChatClient::storeLatestTimestamp()
{
    if (timestampToStore)
        setPrefsLong(kLatestTimestampKey, static_cast<std::int32_t>(*std::exchange(timestampToStore, std::nullopt)));
}

void ChatClient::disconnectedByNetwork()
{
    // The network took the chat away, not the player: it is closed as if by the player, so that the library asks for
    // no reconnection while there is no network to make it over, and comes back once the network is back, as after a
    // dropped stream. Closed for good, the chat stayed away after a trip offline: nothing but a chat view's refresh
    // started it again, and that one told the player that the chat was resting, though its own start had just opened
    // it. A chat that was closed already (after a login elsewhere, say) stays closed.
    reconnectWhenOnline = isConnected() || isConnecting() || pollWhileConnecting || reconnectRequested;
    reconnectRequested = false;
    {
        Connection::Call call(*connection_);
        connection_->client->disconnect();
    }
    connection_->retireClient();
}

void ChatClient::stop()
{
    // Stopped, the chat opens again only when it is started: the network's return brings back none.
    reconnectWhenOnline = false;
    if (!isConnected())
        return;
    leaveRoom(false);
    {
        Connection::Call call(*connection_);
        connection_->client->disconnect();
    }
    connection_->retireClient();
}

void ChatClient::joinRoom()
{
    // Until the login ends, a room's presence and texts would go out unencrypted, to a server that ends the stream
    // for them; `onConnect` joins once it has.
    if (!isConnected() || !connection_->loggedIn || connection_->room)
        return;
    userStatus.clear();

    const std::int32_t userId = playerId();
    clanId = readField(userId, &UserDataObject::clanId);
    std::string chatHost;
    int historyLength = 0;
    {
        const auto game = readModel<GameDataObject>();
        // A clan id below 1 means no clan, as "0" does.
        if (clanId < 1 || userId <= 0 || !game || !game->socialFeaturesEnabled) {
            clanId = 0;
            return;
        }
        chatHost = game->chatServerHost;
        historyLength = game->chatHistoryMaxMessages;
    }
    if (clanId != previousClanId)
        didEnterBackgroundLatestMessageTimestamp = 0;

    const std::string jid = GameConstants::getInstance()->chatRoomPrefix() + std::to_string(clanId) + "@conference." +
                            chatHost + "/" + std::to_string(userId);
    auto room =
        std::make_unique<gloox::MUCRoom>(connection_->client.get(), gloox::JID(jid), connection_.get(), nullptr);
    roomHistoryIn = false;
    room->setRequestHistory(historyLength, gloox::MUCRoom::HistoryMaxStanzas);
    room->join(gloox::Presence::Available, "", 0);
    room->getRoomInfo();
    room->getRoomItems();
    connection_->roomAddress = gloox::JID(jid).bare();
    connection_->room = std::move(room);
}

void ChatClient::leaveRoom(bool rejoin)
{
    if (!connection_->room)
        return;
    connection_->room->leave("");
    keepShownForRejoin();
    connection_->retireRoom();
    messageBuffer.clear();
    latestMessageTimestamp = 0;
    previousClanId = std::exchange(clanId, 0);
    // What the poll's messages asked of the chat badge came before, and the badge goes.
    badgesToShow.chatBadge.reset();
    host().showChatBadge(false, 0);
    if (rejoin) {
        unreadMessagesCount = 0;
        joinRoom();
    }
}

void ChatClient::clearUnreadMessages()
{
    unreadMessagesCount = 0;
    badgesToShow.chatBadge.reset();
    badgesToShow.clanAlert.reset();
    host().showChatBadge(false, 0);
    host().setClanAlert(0);
}

void ChatClient::keepShownForRejoin()
{
    // A drop before the history was all in again leaves the rest of the earlier messages on the view too. The
    // buffer is emptied next, so its texts move.
    if (shownBeforeRejoin.clanId != clanId)
        shownBeforeRejoin = {.clanId = clanId, .texts = {}};
    for (MessageData& message : messageBuffer)
        shownBeforeRejoin.texts.insert(std::move(message.json));
}

void ChatClient::sendMessage(const std::string& json)
{
    if (getIfConnectedAndInRoom())
        connection_->room->send(json);
}

bool ChatClient::sendMessageWithConfirmation(const std::string& json)
{
    if (getIfConnectedAndInRoom()) {
        connection_->room->send(json);
        // A copy kept when it was given before is out now too: the next login or history would send it once more.
        restoreUnsentMessages();
        if (unsentMessages.erase(json) > 0) {
            keptByAnEarlierRun.erase(json);
            storeUnsentMessages();
        }
        return true;
    }
    restoreUnsentMessages();
    // Departure: the text is for the room of the player's clan of this moment. Kept as it was, it went to whichever
    // room the next login joined: words, an advice request or a boost's notice written while the chat was away
    // reached the room of a clan that the player joined meanwhile, to people it was never meant for.
    if (unsentMessages.emplace(json, readField(playerId(), &UserDataObject::clanId)).second)
        storeUnsentMessages();
    return false;
}

bool ChatClient::keepsForNextLogin(const std::string& json)
{
    restoreUnsentMessages();
    return unsentMessages.contains(json);
}

void ChatClient::restoreUnsentMessages()
{
    const std::int32_t player = playerId();
    if (player == unsentMessagesOwner)
        return;
    // Those of another player are on disk under that player's id.
    unsentMessages.clear();
    keptByAnEarlierRun.clear();
    unsentMessagesOwner = player;
    GameJSONDocument stored;
    if (!stored.ParseJSON(getPrefsString(unsentMessagesKey(player))))
        return;
    for (const GameJSONValue& kept : stored.elements()) {
        // A bare text was kept before its clan was written down with it.
        const std::string text = kept.IsObject() ? kept["text"].GetString() : kept.GetString();
        if ((kept.IsString() || kept.IsObject()) && !text.empty()) {
            unsentMessages.emplace(text, kept.IsObject() ? kept["clan_id"].GetInt64() : 0);
            keptByAnEarlierRun.insert(text);
        }
    }
}

void ChatClient::storeUnsentMessages() const
{
    JsonArray kept;
    for (const auto& [text, clan] : unsentMessages)
        kept.add(JsonObject().add("clan_id", clan).add("text", text));
    setPrefsString(unsentMessagesKey(unsentMessagesOwner), unsentMessages.empty() ? std::string() : kept.text());
}

void ChatClient::sendUnsentMessages(bool withThoseOfEarlierRuns)
{
    restoreUnsentMessages();
    if (!getIfConnectedAndInRoom())
        return;
    bool forgotten = false;
    // In the set's sorted order.
    for (auto kept = unsentMessages.begin(); kept != unsentMessages.end();) {
        // Named, not bound: a lambda below reads the text, and clang takes no structured binding into a lambda.
        const std::string& text = kept->first;
        const std::int64_t clan = kept->second;
        const bool earlier = keptByAnEarlierRun.contains(text);
        if (earlier && !withThoseOfEarlierRuns) {
            ++kept;
            continue;
        }
        // The room's copy of a text is the very body that was sent.
        const bool sentAlready = earlier && std::ranges::any_of(messageBuffer, [&](const MessageData& message) {
                                     return message.json == text;
                                 });
        // The player has left the clan that the text was written for.
        const bool forAnotherRoom = clan > 0 && clan != clanId;
        if (!sentAlready && !forAnotherRoom)
            sendMessage(text);
        keptByAnEarlierRun.erase(text);
        kept = unsentMessages.erase(kept);
        forgotten = true;
    }
    if (forgotten)
        storeUnsentMessages();
}

void ChatClient::closeConflictNotificationPopup(engine::Node*)
{
    host().popTopPopup();
}

void ChatClient::acceptMessage(const std::string& nickname, const std::string& body)
{
    // The nickname is the sender's user id, as the server admits it: the body must not speak for someone else.
    // Only a broadcast, the clan's own notice, comes from no one.
    if (std::ranges::count(nickname, '_') > 1)
        return;
    const std::optional<std::int32_t> roomId = nicknameId(nickname);
    if (!roomId)
        return;
    ChatMessage message;
    message.init(body.c_str());
    const bool broadcast = message.msgType == ChatMessage::Type::Broadcast && message.senderUserId == 0;
    if (message.senderUserId != *roomId && !broadcast)
        return;
    const MessageData data{message.senderUserId, message.senderUsername, body};

    const bool clanPopup = host().isShowing(ChatHost::Screen::Clan);
    const bool chatPopup = host().isShowing(ChatHost::Screen::Chat);
    const bool clanScene = host().isShowing(ChatHost::Screen::ClanHome);
    const bool onScreen = clanPopup || chatPopup || clanScene;
    if (onScreen)
        badgesToShow.chatBadge = {false, 0};

    std::int64_t joined = -1;
    if (const auto user = readModel<UserDataObject>(playerId()))
        joined = user->clanJoinedTs;
    if (joined != 0 && message.ts < joined)
        return;

    const bool fromOther = data.senderUserId != playerId();
    // The same body is the same message: its sender, its second and its words. Each copy that the view showed holds
    // back one copy of the history: two alike that it showed are both held back, and a third alike is new.
    bool shownAlready = false;
    if (shownBeforeRejoin.clanId == clanId) {
        if (const auto shown = shownBeforeRejoin.texts.find(body); shown != shownBeforeRejoin.texts.end()) {
            shownBeforeRejoin.texts.erase(shown);
            shownAlready = true;
        }
    }
    messageBuffer.push_back(data);
    if (!onScreen) {
        if (message.ts > latestMessageTimestamp) {
            latestMessageTimestamp = message.ts;
            if (fromOther) {
                ++unreadMessagesCount;
                badgesToShow.chatBadge = {true, unreadMessagesCount};
                badgesToShow.clanAlert = unreadMessagesCount;
            }
        }
        return;
    }

    latestMessageTimestamp = message.ts;
    // Stored in the preferences once the poll ends, rather than for each message: see `timestampToStore`.
    timestampToStore = message.ts;
    // The history of a room joined again, which the open view showed before the room was left: see
    // `shownBeforeRejoin`.
    if (shownAlready)
        return;
    if ((!holdUnreadUntilNewer || message.ts > didEnterBackgroundLatestMessageTimestamp) && fromOther) {
        didEnterBackgroundLatestMessageTimestamp = message.ts;
        ++unreadMessagesCount;
        badgesToShow.chatBadge = {true, unreadMessagesCount};
        badgesToShow.clanAlert = unreadMessagesCount;
        holdUnreadUntilNewer = false;
        badgesToShow.clanSceneChatTab = true;
    }

    if (chatPopup)
        host().deliver(ChatHost::Screen::Chat, data);
    else if (clanPopup && host().isAlive(ChatHost::Screen::Clan))
        host().deliver(ChatHost::Screen::Clan, data);
    else if (clanScene && host().isAlive(ChatHost::Screen::ClanHome))
        host().deliver(ChatHost::Screen::ClanHome, data);
}

} // namespace velloquin
