// What the clan chat's view does around its messages: the dialogs when the room cannot be reached or the player is no
// member, the boost's pinned countdown, the new-message button, the rows of each kind, and its pixels when it closes.
#include "Chat/ChatClient.h"
#include "Chat/ChatMessage.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/ChatPopupPopupData.h"
#include "Network/ActionManager.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/OfflineTrip.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableLabel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

    /// The room left and joined again by a trip to the background, while the view stays open: back once the client is
    /// in the room with its history, and the view has shown what came.
    void rejoinAfterTheBackground()
    {
        game.background();
        game.foreground();
        awaitTheRoomWithItsHistory("the room after the return");
    }

    /// The same, by a dropped stream.
    void rejoinAfterADrop()
    {
        server.control("chat_drop");
        game.waitUntilInRealTime([&] { return !chat().getIfConnectedAndInRoom(); }, "the drop");
        awaitTheRoomWithItsHistory("the room after the drop");
    }

    void awaitTheRoomWithItsHistory(const char* what)
    {
        game.waitUntilInRealTime([&] { return chat().getIfConnectedAndInRoom() && chat().hasRoomHistory(); }, what);
        game.settle();
    }

    std::vector<int> kinds() const { return test::cellKinds(view()); }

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

/// A server notice on another call drops a request of the loading, and no return follows: the loading ends as a failed
/// one, and a mate's message shows, where the view held every message back for good.
TEST_F(ClanChatViewJourney, ALoadingThatANoticeOnAnotherCallDroppedStillShowsTheLiveMessages)
{
    mateJoins();
    launchAsMember();
    openClanScene();
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("tabs_3.btn_3"); });
    ASSERT_TRUE(view());
    EXPECT_FALSE(view()->getRequestRunning());
    mateSays("Still here");
    game.waitUntilInRealTime([&] { return game.showsText("Still here"); }, "the live message");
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

/// The house's chat is closed by its back key while its opening check is out, with the chat server down. The reply
/// comes as the chat slides out, and the dialog that the chat was resting took the place of the screen beneath.
TEST_F(ClanChatViewJourney, AChatClosedWhileItsOpeningCheckIsOutSaysNothingOfTheRestingChatWhenTheReplyComes)
{
    launchAsMember();
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected(); }, "the end of the connection");
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    game.holdReply("GetUserInbox");
    auto data = engine::make<ChatPopupPopupData>();
    data->clanId = 1;
    sceneStack().pushPopup("ChatPopup", "modal", data, kReplacePrevious);
    game.waitUntil([&] { return server.calls("GetUserInbox").size() > inboxCalls; }, "the opening check");
    test::waitForPopupUnphotographed(game, "ChatPopup");
    game.back();
    game.step();
    ASSERT_TRUE(game.find("ChatPopup")) << "the reply comes as the chat slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(game.showsText("The chat is resting"));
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

