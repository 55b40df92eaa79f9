// The player's own clan in the modern interface: its card and members, kept fresh from the server, and what its
// leader does with them.
#include "Controllers/Clans/RunwayRallyController.h"
#include "Desktop/Host/Phone.h"
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Profiles/ProfileLevelOneModule.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace test {
namespace {

using namespace velloquin;
using ::testing::SizeIs;

/// The sample clan, which the dressing room knows.
constexpr int kSampleClan = 1;

class ClanSceneJourney : public Journey {
protected:
    /// The row of a member in the scene's list, or null.
    static ProfileLevelOneModule* memberRow(std::int32_t userId)
    {
        PlacableScrollView* list = sceneStack().currentScene->getScrollView();
        for (int index = 0; list && index < list->getCellCount(); ++index) {
            auto* row = dynamic_cast<ProfileLevelOneModule*>(list->getCellAtIndex(index)->getCellData());
            if (row && row->getObjectDataId() == userId)
                return row;
        }
        return nullptr;
    }

    static constexpr const char* kMemberAccount = R"({"clan_id": 1, "closet_level": 5})";

    void openClan(const std::string& account = kMemberAccount)
    {
        game.launch({.account = account});
        enterClanScene();
    }

    /// Opens the player's house after the server has put it in that state, as `setClan` takes it.
    void openClanIn(const std::string& clanState)
    {
        game.launch({.account = kMemberAccount});
        setClan(clanState);
        enterClanScene();
    }

    /// From the bottom bar.
    void enterClanScene()
    {
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
    }

    void openClanAsItsLeader() { openClanIn(R"({"clan_id": 1, "role": "leader"})"); }

    /// The house's state on the server, as the control interface tells it.
    void setClan(const std::string& arguments) { server.control("set_clan", arguments); }

    /// How often the game asked the server for that operation of its clan.
    long clanCalls(const std::string& operation) const
    {
        return std::ranges::count_if(server.calls("Clan"),
                                     [&](const auto& call) { return call["operation"] == operation; });
    }

    /// Opens the scene a second time with its first request for the clan held back, and builds the about tab from the
    /// cache before the reply, as a player does who goes to the chat tab and back at once. The reply, once released,
    /// builds the tab again.
    void openAboutTabBeforeTheClanReply(const std::string& role)
    {
        openClanIn(R"({"clan_id": 1, "role": ")" + role + R"("})");
        game.holdReply("Clan");
        SwitchSceneManager::switchScene(SceneType::Clan);
        game.waitForScene("ClanScene");
        game.tap("tabs_3.btn_3");
        game.settle();
        game.tap("tabs_3.btn_1");
        game.settle();
    }

    /// A member asks to leave from the about tab built from the cache, and the clan's reply, released under the
    /// question, builds the tab again.
    void askToLeaveFromTheAboutTabBeforeTheClanReply()
    {
        openAboutTabBeforeTheClanReply("member");
        game.tap("clan_header.btn_2");
        game.waitForPopup("ConfirmationPopup");
        game.releaseReplies();
        game.settle();
    }
};

TEST_F(ClanSceneJourney, TheAboutTabShowsTheCardAndTheMembersFromAGetinfoThatAsksForPendingRequests)
{
    openClan();
    const auto asked = server.calls("Clan");
    ASSERT_THAT(asked, SizeIs(1));
    EXPECT_EQ(asked[0]["operation"], "getinfo");
    EXPECT_EQ(asked[0]["clan_id"], "1");
    EXPECT_EQ(asked[0]["pending_request"], "true");

    EXPECT_EQ(game.text("clan_header.txt_title"), "Atelier Rose");
    EXPECT_TRUE(game.showsText("Ava Lindqvist")) << "the crowned leader";
    EXPECT_TRUE(game.isShown("story_section_header.[=ACTIVE]"));
    game.scrollTo("story_section_header.[=INACTIVE]");
    EXPECT_EQ(game.text("tabs_3.btn_3"), "CHAT - 0 ONLINE");
    EXPECT_TRUE(game.showsText("Zuri Mensah")) << "a member who is asleep";
    game.screenshot("ClanSceneMembers");
}

TEST_F(ClanSceneJourney, AMemberWithoutASubtitleWhoIsInTheRallyShowsTheRallysMarkAlone)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    server.control("start_clan_rally", R"({"clan_id": 1, "user_id": 0})");
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");

    // The sample house's members have no subtitle.
    const std::string mark = "<gold_1>In the Runway Rally</>";
    std::vector<std::string> marked;
    PlacableScrollView* list = sceneStack().currentScene->getScrollView();
    for (int index = 0; list && index < list->getCellCount(); ++index) {
        auto* row = dynamic_cast<ProfileLevelOneModule*>(list->getCellAtIndex(index)->getCellData());
        if (row && row->getText("txt_rank").find("In the Runway Rally") != std::string::npos)
            marked.push_back(row->getText("txt_rank"));
    }
    ASSERT_FALSE(marked.empty()) << "no member of the rally in the list";
    for (const std::string& rank : marked)
        EXPECT_EQ(rank, mark);
}

TEST_F(ClanSceneJourney, TheRallyTabBuildsItsPageBelowTheTabBarAndKeepsTheBarThroughARebuild)
{
    openClan();
    game.tapText("RUNWAY RALLY");
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the rally's board");
    game.settle();
    EXPECT_TRUE(game.showsText("THE RUNWAY RALLY"));
    EXPECT_TRUE(game.showsText("VIEW PRIZES"));
    // The page empties the list from its second row: the tabs stay, and still lead to the other tabs.
    EXPECT_EQ(game.text("tabs_3.btn_2"), "RUNWAY RALLY");
    game.screenshot("ClanSceneRallyTab");

    EXPECT_TRUE(game.showsText("YOU ARE SITTING OUT"));
    game.scrollTo("content.[?rally_participation].btn");
    game.tap("content.[?rally_participation].btn");
    game.waitUntil([this] { return !server.calls("FrenzyParticipate").empty(); }, "the switch's request");
    game.settle();
    sceneStack().currentSceneAs<ClanScene>()->refreshRallyTab(nullptr);
    game.waitUntil([this] { return server.calls("GetFrenzyBoard").size() == 2; }, "the rebuilt tab");
    game.settle();
    EXPECT_TRUE(game.showsText("YOU ARE TAKING PART"));
    EXPECT_EQ(game.text("tabs_3.btn_2"), "RUNWAY RALLY");
    game.tapText("ABOUT");
    game.waitFor("clan_header.txt_title");
    EXPECT_EQ(game.text("clan_header.txt_title"), "Atelier Rose");
}

TEST_F(ClanSceneJourney, AMemberWhoLeftBeforeIsWarnedOfTheWaitAndLandsOnTheStartScene)
{
    server.setToggle("enable_match_me_user", true);
    openClan(R"({"clan_id": 1, "closet_level": 5, "probationary_free_join_used": true})");
    game.tap("clan_header.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("not be able to join another for 2 days")) << "the probation of the game data";
    game.tapText("CANCEL");
    game.waitForNoPopup();
    EXPECT_TRUE(game.find<PlacableButton>("clan_header.btn_2")->isEnabled());

    game.tap("clan_header.btn_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForScene("ClanStartScene");
    EXPECT_EQ(server.calls("Clan").back()["operation"], "leave");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
}

/// A leave that a server notice answered is told by the notice alone: the card's own dialog of the refusal repeated
/// it, and its OK closed every popup.
TEST_F(ClanSceneJourney, ALeaveThatANoticeAnsweredIsToldOnceAndTheCardStays)
{
    openClan();
    game.tap("clan_header.btn_2");
    game.waitForPopup("ConfirmationPopup");
    confirmALeaveThatANoticeAnswers(game, server);
    EXPECT_FALSE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "no dialog of the card's own repeats the notice";
    EXPECT_FALSE(game.showsText(kLeaveNoticeMessage));
    EXPECT_TRUE(sceneStack().currentSceneAs<ClanScene>());
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 1);
    EXPECT_TRUE(game.find<PlacableButton>("clan_header.btn_2")->isEnabled()) << "the buttons come back";
}

TEST_F(ClanSceneJourney, AFailedGetinfoIsAskedOnceMoreAndNotAThirdTime)
{
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1}})", 2);
    openClan();
    game.settle();
    EXPECT_THAT(server.calls("Clan"), SizeIs(2));
}

