// The page of one clan: what its footer offers to whom, joining and applying, and the classic page of one's own clan.
#include "Chat/ChatClient.h"
#include "Controllers/Clans/FrenzyTabController.h"
#include "Data/Models/Game/Feature.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using namespace velloquin;
using ::testing::SizeIs;

// Houses of the sample world.
constexpr int kPublicHouse = 2;  // Maison Lumiere
constexpr int kPrivateHouse = 4; // Casa Aurora, with applicants
constexpr int kFullHouse = 6;    // The Linen Club

class ClanPopupJourney : public ClanFixture {
protected:
    explicit ClanPopupJourney(const TestServer::Options& options = {}) : ClanFixture(options) {}

    void openClan(int clanId, int tab = kClanAboutTab)
    {
        goToClanPopup(clanId, tab, false);
        game.waitForPopup("ClanPopup");
    }

    /// An outsider who has applied to the private house asks to join the open one, and is asked whether to cancel
    /// that application first.
    void askToJoinWhileApplyingElsewhere()
    {
        game.launch({.account = R"({"closet_level": 5})"});
        server.control("clan_apply", R"({"clan_id": 4})");
        openClan(kPublicHouse);
        game.tapText("JOIN");
        game.waitForPopup("ConfirmationPopup");
    }

    /// The labels of the footer's buttons that show, joined by " | ".
    std::string footer()
    {
        for (const char* set : {"footer.btn_set_3", "footer.btn_set_2", "footer.btn_set_1"}) {
            if (game.isShown(set))
                return game.text(set);
        }
        return "";
    }
};

TEST_F(ClanPopupJourney, AnOutsiderJoinsAnOpenClanAndLandsInItsScene)
{
    game.launch({.account = R"({"closet_level": 5})"});
    openClan(kPublicHouse);
    ASSERT_THAT(clanCalls("getinfo"), SizeIs(1));
    EXPECT_EQ(clanCalls("getinfo")[0]["clan_id"], "2");
    EXPECT_EQ(game.text("ClanPopup.txt_title"), "Maison Lumiere");
    EXPECT_EQ(footer(), "REPORT | JOIN | SEARCH");
    EXPECT_TRUE(game.isShown("clan_header.txt_title"));
    EXPECT_FALSE(game.isShown("clan_header.btn_1")) << "searching from the card is for members";

    game.tapText("JOIN");
    game.waitForScene("ClanScene");
    ASSERT_THAT(clanCalls("apply"), SizeIs(1));
    EXPECT_EQ(clanCalls("apply")[0]["clan_id"], "2");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), kPublicHouse);
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected()) << "the house hears of its new member";
}

TEST_F(ClanPopupJourney, APrivateClanTakesAnApplicationAndAFullOneOffersNoJoin)
{
    game.launch({.account = R"({"closet_level": 5})"});
    // The page knows the clan is full when it opens over a card that has the clan's data, as a search's does.
    openClan(kFullHouse);
    game.tap("btn_close");
    game.waitForNoPopup();
    openClan(kFullHouse);
    EXPECT_EQ(footer(), "REPORT | HOUSE IS FULL | SEARCH");
    const auto* full = game.find<PlacableButton>("footer.btn_set_3.btn_2");
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->isEnabled());

    openClan(kPrivateHouse);
    game.tapText("JOIN");
    game.settle();
    ASSERT_THAT(clanCalls("apply"), SizeIs(1));
    EXPECT_EQ(server.account()["pending_clan_id"].GetInt(), kPrivateHouse);
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
}

/// A page opened on a clan whose data the game had not yet cached learns the clan's privacy, fullness and ranks from
/// its first reply: a join of a private clan is an application, and the page treated it as a join of an open one.
TEST_F(ClanPopupJourney, APageOpenedBeforeTheClanIsKnownTakesTheClanAsItsReplyTellsIt)
{
    game.launch({.account = R"({"closet_level": 5})"});
    openClan(kFullHouse);
    EXPECT_EQ(footer(), "REPORT | HOUSE IS FULL | SEARCH");
    game.tap("btn_close");
    game.waitForNoPopup();

    openClan(kPrivateHouse);
    game.tapText("JOIN");
    game.waitForPopup("ClanSearchPopup");
    EXPECT_EQ(server.account()["pending_clan_id"].GetInt(), kPrivateHouse);
    EXPECT_FALSE(hud().getShouldSendChatMessageWhenConnected()) << "nobody has joined the house";
}