TEST_F(ClanChatViewJourney, LeavingTheRoomTakesAwayTheBadgeOfWhatThePlayerReadThere)
{
    mateJoins();
    mateSays("Before you came");
    awaitRoomMessages(1);
    launchAsMember();
    openChatTab(1);
    // A mate's message that comes while the room is open counts as unread, and the house button says so.
    mateSays("While you read");
    waitForRows(2);
    ASSERT_TRUE(game.isShown("nav_2.alert.alert_1"));

    game.tap("tabs_3.btn_1");
    game.settle();
    EXPECT_EQ(chat().getUnreadMessagesCount(), 0);
    EXPECT_FALSE(game.isShown("nav_2.alert.alert_1")) << "the player has read both messages";
    EXPECT_FALSE(game.isShown("nav_2.alert.alert_2"));
    // The bars built anew, on the next scene, show no count either.
    EXPECT_EQ(HudTopLayout::getInstance()->getSavedChatAlertCount(), 0);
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

/// Where a cell of a row of words lies, and how high it is, as the list placed it.
struct PlacedRow {
    int index = 0;
    float y = 0;
    float height = 0;
};

bool isRowOfWords(const ScrollCell& cell)
{
    const int kind = cell.getTag();
    return kind == ClanChatLayout::kGroupText || kind == ClanChatLayout::kShortText ||
           kind == ClanChatLayout::kAdviceAnswer || kind == ClanChatLayout::kBroadcast;
}

bool isMessageRow(const ScrollCell& cell)
{
    return cell.getTag() > 0;
}

/// One chat tick of a busy room, with no frame between its messages: a dozen mates, and among them rows of words of
/// every shape: one line, several, an advice answer's quoted lead, the game's notice and the player's own.
void addABusyTick(ClanChatLayout& view)
{
    constexpr int kMates = 12;
    const std::string longText = "A long one: the striped top, the velvet bag, the gold pumps and the green suit, "
                                 "all of it for the rooftop event tonight, and then the brunch in florals tomorrow";
    for (int mate = 0; mate < kMates; ++mate) {
        const std::int32_t sender = 100 + mate;
        const std::string name = "Mate " + std::to_string(mate + 1);
        std::string json;
        switch (mate % 4) {
        case 1:
            json = ChatMessage::createTextMsg(sender, name, longText, ChatMessage::Type::Text, 3, 3);
            break;
        case 2: {
            const std::string lead = "@Mate 1 @Gala ";
            json =
                ChatMessage::createAdviceTextMsg(sender, name, lead + "The gold pumps, and no bag at all", 9,
                                                 ChatMessage::Type::AdviceAnswer, static_cast<int>(lead.size()), 3, 3);
            break;
        }
        case 3:
            json = ChatMessage::createTextMsg(0, "", "Mate " + std::to_string(mate) + " joined the house",
                                              ChatMessage::Type::Broadcast, 0, 0);
            break;
        default:
            json = ChatMessage::createTextMsg(sender, name, "Hello from " + name, ChatMessage::Type::Text, 3, 3);
            break;
        }
        view.addMessage(sender, name.c_str(), json.c_str());
    }
    const std::int32_t player = HudTopLayout::getCachedUserID();
    for (const char* own : {"On my way", "Saving a seat, and the striped top for whoever wants it on the runway"}) {
        const std::string json = ChatMessage::createTextMsg(player, "Me", own, ChatMessage::Type::Text, 5, 5);
        view.addMessage(player, "Me", json.c_str());
    }
}

/// A burst of one chat tick, with no frame between its messages, of every row that is not words alone: the mates'
/// and the player's pictures and looks, a purchase with its red notice, and an advice request with its card.
void addABurstOfPictures(ClanChatLayout& view, const std::string& picture, std::int64_t lookId, std::int32_t adviceId)
{
    using Type = ChatMessage::Type;
    const std::int32_t player = HudTopLayout::getCachedUserID();
    for (int message = 0; message < 12; ++message) {
        const bool own = message % 6 == 5;
        const std::int32_t sender = own ? player : 100 + message;
        const std::string name = own ? "Me" : "Mate " + std::to_string(message + 1);
        std::string json;
        switch (message % 4) {
        case 0:
            json = ChatMessage::createImageURLMsg(sender, name, "Look at this", picture, Type::Image, 3, 3);
            break;
        case 1:
            json = ChatMessage::createLookShareMsg(sender, name, "My gala look", picture, "Gala", "Imani", "", 0, "",
                                                   4.5f, kMate, lookId, false, Type::LookShare, 3, 3);
            break;
        case 2:
            json =
                ChatMessage::createTextMsg(sender, name, "I bought a boost for everyone", Type::PurchaseNotice, 3, 3);
            break;
        default:
            json =
                ChatMessage::createAdviceShareMsg(sender, name, "Help me choose", adviceId, Type::AdviceRequest, 3, 3);
            break;
        }
        view.addMessage(sender, name.c_str(), json.c_str());
    }
}

std::vector<PlacedRow> placedRows(const PlacableScrollView& list, bool (*wanted)(const ScrollCell&))
{
    std::vector<PlacedRow> placed;
    for (const auto& cell : list.getCells()) {
        if (wanted(*cell))
            placed.push_back({cell->index, cell->getPositionY(), cell->getContentSize().height});
    }
    return placed;
}

std::vector<PlacedRow> placedRowsOfWords(const PlacableScrollView& list)
{
    return placedRows(list, isRowOfWords);
}

/// The rows among those placed that have been built.
std::set<int> builtRows(const PlacableScrollView& list, const std::vector<PlacedRow>& placed)
{
    std::set<int> built;
    for (const PlacedRow& row : placed) {
        if (list.getCellAtIndex(row.index)->getCellData())
            built.insert(row.index);
    }
    return built;
}

std::set<int> rowsInView(const PlacableScrollView& list, bool (*wanted)(const ScrollCell&))
{
    std::set<int> inView;
    for (const ScrollCell* cell : list.getVisibleCells()) {
        if (wanted(*cell))
            inView.insert(cell->index);
    }
    return inView;
}

/// Checks, after the first frame that draws a burst's rows, that some of the rows the predicate picks are in view but
/// not all, and that exactly those in view have been built; gives the rows in view.
std::set<int> expectOnlyTheRowsInViewBuilt(const PlacableScrollView& list, const std::vector<PlacedRow>& placed,
                                           bool (*wanted)(const ScrollCell&))
{
    const std::set<int> inView = rowsInView(list, wanted);
    EXPECT_FALSE(inView.empty());
    EXPECT_LT(inView.size(), placed.size()) << "the first rows were scrolled away at once";
    EXPECT_EQ(builtRows(list, placed), inView)
        << "the rows scrolled away before any frame showed them were never built";
    return inView;
}

/// Flings through the whole list, from its end to its start, and checks at every step that each of the rows that has
/// been built is as high as its cell was placed, and that no cell has moved.
void expectRowsBuiltAtTheirPlacedHeights(test::GameDriver& game, ClanChatLayout& view,
                                         const std::vector<PlacedRow>& placed)
{
    PlacableScrollView& list = *view.getList();
    std::set<int> built;
    // On, past twelve drags, until the tablet's list of pictures, the longest, is back at its start.
    for (int drag = 0; drag < 12 || (drag < 24 && built.size() < placed.size()); ++drag) {
        for (const PlacedRow& row : placed) {
            ScrollCell* cell = list.getCellAtIndex(row.index);
            EXPECT_EQ(cell->getPositionY(), row.y) << "row " << row.index;
            if (const engine::Node* content = cell->getCellData()) {
                built.insert(row.index);
                EXPECT_EQ(content->getContentSize().height, row.height) << "row " << row.index;
                EXPECT_EQ(cell->getContentSize().height, row.height) << "row " << row.index;
            }
        }
        game.drag("chat.content", {0, -700});
        game.settle();
    }
    EXPECT_EQ(built.size(), placed.size()) << "every row was built once it came into view";
}

TEST_F(ClanChatViewJourney, ABusyTicksRowsAreBuiltOnlyOnceDrawnAndOnlyThoseInViewEachWithItsSendersPicture)
{
    launchAsMember();
    openChatTab(0);
    ClanChatLayout& chatView = *view();
    addABusyTick(chatView);
    PlacableScrollView& list = *chatView.getList();
    const std::vector<PlacedRow> placed = placedRowsOfWords(list);
    ASSERT_EQ(placed.size(), 14u);
    EXPECT_TRUE(builtRows(list, placed).empty()) << "no frame has drawn the rows yet";

    game.settle();
    const std::set<int> inView = expectOnlyTheRowsInViewBuilt(list, placed, isRowOfWords);
    for (const auto& cell : list.getCells()) {
        auto* row = dynamic_cast<PlacableLayout*>(cell->getCellData());
        if (cell->getTag() == ClanChatLayout::kGroupText && row) {
            EXPECT_EQ(row->findOptional("profile_img")->getChildrenCount(), 1u) << "row " << cell->index;
        }
    }
    EXPECT_TRUE(game.showsText("Saving a seat"));
    // The tick's mates and their words are the test's own, so its picture is a stage's.
    game.screenshot("StageClanChatBusyTick");
    expectRowsBuiltAtTheirPlacedHeights(game, chatView, placed);
}

TEST_F(ClanChatViewJourney, OnATabletTooEachRowOfWordsIsBuiltAtTheHeightItsCellWasPlacedWith)
{
    game.launch({.device = {.profile = test::kTablet}, .account = R"({"clan_id": 1, "closet_level": 5})"});
    game.waitUntilInRealTime([this] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    openChatTab(0);
    addABusyTick(*view());
    const std::vector<PlacedRow> placed = placedRowsOfWords(*view()->getList());
    game.settle();
    game.screenshot("StageClanChatBusyTickTablet");
    expectRowsBuiltAtTheirPlacedHeights(game, *view(), placed);
}

/// Opens the chat, brings a burst of pictures and looks in one tick, and checks that only the rows in view are built,
/// that only the advice cards among them ask for their request, and that every row, once built, is as high as its
/// cell was placed.
void expectABurstBuiltOnlyOnceDrawn(test::GameDriver& game, test::TestServer& server, ClanChatLayout& view,
                                    const std::string& screen)
{
    const GameJSONValue look = server.control("sample_look");
    const GameJSONValue advice = server.control("create_advice", R"({"clan_id": 1})");
    server.clearJournal();
    PlacableScrollView& list = *view.getList();
    addABurstOfPictures(view, look["url"].GetString(), look["look_id"].GetInt64(),
                        static_cast<std::int32_t>(advice["advice_id"].GetInt64()));
    const std::vector<PlacedRow> placed = placedRows(list, isMessageRow);
    // Twelve text rows, three pictures, three looks, three notices and three cards.
    ASSERT_EQ(placed.size(), 24u);
    EXPECT_TRUE(builtRows(list, placed).empty()) << "no frame has drawn the rows yet";

    game.settle();
    const std::set<int> inView = expectOnlyTheRowsInViewBuilt(list, placed, isMessageRow);
    const auto cardsInView = std::ranges::count_if(
        inView, [&](int index) { return list.getCellAtIndex(index)->getTag() == ClanChatLayout::kAdviceRequest; });
    EXPECT_EQ(std::ssize(server.calls("Advice")), cardsInView) << "a card scrolled away at once asks for nothing";
    // The burst's mates are the test's own, so its picture is a stage's.
    game.screenshot(screen);
    expectRowsBuiltAtTheirPlacedHeights(game, view, placed);
}

TEST_F(ClanChatViewJourney, ABurstOfPicturesAndLooksIsBuiltOnlyOnceDrawnEachRowAtTheSizeItsCellWasPlacedWith)
{
    launchAsMember();
    openChatTab(0);
    expectABurstBuiltOnlyOnceDrawn(game, server, *view(), "StageClanChatBurstOfPictures");
}

TEST_F(ClanChatViewJourney, OnATabletTooEachRowOfABurstOfPicturesIsBuiltAtTheSizeItsCellWasPlacedWith)
{
    game.launch({.device = {.profile = test::kTablet}, .account = R"({"clan_id": 1, "closet_level": 5})"});
    game.waitUntilInRealTime([this] { return chat().getIfConnectedAndInRoom(); }, "the clan's room");
    openChatTab(0);
    expectABurstBuiltOnlyOnceDrawn(game, server, *view(), "StageClanChatBurstOfPicturesTablet");
}

/// The words of the rows of the list, in its order, each row built for the reading if it waits to be drawn.
std::vector<std::string> wordsOfTheRows(ClanChatLayout& view)
{
    std::vector<std::string> words;
    test::readRowsOfWords(view, [&](ScrollCell& cell) {
        const auto* row = dynamic_cast<PlacableLayout*>(cell.getCellData());
        const PlacableLabel* label = row ? row->findLabel("txt_msg") : nullptr;
        words.push_back(label ? label->getText() : "row " + std::to_string(cell.index) + " shows no words");
    });
    return words;
}

TEST_F(ClanChatViewJourney, ABusyTicksMessagesAreShownTenAFrameWithinTheTicksFramesEachOnceAndInOrder)
{
    launchAsMember();
    openChatTab(0);
    ClanChatLayout& chatView = *view();
    std::vector<std::string> said;
    const auto mateSaysLive = [&](const std::string& text) {
        said.push_back(text);
        const std::string json = ChatMessage::createTextMsg(kMate, "Mate", text, ChatMessage::Type::Text, 3, 3);
        chatView.addLiveMessage(kMate, "Mate", json.c_str());
    };
    // As one tick of a busy room hands its messages over, with no frame between them.
    for (int message = 1; message <= 25; ++message)
        mateSaysLive("Burst " + std::to_string(message));
    EXPECT_EQ(messageRows(), 10) << "a frame shows ten at once";
    EXPECT_EQ(chatView.getWaitingMessageCount(), 15u);
    mateSaysLive("After the burst");
    EXPECT_EQ(chatView.getWaitingMessageCount(), 16u) << "a message waits behind those that came before it";

    // The chat tick comes every fourth frame: what waits is shown by then, no more than ten a frame.
    std::vector<int> shown;
    for (int frame = 0; frame < 4; ++frame) {
        game.step();
        shown.push_back(messageRows());
    }
    EXPECT_THAT(shown, ElementsAre(10, 20, 26, 26));
    EXPECT_EQ(chatView.getWaitingMessageCount(), 0u);
    EXPECT_EQ(wordsOfTheRows(chatView), said);

    // A quiet room's message is shown in the frame of its tick.
    mateSaysLive("One more");
    EXPECT_EQ(messageRows(), 27);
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

namespace {

/// The chat tab stays open while the room is left and joined again, on a return from the background and after a
/// dropped stream: the room's history comes again, and the list shows each message once, and what is new after it.
TEST_F(ClanChatViewJourney, TheOpenChatShowsTheHistoryOnceWhenTheRoomIsJoinedAgain)
{
    mateJoins();
    mateSays("One");
    mateSays("Two");
    mateSays("Three");
    awaitRoomMessages(3);
    launchAsMember();
    openChatTab(3);

    rejoinAfterTheBackground();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(messageRows(), 3);

    rejoinAfterADrop();
    EXPECT_EQ(messageRows(), 3);
    EXPECT_EQ(chat().getUnreadMessagesCount(), 0) << "nothing came that the player has not seen";

    mateSays("Four");
    waitForRows(4);
    game.step(10);
    EXPECT_EQ(messageRows(), 4);
}

/// Two messages alike, the same words of one mate in one second, are two on the list, and stay two when the room is
/// joined again and its history brings both once more.
TEST_F(ClanChatViewJourney, TwoMessagesAlikeStayTwoWhenTheRoomIsJoinedAgain)
{
    mateJoins();
    const std::string said =
        server.control("chat_say", JsonObject().add("user_id", kMate).add("text", "Twice").text())["body"].GetString();
    server.control("chat_say", JsonObject().add("user_id", kMate).add("body", said).text());
    awaitRoomMessages(2);
    launchAsMember();
    openChatTab(2);
    ASSERT_EQ(messageRows(), 2);

    rejoinAfterTheBackground();
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(messageRows(), 2);

    rejoinAfterADrop();
    EXPECT_EQ(messageRows(), 2);
    EXPECT_EQ(chat().getUnreadMessagesCount(), 0) << "nothing came that the player has not seen";
}

} // namespace

namespace {

/// A trip offline and back: the chat closes with the network and comes back with it, to the tab left open and to the
/// tab opened after, where it stayed away and the next opening told that it was resting, though its start had just
/// opened it.
TEST_F(ClanChatViewJourney, AfterATripOfflineTheChatComesBackWithTheNetwork)
{
    mateJoins();
    mateSays("Before the trip");
    awaitRoomMessages(1);
    launchAsMember();
    openChatTab(1);

    game.goOffline();
    game.waitUntilInRealTime([&] { return !chat().isConnected(); }, "the chat to close");
    game.goOnline();
    awaitTheRoomWithItsHistory("the room after the trip");
    mateSays("After the trip");
    waitForRows(2);
    EXPECT_TRUE(game.showsText("After the trip"));

    game.tap("nav_3.btn");
    game.settle();
    openChatTab(2);
    EXPECT_FALSE(game.isShown("ConfirmationPopup")) << "the chat is not resting";
}

/// The chat server goes and comes back: the chat stays closed, and the tab opened then starts it and shows the room,
/// rather than the dialog that tells it is resting.
TEST_F(ClanChatViewJourney, AChatThatTheTabsOpeningStartsShowsTheRoom)
{
    mateJoins();
    mateSays("Before the pause");
    awaitRoomMessages(1);
    launchAsMember();
    server.control("chat_server", R"({"action": "stop"})");
    game.waitUntilInRealTime([&] { return !chat().isConnected() && !chat().isConnecting(); }, "the chat to close");
    game.step(5);
    server.control("chat_server", R"({"action": "start"})");
    mateJoins();
    game.step(5);
    ASSERT_FALSE(chat().isConnected()) << "nothing starts the chat but the tab";

    openChatTab(1);
    EXPECT_FALSE(game.isShown("ConfirmationPopup")) << "the chat is not resting";
    awaitTheRoomWithItsHistory("the room");
    mateSays("After the pause");
    waitForRows(2);
}

} // namespace
