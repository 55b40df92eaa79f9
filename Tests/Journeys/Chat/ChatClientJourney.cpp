#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/JsonBuilder.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Files/WriteFaults.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ServerCall.h"
#include "Platform/Preferences.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

using namespace velloquin;
using testing::ElementsAre;
using testing::Field;
using testing::SizeIs;

namespace {

constexpr int kClan = 1;
constexpr int kMate = 2;
constexpr int kOtherMate = 3;

auto sentBy(std::int32_t senderId)
{
    return Field(&MessageData::senderUserId, senderId);
}

/// The sample clan's room over the real chat server, with its players as the mates who talk there.
class ChatClientJourney : public test::Journey {
protected:
    ChatClientJourney() : Journey({.chat = true}) {}

    ChatClient& chat() { return *ChatClient::getInstance(); }

    void launchAsMember(const std::string& account = R"({"clan_id": 1})")
    {
        game.launch({.account = account});
        waitInRoom();
    }

    void waitInRoom()
    {
        game.waitUntilInRealTime([this] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    }

    void mateJoins(int mate, const char* presence = "available")
    {
        server.control("chat_mate", JsonObject().add("user_id", mate).add("presence", presence).text());
    }

    void mateSays(int mate, const std::string& text, std::string_view extraJson = "")
    {
        std::string arguments = JsonObject().add("user_id", mate).add("text", text).text();
        if (!extraJson.empty())
            arguments = arguments.substr(0, arguments.size() - 1) + ", " + std::string(extraJson) + "}";
        server.control("chat_say", arguments);
    }

    void waitForBuffered(std::size_t count)
    {
        game.waitUntilInRealTime([&] { return chat().getMessageBuffer().size() >= count; },
                                 std::to_string(count) + " messages");
    }

    /// The room's messages as the journal has them: every one that the server broadcast.
    std::size_t roomMessages(std::size_t atLeast)
    {
        return server.control("journal", JsonObject().add("kind", "chat").add("at_least", int(atLeast)).text()).Size();
    }

    static std::string broadcast(const std::string& words)
    {
        return ChatMessage::createTextMsg(0, "", words, ChatMessage::Type::Broadcast, 0, 0);
    }

    /// Starts the chat server again, waits for the room and the top bar's queue to be emptied, then says a last
    /// message of the player's own: the words said in the rooms from the restart on, once at least two are, that last
    /// one included, which follows whatever the queue sent.
    std::vector<std::string> saidAfterTheChatReturns()
    {
        const std::string queue = "chat_messages_" + HudTopLayout::getCachedUserIDAsString();
        const int saidBefore = static_cast<int>(test::roomMessages(server, 0).size());
        server.control("chat_server", R"({"action": "start"})");
        chat().start();
        game.waitUntilInRealTime([&] { return chat().hasRoomHistory() && getPrefsString(queue).empty(); },
                                 "the room, its history and the queue emptied");
        chat().sendMessage(ChatMessage::createTextMsg(HudTopLayout::getCachedUserID(), "Me", "Hello, new house",
                                                      ChatMessage::Type::Text, 1, 1));
        std::vector<std::string> said;
        for (const ChatMessage& message : test::roomMessages(server, saidBefore + 2))
            said.push_back(message.message);
        said.erase(said.begin(), said.begin() + saidBefore);
        return said;
    }

    static std::string textOf(const MessageData& message)
    {
        ChatMessage read;
        read.init(message.json.c_str());
        return read.message;
    }
};

TEST_F(ChatClientJourney, AMemberLogsInJoinsTheRoomAndCountsTheHistoryByItsNewestTime)
{
    mateJoins(kMate);
    const std::int64_t now = server.now();
    mateSays(kMate, "First", R"("ts": )" + std::to_string(now - 2));
    mateSays(kMate, "Second", R"("ts": )" + std::to_string(now - 1));
    mateSays(kMate, "Also second", R"("ts": )" + std::to_string(now - 1));
    roomMessages(3);

    launchAsMember();
    waitForBuffered(3);
    EXPECT_THAT(chat().getMessageBuffer(), ElementsAre(sentBy(kMate), sentBy(kMate), sentBy(kMate)));
    EXPECT_EQ(textOf(chat().getMessageBuffer()[1]), "Second");
    EXPECT_TRUE(chat().getUserStatus().contains(kMate));
    // With no chat screen open, a message counts only when it is newer than the newest seen before it.
    EXPECT_EQ(chat().getUnreadMessagesCount(), 2);
    EXPECT_EQ(chat().getLatestMessageTimestamp(), now - 1);
}

TEST_F(ChatClientJourney, HistoryOlderThanTheJoiningOfTheClanIsDropped)
{
    mateJoins(kMate);
    const std::int64_t now = server.now();
    mateSays(kMate, "Before you came", R"("ts": )" + std::to_string(now - 100));
    mateSays(kMate, "Welcome", R"("ts": )" + std::to_string(now + 10));
    roomMessages(2);

    launchAsMember(R"({"clan_id": 1, "clan_joined_at": )" + std::to_string(now) + "}");
    waitForBuffered(1);
    game.waitUntilInRealTime([&] { return chat().getUnreadMessagesCount() == 1; }, "one unread message");
    ASSERT_THAT(chat().getMessageBuffer(), SizeIs(1));
    EXPECT_EQ(textOf(chat().getMessageBuffer()[0]), "Welcome");
}

TEST_F(ChatClientJourney, LiveMessagesOfOthersCountButThePlayersOwnNever)
{
    launchAsMember();
    mateJoins(kMate);
    mateSays(kMate, "Hi!");
    waitForBuffered(1);
    EXPECT_EQ(chat().getUnreadMessagesCount(), 1);
    EXPECT_EQ(hud().getSavedChatAlertCount(), 1);

    const std::int32_t me = HudTopLayout::getCachedUserID();
    chat().sendMessage(ChatMessage::createTextMsg(me, "me", "Hello back", ChatMessage::Type::Text, 1, 1));
    waitForBuffered(2);
    EXPECT_THAT(chat().getMessageBuffer(), ElementsAre(sentBy(kMate), sentBy(me)));
    EXPECT_EQ(chat().getUnreadMessagesCount(), 1);
}

TEST_F(ChatClientJourney, AMessageThatSpeaksForAnotherMemberIsDroppedButABroadcastIsNot)
{
    launchAsMember();
    mateJoins(kMate);
    mateJoins(kOtherMate);
    mateSays(kMate, "I am somebody else", R"("sender_id": 3)");
    mateSays(kMate, "Nobody wrote this", R"("sender_id": 0)");
    mateSays(kMate, "Zoe joined the house", R"("sender_id": 0, "sender_name": "", "kind": 6)");
    roomMessages(3); // the room's order: the two mates' streams do not keep one between them
    mateSays(kOtherMate, "Really me");
    roomMessages(4);
    waitForBuffered(2);
    game.step(10);
    ASSERT_THAT(chat().getMessageBuffer(), ElementsAre(sentBy(0), sentBy(kOtherMate)));
    EXPECT_EQ(textOf(chat().getMessageBuffer()[0]), "Zoe joined the house");
}

TEST_F(ChatClientJourney, AnAwayMemberMakesTheClientLeaveTheRoomAndTheNextJoinReturns)
{
    launchAsMember();
    mateJoins(kMate);
    game.waitUntilInRealTime([&] { return chat().getUserStatus().contains(kMate); }, "the mate's presence");
    mateJoins(kMate, "away");
    game.waitUntilInRealTime([&] { return !chat().getIfConnectedAndInRoom(); }, "leaving the room");
    EXPECT_TRUE(chat().isConnected());
    EXPECT_EQ(chat().getRoomClanId(), 0);

    chat().joinRoom();
    waitInRoom();
    EXPECT_EQ(chat().getRoomClanId(), kClan);
}

TEST_F(ChatClientJourney, NothingGoesToTheRoomBeforeTheLoginHasEnded)
{
    launchAsMember();
    chat().stop();
    chat().start();
    // The socket is open, but the stream is neither encrypted nor logged in yet.
    ASSERT_TRUE(chat().isConnected());
    chat().joinRoom();
    EXPECT_FALSE(chat().getIfConnectedAndInRoom());
    const std::int32_t me = HudTopLayout::getCachedUserID();
    EXPECT_FALSE(chat().sendMessageWithConfirmation(
        ChatMessage::createTextMsg(me, "me", "Kept", ChatMessage::Type::Text, 1, 1)));

    // The room is joined by the login itself, and the kept text goes out once it is.
    waitInRoom();
    waitForBuffered(1);
    EXPECT_EQ(textOf(chat().getMessageBuffer().back()), "Kept");
}

TEST_F(ChatClientJourney, ADroppedStreamLogsInAgainAndReadsTheHistoryWithoutDoubles)
{
    mateJoins(kMate);
    mateSays(kMate, "One");
    mateSays(kMate, "Two");
    roomMessages(2);
    launchAsMember();
    waitForBuffered(2);

    server.control("chat_drop");
    game.waitUntilInRealTime([&] { return !chat().getIfConnectedAndInRoom(); }, "the drop");
    waitInRoom();
    waitForBuffered(2);
    game.step(10);
    EXPECT_THAT(chat().getMessageBuffer(), SizeIs(2));
}

TEST_F(ChatClientJourney, ASecondLoginElsewhereEndsThisOneWithTheConflictDialogAndNoReturn)
{
    launchAsMember();
    server.control("chat_login_as");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.text("txt_title"), testing::HasSubstr("elsewhere"));
    EXPECT_FALSE(chat().isConnected());
    EXPECT_FALSE(chat().isConnecting());

    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
    game.step(30);
    EXPECT_FALSE(chat().isConnected());
    EXPECT_FALSE(chat().isConnecting());
}

/// Words kept while the chat was away wait for the room they were written for. The player changes clan meanwhile:
/// what was meant for the old house is forgotten, where the next login posted it in the new one's room, and what was
/// written since goes there once.
TEST_F(ChatClientJourney, TextsKeptWhileAwayGoOnlyToTheRoomOfTheClanTheyWereWrittenFor)
{
    launchAsMember();
    const std::int32_t me = HudTopLayout::getCachedUserID();
    const auto words = [me](const std::string& text) {
        return ChatMessage::createTextMsg(me, "Me", text, ChatMessage::Type::Text, 1, 1);
    };
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected() && !chat().isConnecting(); }, "the chat to close");
    EXPECT_FALSE(chat().sendMessageWithConfirmation(words("For the old house")));

    server.setAccount(R"({"clan_id": 2})");
    callServer(nullptr, "GetUserInbox", {});
    game.settle();
    ASSERT_EQ(readField(me, &UserDataObject::clanId), 2);
    EXPECT_FALSE(chat().sendMessageWithConfirmation(words("For the new house")));
    const int saidBefore = static_cast<int>(test::roomMessages(server, 0).size());

    server.control("chat_server", R"({"action": "start"})");
    chat().start();
    game.waitUntilInRealTime([&] { return chat().hasRoomHistory(); }, "the new house's room and its history");
    EXPECT_EQ(chat().getRoomClanId(), 2);
    chat().sendMessage(words("Hello, new house"));
    std::vector<std::string> said;
    for (const ChatMessage& message : test::roomMessages(server, saidBefore + 2))
        said.push_back(message.message);
    said.erase(said.begin(), said.begin() + saidBefore);
    EXPECT_THAT(said, ElementsAre("For the new house", "Hello, new house"));
    EXPECT_TRUE(getPrefsString("chat_unsent_messages_" + std::to_string(me)).empty()) << "nothing is kept any more";
}