TEST_F(ClanSceneJourney, AKickedPlayerIsSentAwayWhenTheSceneLoadsAgain)
{
    openClan();
    server.control("clan_act", R"({"act": "kick"})");
    // The next load's reply carries the player's state, and the one after it finds the clan gone.
    for (int load = 0; load < 2 && sceneStack().currentSceneAs<ClanScene>(); ++load) {
        sceneStack().currentSceneAs<ClanScene>()->runRequests();
        game.settle();
    }
    EXPECT_EQ(sceneStack().currentSceneAs<ClanScene>(), nullptr);
}

/// Without the retry popups, the restart alert shows once however often it is asked for while it is up. The about tab
/// closes every popup on the return from the background, the alert too: the next failure must show it again.
TEST_F(ClanSceneJourney, WithoutTheRetryPopupsARestartAlertThatTheReturnClosedShowsAgain)
{
    server.setToggle("use_new_retry_option", false);
    openClan();
    GameApplication::getInstance()->connectionError();
    game.waitForPopup("ConfirmationPopup");
    game.background();
    game.foreground();
    game.settle();
    ASSERT_EQ(game.popupName(), "") << "the return closed the alert";

    GameApplication::getInstance()->connectionError();
    game.settle();
    EXPECT_EQ(game.popupName(), "ConfirmationPopup");
    ASSERT_TRUE(game.find("[=Restart]"));
    server.clearJournal();
    game.tapText("Restart");
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game loaded anew");
    EXPECT_THAT(server.calls("GetUserData"), SizeIs(1));
}

