// What the clan chat's view does around its messages: the dialogs when the room cannot be reached or the player is no
// member, the boost's pinned countdown, the new-message button, the rows of each kind, and its pixels when it closes.
#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ActionManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::Each;
using testing::ElementsAre;

namespace {

constexpr int kMate = 2;
/// More frames than the boost's notice lets pass between two looks at the clock.
constexpr int kCountdownFrames = 30;

/// A long morning of a mate's messages, each of its own words, so that a test can tell how far the list shows them.
constexpr const char* kLongMorning[] = {
    "Good morning, house!",
    "Coffee first, then the closet.",
    "Has anyone tried the new Halden coat?",
    "It runs a little large.",
    "Size down, then.",
    "Who is entering the brunch?",
    "Me, in the striped top.",
    "Florals for me, as always.",
    "The voting opens at noon.",
    "I still need shoes for tonight.",
    "Try the gold pumps.",
    "Good call, they go with everything.",
    "Lunch break, back soon.",
    "Back again. Did I miss the rally?",
    "Not yet, it starts tonight.",
    "Our trunk is half full already.",
    "Two more events and it opens.",
    "I can lend my velvet bag.",
    "Thank you, you are a star.",
    "Anyone up for the rooftop event?",
    "Count me in.",
    "Me too, in the green suit.",
    "See you on the runway.",
    "Last one before my meeting.",
};

class ClanChatViewJourney : public test::Journey {
protected:
    ClanChatViewJourney() : Journey({.chat = true}) {}

    ChatClient& chat() { return *ChatClient::getInstance(); }

    void launchAsMember(const std::string& extraAccount = "")
    {
        game.launch({.account = R"({"clan_id": 1, "closet_level": 5)" + extraAccount + "}"});
        game.waitUntilInRealTime([this] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    }

    void mateJoins() { server.control("chat_mate", JsonObject().add("user_id", kMate).text()); }

    /// A message of a mate; `fields` are further members of the control's arguments, as JSON text.
    void mateSays(const std::string& text, const std::string& fields = "")
    {
        std::string arguments = JsonObject().add("user_id", kMate).add("text", text).text();
        if (!fields.empty())
            arguments.insert(arguments.size() - 1, ", " + fields);
        server.control("chat_say", arguments);
    }

    void awaitRoomMessages(int count)
    {
        server.control("journal", JsonObject().add("kind", "chat").add("at_least", count).text());
    }

    void openClanScene()
    {
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
    }

    void openChatTab(int expectedRows)
    {
        openClanScene();
        game.tap("tabs_3.btn_3");
        waitForRows(expectedRows);
    }

    void waitForRows(int count)
    {
        game.waitUntilInRealTime([&] { return view() && !view()->getRequestRunning() && messageRows() >= count; },
                                 std::to_string(count) + " rows");
        game.settle();
    }

    ClanChatLayout* view() const { return game.find<ClanChatLayout>("ClanChatLayout"); }

    /// The kinds of the cells after the pinned ones; 0 for a spacer.
    std::vector<int> kinds() const
    {
        std::vector<int> found;
        PlacableScrollView* list = view() ? view()->getList() : nullptr;
        for (int index = view() ? view()->getClearDataStartRow() : 0; list && index < list->getCellCount(); ++index)
            found.push_back(std::max(list->getCellAtIndex(index)->getTag(), 0));
        return found;
    }

    int messageRows() const
    {
        const std::vector<int> all = kinds();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](int kind) { return kind > 0; }));
    }
};

TEST_F(ClanChatViewJourney, EveryKindOfMessageHasItsRowsInOrder)
{
    mateJoins();
    const std::string picture = server.control("sample_look")["url"].GetString();
    mateSays("Look at this", R"("kind": 2, "image_url": ")" + picture + R"(")");
    mateSays("Zoe joined the house", R"("kind": 6, "sender_id": 0, "sender_name": "")");
    mateSays("I bought a boost for everyone", R"("kind": 5)");
    mateSays("My gala look",
             R"("kind": 1, "look": {"lookShareAvatarURL": ")" + picture +
                 R"(", "lookEventName": "Gala", "lookUsername": "Imani", "lookID": 7, "lookUserID": 2})");
    mateSays("A look without its picture", R"("kind": 1, "look": {"lookID": 8, "lookUserID": 2})");
    awaitRoomMessages(5);
    launchAsMember();
    openChatTab(8);

    using K = ClanChatLayout::ChatMessageType;
    // The broadcast has no sender's name, so it and the message after it each open a group.
    EXPECT_THAT(kinds(), ElementsAre(0, K::kGroupText, K::kImage, 0, K::kBroadcast, 0, K::kGroupText, K::kSaleNotice,
                                     K::kShortText, K::kLook, K::kShortText));
    game.screenshot("ClanChatKinds");
}