/// The return from the background drops the cancel of an application elsewhere: the popup ends it as its reply does,
/// with its footer and its rows back and the join asked again, where the footer stayed hidden and the back step
/// waited for the lost reply for good.
TEST_F(ClanPopupJourney, ACancelBeforeTheJoinThatTheBackgroundDroppedAsksForTheJoinAgain)
{
    askToJoinWhileApplyingElsewhere();
    game.holdReply("Clan");
    game.tapText("YES");
    game.waitUntil([&] { return !clanCalls("cancel").empty(); }, "the cancel went out");
    game.waitForPopup("ClanPopup");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // The game does not know yet that the cancel went through: the join asks about the application again.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Cancel that request"));
    game.tapText("NO");
    game.waitForPopup("ClanPopup");
    EXPECT_FALSE(sceneStack().currentPopupAs<ClanPopup>()->getRequestRunning());
    EXPECT_EQ(footer(), "REPORT | JOIN | SEARCH");
    game.back();
    game.waitForNoPopup();
}

/// A server notice on another call drops the popup's request, and no return follows: the join's first question ends
/// as a failed reply does, which goes on to the join, and a cancel before the join ends as its reply does, where the
/// popup kept only its close button for good.
TEST_F(ClanPopupJourney, ARequestThatANoticeOnAnotherCallDroppedGoesOnAsItsReplyWould)
{
    game.launch({.account = R"({"closet_level": 5})"});
    openClan(kPublicHouse);
    noticeOnAnotherCallDuring(game, server, [&] { game.tapText("JOIN"); });
    EXPECT_THAT(clanCalls("getinfo"), SizeIs(2));
    ASSERT_THAT(clanCalls("apply"), SizeIs(1));
    game.waitForScene("ClanScene");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), kPublicHouse);
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected()) << "the house hears of its new member";
}

/// The dropped cancel goes out after the notice and the server makes it, so the join asked again finds no application
/// left, and joins.
TEST_F(ClanPopupJourney, ACancelBeforeTheJoinThatANoticeOnAnotherCallDroppedGoesOnToTheJoin)
{
    askToJoinWhileApplyingElsewhere();
    noticeOnAnotherCallDuring(game, server, [&] { game.tapText("YES"); });
    ASSERT_THAT(clanCalls("cancel"), SizeIs(1));
    ASSERT_THAT(clanCalls("apply"), SizeIs(1));
    game.waitForScene("ClanScene");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), kPublicHouse);
}

TEST_F(ClanPopupJourney, BelowTheJoinLevelTheBarrierShowsAndNothingIsSent)
{
    game.launch({.account = R"({"closet_level": 1})"});
    openClan(kPublicHouse);
    game.tapText("JOIN");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Grow your closet"));
    game.tapText("OK");
    game.waitForPopup("ClanPopup");
    EXPECT_THAT(clanCalls("apply"), SizeIs(0));
}

TEST_F(ClanPopupJourney, AnApplicationElsewhereIsCancelledBeforeTheJoin)
{
    askToJoinWhileApplyingElsewhere();
    EXPECT_TRUE(game.showsText("Cancel that request"));
    game.tapText("YES");
    game.waitForScene("ClanScene");
    ASSERT_THAT(clanCalls("cancel"), SizeIs(1));
    EXPECT_EQ(clanCalls("cancel")[0]["clan_id"], "4");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), kPublicHouse);
}

TEST_F(ClanPopupJourney, AMemberOfAnotherClanMayOnlyReportAndSearch)
{
    game.launch({.account = R"({"closet_level": 5, "clan_id": 1})"});
    openClan(kPublicHouse);
    EXPECT_EQ(footer(), "REPORT | SEARCH");
    game.tapText("REPORT");
    game.waitForPopup("ReportPopup");
}