TEST_F(ClanSceneJourney, TheLeaderAcceptsOneApplicantRejectsTheRestAndSeesTheHandOverCard)
{
    game.launch({.account = kMemberAccount});
    setClan(R"({"clan_id": 1, "role": "leader"})");
    for (int applicant : {9, 10})
        server.control("clan_apply", R"({"clan_id": 1, "user_id": )" + std::to_string(applicant) + "}");
    enterClanScene();
    EXPECT_TRUE(game.showsText("REQUESTS TO JOIN"));
    game.scrollTo("story_section_header.btn");
    game.screenshot("ClanScenePending");

    game.tap("clan_profile_item.btn_2"); // the applicant's tick, left of the refusal
    game.settle();
    const auto accepted = server.calls("Clan").back();
    EXPECT_EQ(accepted["operation"], "accept");
    EXPECT_EQ(accepted["target_user_id"], "9");
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected()) << "the welcome waits for the chat";

    game.tap("story_section_header.btn");
    game.settle();
    EXPECT_EQ(server.calls("Clan").back()["target_user_id"], "all");
    EXPECT_FALSE(game.showsText("REQUESTS TO JOIN"));

    setClan(R"({"clan_id": 1, "fields": {"pending_leader_id": 2}})");
    SwitchSceneManager::switchScene(SceneType::Clan);
    game.waitForScene("ClanScene");
    EXPECT_TRUE(game.showsText("Withdraw the offer"));
    game.scrollTo("ClanProfileAlert.btn_1");
    game.screenshot("ClanSceneHandOver");
    game.tap("ClanProfileAlert.btn_1");
    game.settle();
    const auto sent = server.calls("Clan");
    EXPECT_EQ(std::ranges::count_if(sent, [](const auto& call) { return call["operation"] == "cancel_promotion"; }), 1);
    EXPECT_EQ(server.calls("Clan").back()["operation"], "getinfo") << "the clan opens again";
    EXPECT_FALSE(game.showsText("Withdraw the offer"));
}

TEST_F(ClanSceneJourney, ThePendingLeaderTakesTheHouseOverFromTheCardAndLeadsIt)
{
    openClanIn(R"({"clan_id": 1, "role": "pending_leader"})");
    EXPECT_TRUE(game.showsText("offers you the lead"));
    EXPECT_TRUE(game.isShown("ClanProfileAlert.btn_2")) << "accept and decline";
    EXPECT_EQ(game.text("clan_header.btn_2"), HudTopLayout::getFontSymbol("exit")) << "a co-leader may only leave";
    game.screenshot("ClanScenePendingLeader");

    game.tap("ClanProfileAlert.btn_1");
    game.settle();
    EXPECT_EQ(clanCalls("accept_promotion"), 1);
    EXPECT_FALSE(game.isShown("ClanProfileAlert"));
    EXPECT_EQ(game.text("clan_header.btn_2"), HudTopLayout::getFontSymbol("pencil")) << "the new head edits the house";
}