TEST_F(ClanChatViewJourney, ALiveMessageDuringTheLoadingIsShownOnceAfterTheHistory)
{
    mateJoins();
    mateSays("Oldest");
    mateSays("Newer");
    awaitRoomMessages(2);
    launchAsMember();
    openClanScene();
    game.holdReply("Clan");
    game.tap("tabs_3.btn_3");
    mateSays("Live while loading");
    game.waitUntilInRealTime([&] { return chat().getMessageBuffer().size() == 3; }, "the live message");
    game.releaseReplies();
    waitForRows(3);
    game.step(10);
    EXPECT_EQ(messageRows(), 3);
    EXPECT_TRUE(game.showsText("Oldest"));
    EXPECT_TRUE(game.showsText("Live while loading"));
}

TEST_F(ClanChatViewJourney, WithTheChatServerDownTheViewOffersToTryAgainLater)
{
    launchAsMember();
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected(); }, "the end of the connection");
    openClanScene();
    game.tap("tabs_3.btn_3");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(game.text("txt_title"), "The chat is resting");
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
}

TEST_F(ClanChatViewJourney, APlayerPutOutOfTheClanLeavesTheRoomAndTheNextOpeningLeadsToTheClans)
{
    launchAsMember();
    const std::int32_t me = HudTopLayout::getCachedUserID();
    game.waitUntilInRealTime([&] { return chat().getUserStatus().contains(me); }, "the player's own presence");
    server.setAccount(R"({"clan_id": 0})");
    game.waitUntilInRealTime([&] { return !chat().getUserStatus().contains(me); }, "being put out of the room");

    openClanScene();
    game.tap("tabs_3.btn_3");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(game.text("txt_title"), "No house yet");
}

TEST_F(ClanChatViewJourney, TheBoostsNoticeCountsDownPinnedAndTellsWhenItEnds)
{
    const std::int64_t expires = server.now() + 3 * 3600;
    launchAsMember(R"(, "fh_boost_expires": )" + std::to_string(expires));
    mateJoins();
    mateSays("Thanks for the boost!");
    openChatTab(1);
    ASSERT_EQ(view()->getClearDataStartRow(), 2);
    // The server's clock has run on in real time while the game launched and the mate talked, the game's with its
    // frames: the server's is set to the game's, and both move on to where the boost has 2:05:30 left.
    const std::int64_t now = serverNow();
    server.advanceClock(now - server.now());
    game.skipTime(static_cast<int>(expires - now - (2 * 3600 + 5 * 60 + 30)));
    game.step(kCountdownFrames);
    EXPECT_EQ(game.text("alert.txt"), "HOUSE BOOST, TIME LEFT: 2 HRS 5 MINS");
    game.screenshot("ClanChatBoost");

    game.skipTime(3 * 3600);
    game.step(45);
    EXPECT_EQ(game.text("alert.txt"), "THE HOUSE BOOST SALE HAS ENDED");
    EXPECT_FALSE(view()->getSaleActive());
}

TEST_F(ClanChatViewJourney, ClosingTheRoomReportsItWithTheUnreadCountAndClearsIt)
{
    mateJoins();
    mateSays("Unread one");
    awaitRoomMessages(1);
    launchAsMember();
    openChatTab(1);
    server.clearJournal();
    const int unread = chat().getUnreadMessagesCount();
    ASSERT_GT(unread, 0);

    game.tap("tabs_3.btn_1");
    game.settle();
    std::vector<std::string> events;
    for (const auto& pixel : server.pixels("Event")) {
        if (pixel["action_item"] == "chat_popup_events") {
            events.push_back(pixel["event_type"] + " " + pixel["unread_messages_count"]);
        }
    }
    EXPECT_THAT(events, ElementsAre("chat_unloaded " + std::to_string(unread), "chat_popup_closed 0"));
    EXPECT_EQ(chat().getUnreadMessagesCount(), 0);
}

