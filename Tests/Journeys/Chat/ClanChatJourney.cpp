// The clan's chat room as a member reads it, in the clan scene's chat tab and the clan popup's, over the real chat
// server: the history grouped by sender, the player's words shown on their echo, and a mate's answer.
#include "Chat/ChatClient.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Chat/ChatMessageLayout.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::ElementsAre;

namespace {

// Runs the game against a test server and checks what a clan member sees in the room, reading rows
// back by the tags of the list's cells. Each test first has the mate join and speak, waits for the
// server's journal to hold those messages, then launches the player and opens the chat, so the
// first rows come from the room's history. Later words are sent with the chat open and awaited by
// row count. The second fixture reuses these helpers under another interface version, where the
// chat opens in a popup.
constexpr int kMate = 2;

class ClanChatJourney : public test::Journey {
protected:
    // The version is fixed before any launch, so a derived fixture picks its interface here and
    // the tests share one launch helper.
    explicit ClanChatJourney(int interfaceVersion = 3) : Journey({.interfaceVersion = interfaceVersion, .chat = true})
    {}

    ChatClient& chat() { return *ChatClient::getInstance(); }

    void launchAsMember(desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = R"({"clan_id": 1, "closet_level": 5})"});
        // The room is joined over a real connection, so the wait runs on real time; opening the
        // chat before it ends would test a client still on its way in.
        game.waitUntilInRealTime([this] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    }

    void mateJoins() { server.control("chat_mate", JsonObject().add("user_id", kMate).text()); }

    // A ts of 0 means no time of its own: the member is then left out of the arguments rather than
    // sent as 0.
    void mateSays(const std::string& text, std::int64_t ts = 0)
    {
        JsonObject arguments;
        arguments.add("user_id", kMate).add("text", text);
        if (ts)
            arguments.add("ts", ts);
        server.control("chat_say", arguments.text());
    }

    void awaitRoomMessages(int count)
    {
        // at_least is a floor, not an exact count, so a journal that already holds more also
        // satisfies it.
        server.control("journal", JsonObject().add("kind", "chat").add("at_least", count).text());
    }

    void openChatTab()
    {
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
        game.tap("tabs_3.btn_3");
        // The row count must pass 0, so a room where nobody has spoken would never end this wait:
        // a mate has to speak before this is called.
        game.waitUntilInRealTime([this] { return view() && !view()->getRequestRunning() && rows(kAnyText) > 0; },
                                 "the room's history");
        game.settle();
    }

    ClanChatLayout* view() const { return game.find<ClanChatLayout>("ClanChatLayout"); }

    // Spacer cells carry the tag 0 too, so rows() cannot count spacers; kinds() shows them.
    static constexpr int kAnyText = 0;

    /// The message rows of that kind (0: any row of words) that the list holds.
    int rows(int kind) const
    {
        // Without a view or a list the count stays 0, which lets the waits poll this before the
        // tab has built its layout.
        PlacableScrollView* list = view() ? view()->getList() : nullptr;
        int count = 0;
        for (int index = 0; list && index < list->getCellCount(); ++index) {
            const int tag = list->getCellAtIndex(index)->getTag();
            const bool text = tag == ClanChatLayout::kGroupText || tag == ClanChatLayout::kShortText;
            // For the cells 0, kGroupText, 0, kGroupText, kShortText, kShortText, kAnyText gives 4
            // and kShortText gives 2.
            count += kind == kAnyText ? text : tag == kind;
        }
        return count;
    }

    std::vector<int> kinds() const { return test::cellKinds(view()); }
};

TEST_F(ClanChatJourney, TheHistoryIsGroupedByItsSenderAndTimeAndThePlayersWordsShowOnTheirEcho)
{
    mateJoins();
    // Read once, so that the gaps between the messages are exact however long the calls take.
    const std::int64_t now = server.now();
    // The next message comes 300 s later, which already opens a new group, while the 299 s after
    // that one does not: together they hold the limit from both sides.
    mateSays("Morning, house!", now - 700);
    mateSays("Anyone up for the gala?", now - 400);
    mateSays("I found the perfect shoes", now - 101); // 299 s on: the same group
    mateSays("Silver, of course", now);               // 101 s on
    awaitRoomMessages(4);
    launchAsMember();
    openChatTab();

    // A spacer opens each group: the first message alone, then three 299 s or less apart.
    EXPECT_THAT(kinds(), ElementsAre(0, ClanChatLayout::kGroupText, 0, ClanChatLayout::kGroupText,
                                     ClanChatLayout::kShortText, ClanChatLayout::kShortText));
    EXPECT_TRUE(game.showsText("Silver, of course"));
    game.screenshot("ClanChatTab");
    EXPECT_EQ(game.text("tabs_3.btn_3"), "CHAT - 2 ONLINE") << "the player and the mate are in the room";

    // Taken after the history has loaded, so the check below measures only the echo and the
    // answer: 0 for the first, 1 for the second.
    const int unread = chat().getUnreadMessagesCount();
    game.tap("txt_type");
    game.type("Count me in\n");
    // Four rows of history and the echo make five; a spacer added for a new group would not change
    // the count.
    game.waitUntilInRealTime([this] { return rows(kAnyText) == 5; }, "the echo of the player's words");
    game.settle();
    EXPECT_TRUE(game.showsText("Count me in"));
    EXPECT_EQ(game.text("txt_char_count"), "300 characters left") << "the counter starts again";

    mateSays("Yay, see you there");
    game.waitUntilInRealTime([this] { return rows(kAnyText) == 6; }, "the mate's answer");
    game.settle();
    EXPECT_TRUE(game.showsText("Yay, see you there"));
    EXPECT_EQ(chat().getUnreadMessagesCount(), unread + 1) << "the player's own words never count";
    EXPECT_THAT(game.text("tabs_3.btn_3"),
                testing::AllOf(testing::StartsWith("CHAT "), testing::Not(testing::HasSubstr("ONLINE"))))
        << "the mate's answer lights the tab's alert in place of the count";
    game.screenshot("ClanChatTabConversation");
}