TEST_F(ClanPopupJourney, BackDuringTheFirstGetinfoClosesThePageWhenTheReplyArrives)
{
    game.launch({.account = R"({"closet_level": 5})"});
    game.holdReply("Clan");
    goToClanPopup(kPublicHouse, kClanAboutTab, false);
    game.waitUntil([] { return sceneStack().isCurrentPopup("ClanPopup"); }, "the page");
    game.advance(1);
    game.back();
    game.advance(0.5);
    EXPECT_TRUE(sceneStack().isCurrentPopup("ClanPopup")) << "the page waits for its request";
    game.releaseReplies();
    game.waitForNoPopup();
}

TEST_F(ClanPopupJourney, AJoinWhoseReplyIsLostInTheBackgroundIsCheckedAndAnnouncesNobodyWhenItDidNotHappen)
{
    game.launch({.account = R"({"closet_level": 5})"});
    openClan(kPublicHouse);
    server.fault("Clan", TestServer::Fault::Drop);
    game.tapText("JOIN");
    game.background();
    game.foreground();
    game.settle();
    EXPECT_FALSE(server.calls("GetUserInbox").empty()) << "the game asks whether the join went through";
    EXPECT_FALSE(hud().getShouldSendChatMessageWhenConnected()) << "nobody joined";
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
    game.waitForPopup("ClanPopup");
    EXPECT_EQ(footer(), "REPORT | JOIN | SEARCH");
}

/// A join that the server refuses tells why in a banner, and one that a server notice answered leaves the telling to
/// the notice; either way the page's rows take touches again.
TEST_F(ClanPopupJourney, ARefusedJoinIsToldOnceAndTheRowsTakeTouchesAgain)
{
    game.launch({.account = R"({"closet_level": 5})"});
    openClan(kPublicHouse);
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1, "title": "No", "message": "The house rests today."}})");
    game.tapText("JOIN");
    game.waitUntil([] { return NotificationManager::getInstance()->isShowing(); }, "the banner");
    game.advance(8); // the banner has gone
    // The footer stays off until the page is on top again.
    game.tap("btn_close");
    game.waitForNoPopup();
    openClan(kPublicHouse);

    server.order("Clan", 2, R"({"title": "Not now", "message": "Houses open at noon.", "button_text": "OK"})");
    game.tapText("JOIN");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(NotificationManager::getInstance()->isShowing()) << "the notice has said it";
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);

    // The tab bar is the list's first row.
    game.tapText("MEMBERS");
    game.settle();
    ASSERT_TRUE(sceneStack().isCurrentPopup("ClanPopup"));
    EXPECT_EQ(sceneStack().currentPopupAs<ClanPopup>()->getCurrentTab(), ClanPopup::kSecondTab);
}

class ClassicClanPopupJourney : public ClanPopupJourney {
protected:
    ClassicClanPopupJourney() : ClanPopupJourney({.interfaceVersion = 2}) {}

    /// The player leads the sample house, which user 9 has applied to when `withAnApplicant`. The page reads her rank
    /// from the clan's data that it finds when it opens: it is opened once for that, closed, and opened again.
    void openOwnClanAsItsLeader(bool withAnApplicant = false)
    {
        game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
        server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
        if (withAnApplicant)
            server.control("clan_apply", R"({"clan_id": 1, "user_id": 9})");
        openClan(1);
        game.tap("btn_close");
        game.waitForNoPopup();
        openClan(1);
    }

    /// The members sub-tab, once the tabs take taps again, scrolled to the applicant's tick.
    void scrollToTheApplicantsTick()
    {
        game.advance(0.6);
        game.tap("tabs_sub_2.btn_sub_2");
        game.settle();
        game.scrollTo("clan_profile_item.btn_2");
    }
};

TEST_F(ClassicClanPopupJourney, AReloadTakesDownThePopupWithItsRallyTabOpen)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    goToClanPopup(1, kClanRallyTab, false);
    game.waitUntil([this] { return server.calls("GetFrenzyBoard").size() == 1; }, "the rally tab's board");

    // The tab's controller touches the list that it scrolls as it ends, which the popup lets go of before it.
    auto* application = GameApplication::getInstance();
    application->reloadGame();
    game.waitUntil([&] { return !application->getIsGameLoaded(); }, "the start of loading");
    game.waitUntil([&] { return application->getIsGameLoaded(); }, "the next load");
    EXPECT_EQ(sceneStack().currentPopupAs<ClanPopup>(), nullptr);
}