/// The top bar's queue while the chat is away: a notice queued in one clan is not said in the room of the next.
TEST_F(ChatClientJourney, NoticesQueuedWhileAwayGoOnlyToTheRoomOfTheClanTheyWereQueuedIn)
{
    launchAsMember();
    const std::int32_t me = HudTopLayout::getCachedUserID();
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected() && !chat().isConnecting(); }, "the chat to close");
    hud().setShouldSendChatMessageWhenConnected(true, broadcast("Ada joined the old house"));

    server.setAccount(R"({"clan_id": 2})");
    callServer(nullptr, "GetUserInbox", {});
    game.settle();
    ASSERT_EQ(readField(me, &UserDataObject::clanId), 2);
    hud().setShouldSendChatMessageWhenConnected(true, broadcast("Ada joined the new house"));

    EXPECT_THAT(saidAfterTheChatReturns(), ElementsAre("Ada joined the new house", "Hello, new house"));
}

/// A queue that the game stored before it wrote down each text's clan: a text goes to the room only when the player
/// had joined the room's clan by the text's own time, and is dropped otherwise.
TEST_F(ChatClientJourney, NoticesQueuedByAnOlderGameGoOnlyWhenTheyWereWrittenInTheRoomsClan)
{
    launchAsMember();
    const std::int32_t me = HudTopLayout::getCachedUserID();
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected() && !chat().isConnecting(); }, "the chat to close");

    const std::string inThisHouse = broadcast("Ada joined this house");
    ChatMessage read;
    read.init(inThisHouse.c_str());
    const std::int32_t joined = read.ts;
    ASSERT_GT(joined, 0);
    // The same notice a second earlier than the joining.
    std::string beforeJoining = broadcast("Ada joined the house left since");
    const std::size_t time = beforeJoining.rfind("\"ts\": ");
    ASSERT_NE(time, std::string::npos);
    beforeJoining = beforeJoining.substr(0, time) + "\"ts\": " + std::to_string(joined - 1) + " }";
    server.setAccount(JsonObject().add("clan_id", kClan).add("clan_joined_at", joined).text());
    callServer(nullptr, "GetUserInbox", {});
    game.settle();
    ASSERT_EQ(readField(me, &UserDataObject::clanJoinedTs), joined);
    const std::string id = std::to_string(me);
    setPrefsString("chat_messages_" + id, beforeJoining + "#" + inThisHouse);
    setPrefsBool("should_send_chat_message_" + id, true);
    ASSERT_TRUE(hud().getShouldSendChatMessageWhenConnected());

    EXPECT_THAT(saidAfterTheChatReturns(), ElementsAre("Ada joined this house", "Hello, new house"));
}

