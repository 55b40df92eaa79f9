#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopupSceneData.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/CutShort.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

using InboxJourney = test::InboxFixture;

TEST_F(InboxJourney, ItListsTheMessagesNewestFirstAndClaimsOneIntoItsPopup)
{
    launch();
    mail(R"({"subject": "Welcome to the studio", "content": "Your first closet is ready."})");
    mail(R"({"subject": "A new season", "content": "Fall arrives in the shop today.", "link_type": "scene",
             "link_text": "Go shopping", "deep_link": {"Scene": "ShopLevelOne"}})");
    openInbox();

    EXPECT_EQ(server.calls("GetFriendActivity").size(), 1u);
    EXPECT_EQ(server.calls("GetUserInbox").back()["enable_launch_popup"], "true");
    EXPECT_EQ(subjectsShown(), (std::vector<std::string>{"A new season", "Welcome to the studio"}));
    EXPECT_EQ(InboxController::unreadMsgCount, 2);
    EXPECT_TRUE(hud().isAlertOn(kMenuInbox));

    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_EQ(server.calls("ClaimUserMessage").size(), 1u);
    EXPECT_TRUE(game.showsText("Fall arrives in the shop today."));
    EXPECT_TRUE(game.showsText("Tivro Fashion"));
    EXPECT_EQ(game.text("btn_set_1.btn_1"), "GO SHOPPING");
    EXPECT_EQ(InboxController::unreadMsgCount, 1);
    EXPECT_TRUE(hud().isAlertOn(kMenuInbox));

    game.tap("header.btn");
    game.waitForNoPopup();
    EXPECT_EQ(rows().front()->layoutName, InboxModuleLayout::kReadLayout);
    game.tap("content.[#2].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_EQ(InboxController::unreadMsgCount, 0);
    EXPECT_FALSE(hud().isAlertOn(kMenuInbox));
    EXPECT_FALSE(game.isShown("btn_set_1.btn_1"));
}