TEST_F(ClassicClanPopupJourney, TheFooterOfTheNextTabAnswersForItAloneAfterTheRallyTab)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    goToClanPopup(1, kClanRallyTab, false);
    game.waitUntil([this] { return server.calls("GetFrenzyBoard").size() == 1; }, "the rally tab's board");
    game.settle();
    const engine::Ref<ClanPopup> popup(sceneStack().currentPopupAs<ClanPopup>());
    ASSERT_TRUE(popup);
    ASSERT_EQ(footer(), "PRIZES | ASK FOR A RALLY");
    // Held past its tab, as a reply on its way may hold it.
    const engine::Ref<FrenzyTabController> rallyTab(popup->getRallyTab());
    ASSERT_TRUE(rallyTab);

    game.tap("tabs_3_v2.btn_1");
    game.settle();
    ASSERT_EQ(footer(), "LEAVE | SEARCH");
    game.tap("footer.btn_set_2.btn_2");
    game.settle();
    // A member's tap on the rally's second button asks for a rally in the chat.
    EXPECT_NE(popup->getCurrentTab(), ClanPopup::kChatTab);
    EXPECT_EQ(rallyTab->getClanPopup(), nullptr);
}

/// The head's footer of the info tab has three buttons, the rally tab's two: the rally tab's own must be all that shows
/// and answers there, and the info tab's come back with it.
TEST_F(ClassicClanPopupJourney, AHeadWhoTakesPartOpensTheRallysStartFromTheRallyTabsFooter)
{
    openOwnClanAsItsLeader();
    server.control("set_rally", R"({"clan_id": 1, "current_frenzy_id": 0, "frenzy_users": [3, 4]})");
    callServer(Owner(this), "FrenzyParticipate", {{"participate", "true"}});
    game.settle();
    const auto openTab = [this](const char* tab) {
        game.advance(0.6); // Until the tabs take taps.
        const std::size_t boardsAsked = server.calls("GetFrenzyBoard").size();
        game.tap(tab);
        if (std::string(tab) == "tabs_3_v2.btn_2")
            game.waitUntil([&] { return server.calls("GetFrenzyBoard").size() > boardsAsked; }, "the board");
        game.settle();
    };
    openTab("tabs_3_v2.btn_2");
    EXPECT_EQ(footer(), "PRIZES | START A RALLY");
    EXPECT_FALSE(game.isShown("footer.btn_set_3"));
    game.screenshot("ClanPopupRallyTabOfItsHead");
    openTab("tabs_3_v2.btn_1");
    EXPECT_EQ(footer(), "EDIT | LEAVE | SEARCH") << "the info tab's footer comes back whole";
    openTab("tabs_3_v2.btn_2");

    game.tap("footer.btn_set_2.btn_2");
    game.waitForPopup("StartFrenzyPopup");
}

TEST_F(ClassicClanPopupJourney, TheHeadsFirstPageOfTheHouseOffersTheEdit)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
    openClan(1);
    game.settle();
    EXPECT_EQ(footer(), "EDIT | LEAVE | SEARCH");
}

TEST_F(ClassicClanPopupJourney, OnesOwnClanOpensOnTheInfoTabWhoseMembersAreASubTabWithoutAFooter)
{
    openOwnClanAsItsLeader();
    EXPECT_EQ(game.text("tabs_3_v2"), "INFO | RUNWAY RALLY | CHAT");
    EXPECT_EQ(footer(), "EDIT | LEAVE | SEARCH");
    game.screenshot("ClanPopupOwnClan");

    game.tap("tabs_sub_2.btn_sub_2");
    game.settle();
    EXPECT_TRUE(game.isShown("story_section_header.[=ACTIVE]"));
    EXPECT_FALSE(game.isShown("footer")) << "the members have no footer";
    const auto asked = clanCalls("getinfo");
    EXPECT_EQ(asked.back()["pending_request"], "true") << "the members sub-tab marks the requests seen";
    game.screenshot("ClanPopupMembersSubTab");
}