/// An answer to an applicant or a promotion that a server notice refused is told by the notice alone: a banner of the
/// list's own repeated it.
TEST_F(ClanSceneJourney, AMemberActionThatANoticeRefusedIsToldOnceAndItsButtonComesBack)
{
    openClanAsItsLeader();
    const auto notice = R"({"title": "Not now", "message": "Houses rest at noon.", "button_text": "OK"})";
    constexpr int kYuna = 3;
    ASSERT_TRUE(memberRow(kYuna));
    server.order("Clan", 2, notice);
    game.tap(*memberRow(kYuna)->findButton("btn_1")); // the promotion
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(NotificationManager::getInstance()->isShowing()) << "the notice has said it";
    game.advance(8); // a banner would have gone

    server.control("clan_apply", R"({"clan_id": 1, "user_id": 9})");
    SwitchSceneManager::switchScene(SceneType::Clan);
    game.waitForScene("ClanScene");
    game.scrollTo("clan_profile_item.btn_2");
    server.order("Clan", 2, notice);
    game.tap("clan_profile_item.btn_2"); // the applicant's tick
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(NotificationManager::getInstance()->isShowing()) << "the notice has said it";
    EXPECT_TRUE(game.find<PlacableButton>("clan_profile_item.btn_2")->isEnabled()) << "the tick comes back";
}

TEST_F(ClanSceneJourney, AKickedRowGoesAtOnceAndARefusedPromotionIsToldInABanner)
{
    openClanAsItsLeader();

    // A plain member's row offers promotion on its first button and the kick on its second.
    constexpr int kYuna = 3;
    ASSERT_TRUE(memberRow(kYuna));
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1, "title": "No", "message": "Promotions are paused."}})");
    game.tap(*memberRow(kYuna)->findButton("btn_1"));
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitUntil([] { return NotificationManager::getInstance()->isShowing(); }, "the banner");
    game.settle();
    ASSERT_TRUE(memberRow(kYuna)) << "a refused promotion leaves the list as it was";

    game.tap(*memberRow(kYuna)->findButton("btn_2"));
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForNoPopup();
    game.step();
    EXPECT_EQ(memberRow(kYuna), nullptr) << "the row goes with the reply";
    game.settle();
    EXPECT_EQ(server.calls("Clan").back()["operation"], "kick") << "the list is built again from the reply";
    EXPECT_EQ(server.account(kYuna)["clan_id"].GetInt(), 0);
    EXPECT_FALSE(game.showsText("Yuna Seo"));
}

/// The scene builds its tab again from the reply to its first request for the clan, which may come after the player
/// has opened the about tab from the cache and asked to kick a member: the question outlives the list that asked it,
/// and the player's answer still kicks.
TEST_F(ClanSceneJourney, AQuestionThatOutlivesItsMemberListStillKicksAndLeavesTheSceneTouchable)
{
    openAboutTabBeforeTheClanReply("leader");
    constexpr int kYuna = 3;
    ASSERT_TRUE(memberRow(kYuna)) << "the about tab from the cache";
    game.tap(*memberRow(kYuna)->findButton("btn_2"));
    game.waitForPopup("ConfirmationPopup");

    game.releaseReplies();
    game.settle();
    ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "the list was built again under the question";
    game.tapText("OK");
    game.waitForNoPopup();
    game.settle();
    EXPECT_EQ(clanCalls("kick"), 1) << "the answer is carried out though the list that asked is gone";
    EXPECT_EQ(server.account(kYuna)["clan_id"].GetInt(), 0);
    EXPECT_EQ(memberRow(kYuna), nullptr) << "the list built since is built again from the reply";
    // The kick's question held the list's touches, the tab bar's among them, until its answer.
    game.tapText("RUNWAY RALLY");
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the rally tab");
}