TEST_F(ClanChatJourney, OnATabletTheRoomFillsTheTab)
{
    mateJoins();
    mateSays("Hello from the tablet crowd");
    awaitRoomMessages(1);
    launchAsMember(test::kTablet);
    openChatTab();
    EXPECT_TRUE(game.showsText("Hello from the tablet crowd"));
    game.screenshot("ClanChatTab");
}

class ClassicClanChatJourney : public ClanChatJourney {
protected:
    ClassicClanChatJourney() : ClanChatJourney(2) {}

    // Counterpart of openChatTab for the popup, with the same need for a message already in the
    // room.
    void openChatPopupTab()
    {
        // The 1 matches the clan_id that launchAsMember gives the account.
        goToClanPopup(1, kClanChatTab, false);
        game.waitForPopup("ClanPopup");
        game.waitUntilInRealTime([this] { return view() && !view()->getRequestRunning() && rows(kAnyText) > 0; },
                                 "the room's history");
        game.settle();
    }
};

TEST_F(ClassicClanChatJourney, TheClanPopupsChatTabShowsTheRoomAndTakesWords)
{
    mateJoins();
    mateSays("Welcome to the classic side");
    awaitRoomMessages(1);
    launchAsMember();
    openChatPopupTab();
    EXPECT_TRUE(game.showsText("Welcome to the classic side"));
    game.screenshot("ClanPopupChatTab");

    game.tap("txt_type");
    game.type("Hello!\n");
    game.waitUntilInRealTime([this] { return rows(kAnyText) == 2; }, "the echo");
    game.settle();
    EXPECT_TRUE(game.showsText("Hello!"));
}

TEST_F(ClassicClanChatJourney, WordsSentWhileTheChatIsAwayGoOutOnceItIsBack)
{
    mateJoins();
    mateSays("Welcome to the classic side");
    awaitRoomMessages(1);
    launchAsMember();
    openChatPopupTab();

    // The chat server goes while the tab stays open: the words typed meanwhile wait, and go out when the chat starts
    // again.
    server.control("chat_server", R"({"action": "stop"})");
    // Both are checked because a client between attempts is not connected either, yet may still be
    // trying.
    game.waitUntilInRealTime([this] { return !chat().isConnected() && !chat().isConnecting(); }, "the chat to close");
    game.tap("txt_type");
    game.type("Still here\n");
    game.settle();
    // Only the mate's welcome is listed: the player's words get no row until the server echoes
    // them.
    EXPECT_EQ(rows(kAnyText), 1);
    server.control("chat_server", R"({"action": "start"})");
    mateJoins();

    // The tab is already open, so no opening of it starts the client again; the test does so
    // itself, once the server is back.
    chat().start();
    game.waitUntilInRealTime([this] { return rows(kAnyText) == 2; }, "the echo of the words kept while away");
    game.settle();
    EXPECT_TRUE(game.showsText("Still here"));
    // Since at_least sets no upper limit, the exact size is what rules out a second sending: one
    // entry is the welcome, the other the kept words.
    EXPECT_EQ(server.control("journal", JsonObject().add("kind", "chat").add("at_least", 2).text()).Size(), 2u)
        << "the words went out once";
}

TEST_F(ClassicClanChatJourney, OnATabletTheClanPopupsChatTabShowsTheRoom)
{
    mateJoins();
    mateSays("Tablets welcome");
    awaitRoomMessages(1);
    launchAsMember(test::kTablet);
    openChatPopupTab();
    EXPECT_TRUE(game.showsText("Tablets welcome"));
    game.screenshot("ClanPopupChatTab");
}

} // namespace