TEST_F(ChatClientJourney, OfflineTheChatClosesAndComesBackWithTheNetwork)
{
    launchAsMember();
    game.goOffline();
    game.waitUntilInRealTime([&] { return !chat().isConnected(); }, "the chat to close");
    chat().start();
    game.step(5);
    EXPECT_FALSE(chat().isConnected());
    EXPECT_FALSE(chat().isConnecting());

    game.goOnline();
    waitInRoom();
}

TEST_F(ChatClientJourney, AChatStoppedWhileOfflineStaysClosedWhenTheNetworkIsBack)
{
    launchAsMember();
    game.goOffline();
    game.waitUntilInRealTime([&] { return !chat().isConnected(); }, "the chat to close");
    chat().stop(); // as the trip to the background does
    game.goOnline();
    game.step(30);
    EXPECT_FALSE(chat().isConnected());
    EXPECT_FALSE(chat().isConnecting());
}

/// What the chat server logged since it last started: how often a client connected, and how often one logged in.
struct ChatServerLog {
    int connections = 0;
    int logins = 0;
};

ChatServerLog sinceLastStart(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.rfind("Hello and welcome");
    const std::string tail = start == std::string::npos ? all : all.substr(start);
    const auto count = [&](const std::string& what) {
        int found = 0;
        for (std::size_t at = tail.find(what); at != std::string::npos; at = tail.find(what, at + 1))
            ++found;
        return found;
    };
    return {count("Client connected"), count("Authenticated as")};
}