TEST_F(ClanSceneJourney, AQuestionThatOutlivesItsAboutCardStillLeaves)
{
    askToLeaveFromTheAboutTabBeforeTheClanReply();
    ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "the card was built again under the question";
    game.tapText("OK");
    // The player who has left goes on to find another house, which offers itself at once.
    game.waitForPopup("JoinClanPopup");
    EXPECT_EQ(clanCalls("leave"), 1) << "the answer is carried out though the card that asked is gone";
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
}

/// The answer of a question that outlived its card is told the same way: a refusal that a server notice answered
/// is not shown again in a dialog of the card's own.
TEST_F(ClanSceneJourney, AQuestionThatOutlivesItsAboutCardTellsANoticesRefusalOnce)
{
    askToLeaveFromTheAboutTabBeforeTheClanReply();
    ASSERT_TRUE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "the card was built again under the question";

    confirmALeaveThatANoticeAnswers(game, server);
    EXPECT_EQ(clanCalls("leave"), 1);
    EXPECT_FALSE(sceneStack().isCurrentPopup("ConfirmationPopup")) << "no dialog of the card's own repeats the notice";
    EXPECT_FALSE(game.showsText(kLeaveNoticeMessage));
    EXPECT_TRUE(sceneStack().currentSceneAs<ClanScene>());
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 1);
}

/// The rows that the list holds while a board is on its way belong to the tab before, whose controller has gone: a
/// refused board takes them away, where they showed that tab under the rally's with every button dead.
TEST_F(ClanSceneJourney, ARefusedRallyBoardTakesAwayTheAboutTabsRows)
{
    openClanAsItsLeader();
    constexpr int kYuna = 3;
    ASSERT_TRUE(memberRow(kYuna));
    server.control("fault", R"({"target": "GetFrenzyBoard", "kind": "reply",
                                "data": {"ResponseMetadata": {"status": 1}}})");
    game.tapText("RUNWAY RALLY");
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the refused board");
    game.settle();
    EXPECT_EQ(memberRow(kYuna), nullptr) << "no member list under the rally's tab";
    EXPECT_FALSE(game.isShown("clan_header.btn_2")) << "nor the about card";
    EXPECT_TRUE(game.isShown("tabs_3.btn_1")) << "the tab bar stays";

    game.tap("tabs_3.btn_1");
    game.settle();
    EXPECT_TRUE(memberRow(kYuna)) << "the tab bar still leads back to the about tab";
}

/// The rally tab built again, as the claim popups' exit has it, keeps the page before until the board arrives; a
/// refused board takes that page's rows away, whose buttons answered for a page and a tab that had gone.
TEST_F(ClanSceneJourney, ARefusedRebuildOfTheRallyTabTakesAwayThePageBefore)
{
    openClan();
    game.tapText("RUNWAY RALLY");
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the rally's board");
    game.settle();
    ASSERT_TRUE(game.showsText("YOU ARE SITTING OUT"));
    server.control("fault", R"({"target": "GetFrenzyBoard", "kind": "reply",
                                "data": {"ResponseMetadata": {"status": 1}}})");
    sceneStack().currentSceneAs<ClanScene>()->refreshRallyTab(nullptr);
    game.waitUntil([this] { return server.calls("GetFrenzyBoard").size() == 2; }, "the refused board");
    game.settle();
    EXPECT_FALSE(game.showsText("YOU ARE SITTING OUT")) << "no page of the board before";
    EXPECT_FALSE(game.isShown("content.[?start_frenzy].btn"));
    EXPECT_FALSE(sceneStack().currentPopup);
    EXPECT_EQ(sceneStack().currentSceneAs<ClanScene>()->getCurrentTab(), ClanScene::kRallyTab);
}