TEST_F(ClanChatViewJourney, ReadingOlderMessagesAMatesNewOneOffersTheButtonThatLeadsToIt)
{
    mateJoins();
    for (int message = 0; message < 14; ++message)
        mateSays(kLongMorning[message]);
    awaitRoomMessages(14);
    launchAsMember();
    openChatTab(14);
    EXPECT_TRUE(game.showsText(kLongMorning[13]));
    game.drag("chat.content", {0, -900});
    game.settle();
    ASSERT_FALSE(game.showsText(kLongMorning[13]));

    mateSays("Are you reading?");
    game.waitUntilInRealTime([&] { return messageRows() == 15; }, "the new message");
    game.settle();
    ASSERT_TRUE(game.isShown("chat.alert"));
    EXPECT_EQ(view()->getList()->getLastCell()->getCellData(), nullptr) << "a row out of view waits to be built";
    game.screenshot("ClanChatNewMessages");
    game.tap("chat.alert");
    game.settle();
    EXPECT_TRUE(game.showsText("Are you reading?"));
    EXPECT_FALSE(game.isShown("chat.alert"));
}

} // namespace

namespace {

TEST_F(ClanChatViewJourney, RowsScrolledAwayAreBuiltAgainFromTheirMessagesAndALookRowComesBackFromThePool)
{
    mateJoins();
    const std::string picture = server.control("sample_look")["url"].GetString();
    mateSays("My gala look",
             R"("kind": 1, "look": {"lookShareAvatarURL": ")" + picture +
                 R"(", "lookEventName": "Gala", "lookUsername": "Imani", "lookID": 7, "lookUserID": 2})");
    for (const char* message : kLongMorning)
        mateSays(message);
    awaitRoomMessages(25);
    launchAsMember();
    openChatTab(26);
    ASSERT_FALSE(game.showsText("Gala")) << "the list opens at its end";
    PlacableScrollView* list = view()->getList();
    ScrollCell* lookCell = nullptr;
    for (const auto& cell : list->getCells()) {
        if (cell->getTag() == ClanChatLayout::kLook)
            lookCell = cell.get();
    }
    ASSERT_NE(lookCell, nullptr);
    EXPECT_EQ(lookCell->getCellData(), nullptr) << "out of view, the look row waits in the pool";

    for (int drag = 0; drag < 8 && !game.showsText("My gala look"); ++drag) {
        game.drag("chat.content", {0, -900});
        game.settle();
    }
    EXPECT_TRUE(game.showsText("Gala"));
    EXPECT_TRUE(game.showsText("My gala look"));
    EXPECT_NE(lookCell->getCellData(), nullptr);
}

} // namespace

namespace {

TEST_F(ClanChatViewJourney, ABusyTicksRowsPutTheirSendersPicturesInOnlyWhenTheyAreDrawn)
{
    launchAsMember();
    openChatTab(0);
    ClanChatLayout& chatView = *view();
    // One message from each of a dozen mates with no frame between them, as one chat tick of a busy room brings them.
    constexpr int kMates = 12;
    for (int mate = 0; mate < kMates; ++mate) {
        const std::int32_t sender = 100 + mate;
        const std::string name = "Mate " + std::to_string(mate + 1);
        const std::string json =
            ChatMessage::createTextMsg(sender, name, "Hello from " + name, ChatMessage::Type::Text, 3, 3);
        chatView.addMessage(sender, name.c_str(), json.c_str());
    }
    // For each row that opens a group and holds its content, how many pictures its picture's place holds.
    const auto picturesOfGroupRows = [&] {
        std::vector<std::size_t> pictures;
        for (const auto& cell : chatView.getList()->getCells()) {
            auto* row = dynamic_cast<PlacableLayout*>(cell->getCellData());
            if (cell->getTag() == ClanChatLayout::kGroupText && row)
                pictures.push_back(row->findOptional("profile_img")->getChildrenCount());
        }
        return pictures;
    };

    const std::vector<std::size_t> undrawn = picturesOfGroupRows();
    ASSERT_FALSE(undrawn.empty());
    EXPECT_LT(undrawn.size(), static_cast<std::size_t>(kMates)) << "the first rows were scrolled away at once";
    EXPECT_THAT(undrawn, Each(0u)) << "no frame has drawn the rows yet";
    game.settle();
    EXPECT_THAT(picturesOfGroupRows(), Each(1u));
    EXPECT_TRUE(game.showsText("Hello from Mate 12"));
}

TEST_F(ClanChatViewJourney, InTheBackgroundTheChatClosesAndTheReturnLogsInAgain)
{
    launchAsMember();
    game.background();
    EXPECT_FALSE(chat().isConnected());
    EXPECT_EQ(chat().getRoomClanId(), 0) << "the room is left";
    game.foreground();
    // The player's data comes again on the return, and with it a new login.
    game.waitUntilInRealTime([&] { return chat().getIfConnectedAndInRoom(); }, "the room again");
    openChatTab(0);
    EXPECT_FALSE(game.isShown("ConfirmationPopup"));
}

} // namespace