TEST_F(ChatClientJourney, AServerCertifiedByAnotherAuthorityIsLeftBeforeTheLoginAndTriedAgain)
{
    launchAsMember();
    server.control("chat_server", R"({"action": "other_authority"})");
    const auto log = server.settingsFile().parent_path() / "chat" / "prosody.log";
    game.waitUntilInRealTime([&] { return sinceLastStart(log).connections >= 3; }, "three tries");
    EXPECT_EQ(sinceLastStart(log).logins, 0) << "the session id never reaches a server the game does not trust";
    EXPECT_FALSE(chat().getIfConnectedAndInRoom());

    server.control("chat_server", R"({"action": "stop"})");
    server.control("chat_server", R"({"action": "start"})");
    chat().start();
    waitInRoom();
}

/// A text of the top bar's queue that an earlier run sent just before it ended, before it could empty the queue:
/// the next run finds it on disk still, and must not send it again; one that never went out goes once.
TEST_F(ChatClientJourney, AQueuedTextThatWentOutJustBeforeTheGameWasKilledIsNotSentAgain)
{
    const auto copiesInTheRoom = [this](const std::string& words, int atLeast) {
        const auto said = test::roomMessages(server, atLeast);
        return std::ranges::count_if(said, [&](const ChatMessage& message) { return message.message == words; });
    };
    game.inEarlierRun([&] {
        launchAsMember();
        hud().setShouldSendChatMessageWhenConnected(true, broadcast("Ada joined the house"));
        // The next write of the preferences is the one that empties the queue, once the chat's tick has sent it.
        engine::WriteFaults::arm(
            {.action = engine::WriteFaults::Action::Kill,
             .at = 1,
             .kill = [](engine::WriteFaults::Step, const std::string&) { test::GameDriver::killEarlierRun(); },
             .file = "preferences.properties"});
        game.waitUntilInRealTime([] { return false; }, "the kill");
    });
    ASSERT_EQ(copiesInTheRoom("Ada joined the house", 1), 1) << "the earlier run sent it";

    std::ifstream preferences(game.dataFolder() / "preferences.properties");
    const std::string stored{std::istreambuf_iterator<char>(preferences), {}};
    ASSERT_TRUE(std::regex_search(stored, std::regex(R"((^|\n)Tivro/chat_messages_[0-9]+=.)")))
        << "the earlier run ended with the text in its queue";

    launchAsMember();
    const std::string queue = "chat_messages_" + HudTopLayout::getCachedUserIDAsString();
    hud().setShouldSendChatMessageWhenConnected(true, broadcast("Bea joined the house"));
    game.waitUntilInRealTime([&] { return getPrefsString(queue).empty(); }, "the queue to be emptied");
    // Time for a second copy to come back too.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    game.waitUntilInRealTime([&] { return std::chrono::steady_clock::now() > until; }, "a while");
    EXPECT_EQ(copiesInTheRoom("Ada joined the house", 2), 1);
    EXPECT_EQ(copiesInTheRoom("Bea joined the house", 2), 1) << "this run's own text went out after the other";
    const auto said = test::roomMessages(server, 2);
    EXPECT_EQ(said.back().message, "Bea joined the house");
}

} // namespace