/// The scene's first load, which its first frame queues until the menu has slid away, may come after the player has
/// opened the rally's prizes: it builds the tab again under them, and their button then only closes them, whether the
/// tab's row or a piece of its board opened them.
TEST_F(ClanSceneJourney, ThePrizesOutliveTheRallyTabThatShowedThem)
{
    openClan();
    game.tapText("RUNWAY RALLY");
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the rally's board");
    game.settle();
    const auto rallyPage = [] {
        auto* rally = dynamic_cast<RunwayRallyController*>(sceneStack().currentSceneAs<ClanScene>()->getController());
        return rally ? rally->getRallyPage() : nullptr;
    };
    const std::vector<std::function<void()>> openers = {
        [this] {
            game.scrollTo("[=VIEW PRIZES]");
            game.tapText("VIEW PRIZES");
        },
        [&] {
            ASSERT_TRUE(rallyPage() && rallyPage()->getBoard());
            game.tap(*rallyPage()->getBoard()->getBoardPiece(FrenzyPiece::Size::Small, 1)->closedImage);
        },
    };
    for (std::size_t opener = 0; opener < openers.size(); ++opener) {
        SCOPED_TRACE(opener);
        openers[opener]();
        game.waitForPopup("FrenzyRewardPopup");
        sceneStack().currentSceneAs<ClanScene>()->runRequests();
        game.waitUntil([&] { return server.calls("GetFrenzyBoard").size() == opener + 2; }, "the tab built again");
        game.settle();
        ASSERT_TRUE(sceneStack().isCurrentPopup("FrenzyRewardPopup"));
        game.tapText("DONE");
        game.waitForNoPopup();
        EXPECT_EQ(sceneStack().currentSceneAs<ClanScene>()->getCurrentTab(), ClanScene::kRallyTab);
    }
}

TEST_F(ClanSceneJourney, TheLeaderReplacesThePictureWithALargeOneAndASmallOneIsRefusedWithoutBlockingTheScene)
{
    openClanAsItsLeader();

    game.tap("clan_header.HousePicLayout.img");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("too small"));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_FALSE(sceneStack().currentSceneAs<ClanScene>()->getPickingImage()) << "the next load may ask again";

    game.phone().choosePhoto(640);
    game.tap("clan_header.HousePicLayout.img");
    game.settle();
    const auto uploads = server.calls("UploadClanImage");
    ASSERT_THAT(uploads, SizeIs(1));
    EXPECT_EQ(uploads[0]["clan_id"], "1");
    EXPECT_FALSE(uploads[0]["img"].empty()) << "the picture itself";
    EXPECT_THAT(server.downloads("uploads/clan/1-"), SizeIs(1)) << "the card shows the new picture";
}

TEST_F(ClanSceneJourney, TheLeaderOfAHouseWithoutAPictureGivesItItsFirstAndAMemberCannot)
{
    openClanIn(R"({"clan_id": 1, "role": "member", "fields": {"photo": ""}})");
    EXPECT_FALSE(game.isShown("clan_header.HousePicLayout.img")) << "a member sees the crest alone";

    setClan(R"({"clan_id": 1, "role": "leader"})");
    SwitchSceneManager::switchScene(SceneType::Clan);
    game.waitForScene("ClanScene");
    game.screenshot("ClanSceneWithoutPicture");
    game.phone().choosePhoto(640);
    game.tap("clan_header.HousePicLayout.img");
    game.settle();
    ASSERT_THAT(server.calls("UploadClanImage"), SizeIs(1));
    EXPECT_THAT(server.downloads("uploads/clan/1-"), SizeIs(1)) << "the card shows its first picture";
}

TEST_F(ClanSceneJourney, AClanBoostSaleCountsDownAboveTheCardAndEnds)
{
    openClanIn(R"({"clan_id": 1, "fields": {"boost_ends": )" + std::to_string(server.now() + 2 * 3600 + 120) + "}}");
    ASSERT_TRUE(game.isShown("alert.txt"));
    const std::string before = game.text("alert.txt");
    // The duration comes last, where the spaces that end it are not seen.
    EXPECT_TRUE(before.starts_with("HOUSE BOOST SALE, TIME LEFT: 2 HRS")) << before;
    game.screenshot("ClanSceneBoost");

    game.skipTime(3600);
    game.advance(1);
    EXPECT_NE(game.text("alert.txt"), before) << "an hour later";
    game.skipTime(2 * 3600);
    game.advance(1);
    EXPECT_EQ(game.text("alert.txt"), "THE HOUSE BOOST SALE HAS ENDED");
}

} // namespace
} // namespace test