/// The return from the background drops an accept on its way: the members list ends it as a refused one, with the
/// row's tick back and the popup's back step free, where both waited for the lost reply for good.
TEST_F(ClassicClanPopupJourney, AnAcceptThatTheBackgroundDroppedGivesTheRowAndTheBackButtonBack)
{
    openOwnClanAsItsLeader(/*withAnApplicant=*/true);
    scrollToTheApplicantsTick();
    game.holdReply("Clan");
    game.tap("clan_profile_item.btn_2");
    game.waitUntil([&] { return !clanCalls("accept").empty(); }, "the accept went out");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    ASSERT_EQ(game.popupName(), "ClanPopup");
    EXPECT_TRUE(game.find<PlacableButton>("clan_profile_item.btn_2")->isEnabled());
    game.back();
    game.waitForNoPopup();
}

/// The cross stays on while the leader's offer to hand the house over is withdrawn. Closed, the page slides out, and
/// the reply that comes meanwhile opens nothing: the house's page came up again over the screen the player had gone
/// back to.
TEST_F(ClassicClanPopupJourney, AHandOverWithdrawnAsThePageClosesOpensNoPageAgain)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
    server.control("set_clan", R"({"clan_id": 1, "fields": {"pending_leader_id": 2}})");
    openClan(1);
    game.tap("btn_close");
    game.waitForNoPopup();
    openClan(1);
    scrollToTheApplicantsTick();
    game.scrollTo("ClanProfileAlert.btn_1");
    game.holdReply("Clan");
    game.tap("ClanProfileAlert.btn_1");
    game.waitUntil([&] { return !clanCalls("cancel_promotion").empty(); }, "the withdrawal went out");
    ASSERT_TRUE(test::answerAsThePopupSlidesOut(game, [this] { game.tap("btn_close"); }));
    EXPECT_EQ(game.popupName(), "");
}

/// A server notice on another call drops the accept, and no return follows: the list ends it as a failed one, and the
/// back step that waited for its reply for good is taken.
TEST_F(ClassicClanPopupJourney, AnAcceptThatANoticeOnAnotherCallDroppedLetsThePopupGoBack)
{
    openOwnClanAsItsLeader(/*withAnApplicant=*/true);
    scrollToTheApplicantsTick();
    noticeOnAnotherCallDuring(game, server, [&] { game.tap("clan_profile_item.btn_2"); });
    ASSERT_THAT(clanCalls("accept"), SizeIs(1));
    ASSERT_EQ(game.popupName(), "ClanPopup");
    game.back();
    game.waitForNoPopup();
}

TEST_F(ClassicClanPopupJourney, ATabTappedWhileTheTabsAreLockedDoesNothingAndKeepsItsLook)
{
    game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
    openClan(1);
    game.advance(0.6);
    game.tap("tabs_sub_2.btn_sub_2");
    ASSERT_TRUE(game.isShown("story_section_header"));

    // Within half a second of the change the tabs take no taps, and no button may look chosen but the current ones.
    for (const char* tapped : {"tabs_sub_2.btn_sub_1", "tabs_3_v2.btn_2"}) {
        game.tap(tapped);
        game.step();
        EXPECT_FALSE(game.find<PlacableButton>(tapped)->getIsInActiveState()) << tapped;
    }
    EXPECT_TRUE(game.isShown("story_section_header")) << "the members stay";

    game.advance(0.6);
    game.tap("tabs_sub_2.btn_sub_1");
    game.settle();
    EXPECT_TRUE(game.isShown("clan_header")) << "the about card";
}

/// With the chat server beside it: the clan popup comes back from a popup over it only while the chat is connected.
class ClassicClanPopupWithChatJourney : public ClanPopupJourney {
protected:
    ClassicClanPopupWithChatJourney() : ClanPopupJourney({.interfaceVersion = 2, .chat = true}) {}