TEST_F(InboxJourney, AnEmptyInboxSaysSoAndHidesTheRefresh)
{
    launch();
    openInbox();
    EXPECT_TRUE(game.showsText("NOTHING IN YOUR INBOX"));
    // Its second line is the words that the shop shows over an empty list, which must fit a mailbox too.
    EXPECT_TRUE(game.showsText("NOTHING FOUND"));
    EXPECT_FALSE(game.showsText("rail"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(InboxJourney, ALeftSwipeOnAReadRowOffersTheTrashWhichRemovesItAtOnce)
{
    launch();
    mail(R"({"subject": "Your first look is on the runway", "is_read": true})");
    const std::int64_t middle = mail(R"({"subject": "The fall pieces are in", "is_read": true})");
    mail(R"({"subject": "Voting opens tonight"})");
    openInbox();
    ASSERT_EQ(subjectsShown(), (std::vector<std::string>{"Voting opens tonight", "The fall pieces are in",
                                                         "Your first look is on the runway"}));

    game.drag("content.[#1].btn_action", {-80, 0});
    game.settle();
    EXPECT_FALSE(rows()[0]->getIsDeleteModeActive()) << "an unread row never swipes";
    game.drag("content.[#2].btn_action", {-50, 0});
    game.settle();
    EXPECT_FALSE(rows()[1]->getIsDeleteModeActive()) << "50 points is not yet a swipe";
    game.drag("content.[#2].btn_action", {-52, 0});
    game.settle();
    ASSERT_TRUE(rows()[1]->getIsDeleteModeActive());

    // A tap elsewhere only ends the delete mode.
    game.tap("content.[#3].btn_action");
    game.settle();
    EXPECT_FALSE(rows()[1]->getIsDeleteModeActive());
    EXPECT_EQ(game.popupName(), "");
    EXPECT_TRUE(server.calls("ClaimUserMessage").empty());

    game.drag("content.[#2].btn_action", {-80, 0});
    game.settle();
    game.tap("content.[#2].btn_delete");
    game.settle();
    ASSERT_EQ(server.calls("DeleteUserMessage").size(), 1u);
    EXPECT_EQ(server.calls("DeleteUserMessage")[0]["user_message_id"], std::to_string(middle));
    EXPECT_EQ(subjectsShown(), (std::vector<std::string>{"Voting opens tonight", "Your first look is on the runway"}));
    EXPECT_EQ(rows()[1]->getScrollViewRow(), 2);

    // The renumbered row still opens its own message.
    game.tap("content.[#2].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_TRUE(game.showsText("Your first look is on the runway"));
}

TEST_F(InboxJourney, TheFriendActivityTabWaitsForItsListAndInvitesFriendsWhenEmpty)
{
    standInForPopup("AccountInfoPopup");
    launch();
    game.holdReply("GetFriendActivity");
    SwitchSceneManager::switchScene(SceneType::Inbox);
    game.waitForScene("InboxLevelOne");
    game.step(10);
    // The tab cannot open before its first page is in.
    dynamic_cast<InboxLevelOne&>(*sceneStack().currentScene).tabActionTwo(nullptr);
    EXPECT_EQ(dynamic_cast<InboxLevelOne&>(*sceneStack().currentScene).getTabMode(), InboxLevelOne::kInbox);
    game.releaseReplies();
    game.settle();

    game.tapText("FRIEND ACTIVITY");
    game.settle();
    EXPECT_EQ(controller().getTabMode(), InboxController::kFriendActivity);
    EXPECT_TRUE(game.showsText("When friends borrow your pieces"));
    game.screenshot("InboxFriendActivityEmpty");
    game.tap("btn_facebook");
    game.waitForPopup("AccountInfoPopup"); // a player without Facebook links an account first
}

TEST_F(InboxJourney, AFriendActivityPageThatAServerNoticeAnsweredLeavesTheSceneTouchable)
{
    launch();
    server.order("GetFriendActivity", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    SwitchSceneManager::switchScene(SceneType::Inbox);
    // Under the server's notice, which the inbox's own picture does not show.
    test::waitForSceneUnphotographed(game, "InboxLevelOne");
    game.answerAlert("OK");
    game.settle();
    // The scene, which waits for the first page of both of its lists, takes touches again.
    game.tapText("FRIEND ACTIVITY");
    game.settle();
    EXPECT_EQ(controller().getTabMode(), InboxController::kFriendActivity);
}

/// Another screen's call meets a server notice that only informs, and takes with it the inbox's calls, which wait in
/// the client's queue behind it. No return from the background follows, and no reply will come.
class InboxNoticeOnAnotherCall : public InboxJourney {
protected:
    /// Both calls are made before the next frame, which is when the notice's reply is read at the earliest.
    void startWhileANoticeOnAnotherCallDropsIt(const std::function<void()>& startTheInboxsCalls)
    {
        test::callIntoANotice(server);
        startTheInboxsCalls();
        game.answerAlert("OK");
        game.settle();
    }
};

TEST_F(InboxNoticeOnAnotherCall, TheFirstPagesDroppedLeaveTheSceneTouchable)
{
    launch();
    openInbox();
    startWhileANoticeOnAnotherCallDropsIt([] { controller().runRequests(); });
    game.tapText("FRIEND ACTIVITY");
    game.settle();
    EXPECT_EQ(controller().getTabMode(), InboxController::kFriendActivity);
}

TEST_F(InboxNoticeOnAnotherCall, AFurtherPageDroppedEndsTheWheelAndIsAskedForAgain)
{
    launch();
    for (int number = 0; number < 25; ++number)
        mail(R"({"subject": "Note )" + std::to_string(number) + R"(", "is_read": true})");
    openInbox();
    PlacableScrollView* list = sceneStack().currentScene->getScrollView();
    const auto flingUntilAsked = [&] {
        server.clearJournal();
        for (int turn = 0; turn < 12 && server.calls("GetUserInbox").empty(); ++turn) {
            game.fling("content", {0, 900});
            game.settle();
        }
    };
    // The list's own ask for the page is the call that the notice takes with it.
    test::noticeOnAnotherCallBeforeEachPage(game, server, *list, flingUntilAsked);
    EXPECT_FALSE(list->loadingMore) << "the list's wheel is gone";

    flingUntilAsked();
    const auto pages = server.calls("GetUserInbox");
    ASSERT_EQ(pages.size(), 1u) << "the next scroll asks again";
    EXPECT_EQ(pages[0]["last_message_index"], "20");
}

TEST_F(InboxJourney, FurtherPagesFollowTheListToItsFooter)
{
    launch();
    for (int number = 0; number < 25; ++number)
        mail(R"({"subject": "Note )" + std::to_string(number) + R"(", "is_read": true})");
    openInbox();
    for (int turn = 0; turn < 12 && !game.find("inbox_footer"); ++turn) {
        game.fling("content", {0, 900});
        game.settle();
    }
    ASSERT_TRUE(game.find("inbox_footer"));
    const auto pages = server.calls("GetUserInbox");
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[pages.size() - 2]["last_message_index"], "20");
    EXPECT_EQ(pages.back()["last_message_index"], "25");
    EXPECT_TRUE(game.showsText("Messages are kept for 30 days."));
}

/// A further page that goes unanswered, by a server notice or by a return from the background that drops it, leaves
/// the list ready for the next: the next scroll to its end asks for the same page again, on both tabs.
struct PageCutShort {
    const char* name;
    const char* messageType;
    bool friendActivity;
    bool byANotice;
    /// The classic inbox scene, or the modern profile's inbox tab.
    bool classic = true;
};

void PrintTo(const PageCutShort& cut, std::ostream* out)
{
    *out << cut.name;
}

class FurtherPageCutShort : public InboxJourney, public testing::WithParamInterface<PageCutShort> {};

TEST_P(FurtherPageCutShort, TheNextScrollAsksForTheSamePageAgain)
{
    const PageCutShort& cut = GetParam();
    const std::string action = cut.friendActivity ? "GetFriendActivity" : "GetUserInbox";
    launch(cut.classic ? kClassicPlayer : "{}");
    server.control("send_message", std::string(R"({"count": 25, "message": {"subject": "Note", "is_read": true,
                                                    "message_type": ")") +
                                       cut.messageType + R"("}})");
    SwitchSceneManager::switchScene(SceneType::Inbox);
    // Twenty-five made-up notes to page through are no inbox of the game's own pictures.
    test::waitForSceneUnphotographed(game, cut.classic ? "InboxLevelOne" : "ProfileScene");
    game.settle();
    if (cut.friendActivity) {
        game.tapText("FRIEND ACTIVITY");
        game.settle();
    }
    server.clearJournal();
    test::prepareCutShort(game, server, action, cut.byANotice);
    const auto flingUntilAsked = [&](std::size_t pages) {
        for (int turn = 0; turn < 12 && server.calls(action).size() < pages; ++turn) {
            game.fling("content", {0, 900});
            game.settle();
        }
    };
    flingUntilAsked(1);
    ASSERT_EQ(server.calls(action).size(), 1u);
    test::cutShort(game, cut.byANotice);
    game.settle();
    EXPECT_FALSE(sceneStack().currentScene->getScrollView()->loadingMore) << "the list's wheel is gone";
    server.clearJournal();

    flingUntilAsked(1);
    const auto pages = server.calls(action);
    ASSERT_EQ(pages.size(), 1u) << "the next scroll asks again";
    EXPECT_EQ(pages[0]["last_message_index"], "20");
}

INSTANTIATE_TEST_SUITE_P(InboxJourney, FurtherPageCutShort,
                         testing::Values(PageCutShort{"InboxByANotice", "", false, true},
                                         PageCutShort{"InboxByAReturn", "", false, false},
                                         PageCutShort{"ActivityByANotice", "borrowed_garment", true, true},
                                         PageCutShort{"ActivityByAReturn", "borrowed_garment", true, false},
                                         PageCutShort{"ModernInboxByANotice", "", false, true, false},
                                         PageCutShort{"ModernInboxByAReturn", "", false, false, false}),
                         [](const auto& info) { return info.param.name; });

/// The friend activity opened while a further page of the inbox is on its way: in the classic scene the controller
/// switches its lists, in the modern profile a new controller takes the list over.
struct SwitchWithPageOut {
    const char* name;
    bool classic;
    const char* scene;
    const char* tab;
};

void PrintTo(const SwitchWithPageOut& setting, std::ostream* out)
{
    *out << setting.name;
}

class InboxPageOutAtASwitch : public InboxJourney, public testing::WithParamInterface<SwitchWithPageOut> {};

TEST_P(InboxPageOutAtASwitch, ThePageNeitherJoinsTheFriendActivityNorKeepsTheListLoading)
{
    const SwitchWithPageOut& setting = GetParam();
    launch(setting.classic ? kClassicPlayer : "{}");
    server.control("send_message", R"({"count": 25, "message": {"subject": "Note", "is_read": true}})");
    mail(R"({"subject": "A loan", "message_type": "borrowed_garment", "is_read": true})");
    SwitchSceneManager::switchScene(SceneType::Inbox);
    // Twenty-five made-up notes to page through are no inbox of the game's own pictures.
    test::waitForSceneUnphotographed(game, setting.scene);
    game.settle();
    server.clearJournal();
    game.holdReply("GetUserInbox");
    for (int turn = 0; turn < 12 && server.calls("GetUserInbox").empty(); ++turn) {
        game.fling("content", {0, 900});
        game.settle();
    }
    ASSERT_EQ(server.calls("GetUserInbox").size(), 1u);

    game.tapText(setting.tab);
    game.settle();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(subjectsShown(), (std::vector<std::string>{"A loan"}));
    EXPECT_FALSE(sceneStack().currentScene->getScrollView()->loadingMore) << "the list takes its next page again";
}

INSTANTIATE_TEST_SUITE_P(InboxJourney, InboxPageOutAtASwitch,
                         testing::Values(SwitchWithPageOut{"Classic", true, "InboxLevelOne", "FRIEND ACTIVITY"},
                                         SwitchWithPageOut{"Modern", false, "ProfileScene", "ACTIVITY"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(InboxJourney, TheOlderMessagePageShowsTheTextsAndFollowsTheLink)
{
    launch();
    auto data = engine::make<InboxMessagePopupSceneData>();
    data->message.id = 5;
    data->message.fromId = "0";
    data->message.subject = "Studio news";
    data->message.content = "The fall pieces are in.";
    data->message.linkType = "scene";
    data->message.linkText = "Visit the shop";
    data->message.deepLink = {{"Scene", "ShopLevelOne"}, {"Tab", "2"}};
    sceneStack().pushPopup("InboxMessage", "inbox_message", data);
    game.waitForPopup("InboxMessage");
    EXPECT_TRUE(game.showsText("Tivro Fashion"));
    EXPECT_TRUE(game.showsText("The fall pieces are in."));
    EXPECT_EQ(game.text("btn_link.txt"), "Visit the shop");
    EXPECT_FALSE(game.isShown("btn_action_1"));
    // A short message makes a short page: no blank stretch of the list between the texts and the link.
    PopupScene& page = *sceneStack().currentPopup;
    const PlacableScrollView& list = *page.getScrollView();
    float rows = 0;
    for (const ScrollCell* cell : list.getCells())
        rows += cell->getContentSize().height;
    EXPECT_NEAR(list.getContentSize().height, rows, 1);
    const engine::Rect panel = page.find("container")->getWorldBoundingBox();
    for (const char* part : {"container.header", "container.content", "container.footer"}) {
        const engine::Rect box = page.find(part)->getWorldBoundingBox();
        EXPECT_TRUE(box.minY() > panel.minY() - 0.5f && box.maxY() < panel.maxY() + 0.5f) << part << " leaves the page";
    }
    game.tap("btn_link.btn");
    game.waitForScene("ShopLevelOne");
}

TEST_F(InboxJourney, ARowThatLeavesTheViewWhileItsClaimIsOutLetsTheOtherRowsAct)
{
    launch();
    for (int number = 0; number < 20; ++number)
        mail(R"({"subject": "Note )" + std::to_string(number) + R"("})");
    openInbox();
    game.holdReply("ClaimUserMessage");
    game.tap("content.[#1].btn_action");
    game.step(5);
    ASSERT_TRUE(controller().isActionInProgress);
    // Every row leaves the list, as when the scene is kept under another, and comes back built anew.
    PlacableScrollView& list = *sceneStack().currentScene->getScrollView();
    list.unloadCells();
    game.releaseReplies();
    game.settle();
    list.loadCells();
    game.settle();
    EXPECT_EQ(game.popupName(), "") << "the reply had nobody to reach";
    EXPECT_FALSE(controller().isActionInProgress);
    game.tap("content.[#2].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_TRUE(game.showsText("Note 18"));
}

TEST_F(InboxJourney, AnInvitationLeftBehindReachesNoControllerThatHasGone)
{
    launch(R"({"is_classic_ui": true, "facebook_id": 4242})");
    openInbox();
    game.tapText("FRIEND ACTIVITY");
    game.settle();
    game.tap("btn_facebook");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("INVITE");
    game.settle();
    sceneStack().popAllPopup();
    game.waitForNoPopup();

    SwitchSceneManager::switchScene(SceneType::Shop);
    game.waitForScene("ShopLevelOne");
    if (game.alert())
        game.answerAlert(game.alert()->buttons[0]);
    facebookRequestSent(); // the platform's report, after the inbox has gone
    game.settle();
    EXPECT_FALSE(game.alert().has_value()) << game.alert()->title << ": " << game.alert()->message;
}

TEST_F(InboxJourney, ARowBuiltAgainWhenItComesBackIntoViewIsCountedUnreadOnce)
{
    launch();
    for (int number = 0; number < 3; ++number)
        mail(R"({"subject": "Note )" + std::to_string(number) + R"("})");
    openInbox();
    ASSERT_EQ(InboxController::unreadMsgCount, 3);
    // Every row scrolls out of view and back, and is built again from the cache.
    PlacableScrollView& list = *sceneStack().currentScene->getScrollView();
    list.unloadCells();
    list.loadCells();
    game.settle();
    EXPECT_EQ(InboxController::unreadMsgCount, 3);
    for (int row = 1; row <= 3; ++row) {
        game.tap("content.[#" + std::to_string(row) + "].btn_action");
        game.waitForPopup("InboxMessagePopup");
        game.tap("header.btn");
        game.waitForNoPopup();
    }
    EXPECT_EQ(InboxController::unreadMsgCount, 0);
    EXPECT_FALSE(hud().isAlertOn(kMenuInbox));
    list.unloadCells();
    list.loadCells();
    game.settle();
    for (const InboxModuleLayout* row : rows())
        EXPECT_EQ(row->layoutName, InboxModuleLayout::kReadLayout) << row->getMessage().subject;
    EXPECT_EQ(InboxController::unreadMsgCount, 0);
}

TEST_F(InboxJourney, AFurtherPageAddsItsUnreadMessagesToThoseAlreadyCounted)
{
    launch();
    mail(R"({"subject": "Old news"})");
    for (int number = 0; number < 23; ++number)
        mail(R"({"subject": "Note )" + std::to_string(number) + R"(", "is_read": true})");
    mail(R"({"subject": "Fresh news"})");
    // A list of numbered notes is this test's own, and no picture of the game's inbox.
    SwitchSceneManager::switchScene(SceneType::Inbox);
    test::waitForSceneUnphotographed(game, "InboxLevelOne");
    game.settle();
    ASSERT_EQ(InboxController::unreadMsgCount, 1);
    for (int turn = 0; turn < 12 && !game.find("inbox_footer"); ++turn) {
        game.fling("content", {0, 900});
        game.settle();
    }
    ASSERT_TRUE(game.find("inbox_footer"));
    EXPECT_EQ(InboxController::unreadMsgCount, 2);

    // The oldest message came with the second page; "Fresh news", on the first, is still unread once it is claimed.
    game.tap("content.[#25].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_TRUE(game.showsText("Old news"));
    EXPECT_EQ(InboxController::unreadMsgCount, 1);
    EXPECT_TRUE(hud().isAlertOn(kMenuInbox));
}

} // namespace