    /// A member of clan 1, in its chat room, opens its page and taps LEAVE: the confirmation is on top.
    void askToLeaveTheClan()
    {
        game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
        game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); }, "the chat");
        openClan(1);
        ASSERT_EQ(footer(), "LEAVE | SEARCH");
        game.tapText("LEAVE");
        game.waitForPopup("ConfirmationPopup");
    }

    /// Opens the rally tab while a rally runs, up to the end of the claim of its start pieces over the tab.
    void openTheRallyTabPastItsStartClaim()
    {
        game.launch({.account = R"({"clan_id": 1, "closet_level": 5})"});
        game.waitUntilInRealTime([] { return ChatClient::getInstance()->getIfConnectedAndInRoom(); },
                                 "the clan's room");
        server.control("start_clan_rally", R"({"clan_id": 1, "user_id": 0})");
        goToClanPopup(1, kClanRallyTab, false);
        game.waitForPopup("ClaimStartBonusPopup");
        const auto* claim = sceneStack().currentPopupAs<ClaimPieceBasePopup>();
        game.waitUntil([&] { return claim->isSkipping(); }, "the end of the claim", 60);
        game.settle();
    }
};

/// A leave that a server notice answered is told by the notice alone: the page's own dialog of the refusal repeated
/// it, and its OK closed every popup.
TEST_F(ClassicClanPopupWithChatJourney, ALeaveThatANoticeAnsweredIsToldOnceAndThePageStays)
{
    askToLeaveTheClan();
    confirmALeaveThatANoticeAnswers(game, server);
    EXPECT_TRUE(sceneStack().isCurrentPopup("ClanPopup")) << "no dialog of the page's own repeats the notice";
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 1);
    EXPECT_EQ(footer(), "LEAVE | SEARCH");
}

/// The player confirms a leave and closes the page by its cross while the leave is out. The reply comes as the page
/// slides out: the player has left, but the search for another house came up over the screen the player went back to.
TEST_F(ClassicClanPopupWithChatJourney, APageClosedWhileItsLeaveIsOutOpensNoSearchWhenTheReplyComes)
{
    askToLeaveTheClan();
    game.holdReply("Clan");
    game.tapText("OK");
    server.awaitCalls("Clan");
    game.waitUntil([] { return sceneStack().isCurrentPopup("ClanPopup"); }, "the page");
    game.settle();
    game.tap("ClanPopup.btn_close");
    game.step();
    ASSERT_TRUE(game.find("ClanPopup")) << "the reply comes as the page slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0) << "the leave counts";
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(ClassicClanPopupWithChatJourney, ARunningRallyTakesTheFooterPlaceAndTheTabIsBuiltAgainAfterItsClaim)
{
    // The rally's start pieces are claimed over the tab.
    openTheRallyTabPastItsStartClaim();
    ASSERT_EQ(server.calls("GetFrenzyBoard").size(), 1u);
    game.tap("btn_set_1.btn_1");
    game.waitForPopup("ClanPopup");
    // The claim's end rebuilds the tab of the clan popup beneath.
    game.waitUntil([this] { return server.calls("GetFrenzyBoard").size() == 2; }, "the rebuilt tab");
    game.settle();

    EXPECT_EQ(game.text("tabs_3_v2"), "INFO | RUNWAY RALLY | CHAT");
    EXPECT_TRUE(game.showsText("EVENTS WON"));
    EXPECT_FALSE(game.isShown("footer"));
    auto* popup = sceneStack().currentPopupAs<ClanPopup>();
    ASSERT_TRUE(popup);
    EXPECT_LT(popup->getScrollView()->getPositionY(), 0) << "the list reaches over the footer";
    game.screenshot("ClanPopupRallyRunning");
}

TEST_F(ClassicClanPopupWithChatJourney, TheChatTabTakesThePlaceOfARunningRallysTab)
{
    openTheRallyTabPastItsStartClaim();
    game.tap("btn_set_1.btn_1");
    game.waitForPopup("ClanPopup");
    game.settle();

    // The rally tab's controller ends after the list it scrolls, which must still be there.
    auto* popup = sceneStack().currentPopupAs<ClanPopup>();
    ASSERT_TRUE(popup);
    popup->tabActionThree();
    game.settle();
    ASSERT_TRUE(popup->getScrollView());
    EXPECT_TRUE(popup->getScrollView()->isRunning());
}

} // namespace
} // namespace test
