#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/PopupScenes/Clans/ClanSearchPopup.h"
#include "Layouts/PopupScenes/Clans/JoinClanPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TextEditBox.h"

using namespace velloquin;

namespace {

class ClanSearchJourney : public test::ClanFixture {
protected:
    /// Opens the search, and lets it settle with whatever it has invited to.
    void openSearch(engine::Ref<ClanSearchSceneData> data = {})
    {
        goToClanSearch(data ? data : engine::make<ClanSearchSceneData>());
        game.settle();
        ASSERT_TRUE(sceneStack().getPopupByName("ClanSearchPopup"));
    }

    static ClanSearchPopup& search() { return popup<ClanSearchPopup>(); }

    /// The player has applied to clan 4 and opens the search, which shows the application's row.
    void openSearchWithTheApplicationOut()
    {
        applyTo(4);
        refreshPlayer();
        openSearch();
        dismissInvitation();
    }

    /// Answers the invitation that a player without a clan gets, with "join".
    void dismissInvitation()
    {
        game.waitForPopup("JoinClanPopup");
        game.tap("btn_set_2.btn_2");
        game.waitForPopup("ClanSearchPopup");
    }

    /// Types into the search row's entry; Enter searches.
    void typeKeywords(const std::string& text)
    {
        game.tap(*search().getSearchTextBox());
        game.type(text);
        game.settle();
    }

    /// Taps the pending row's cross once the server no longer knows the application: the refused cancel reloads the
    /// player, who has none, and the search comes back without the row.
    void cancelAnApplicationGoneAlready()
    {
        server.setAccount(R"({"pending_clan_id": 0})");
        game.tap("clan_profile_alert.btn_1");
        game.settle();
        dismissInvitation();
    }

    /// The rows of the list, starting from the results.
    int resultRows() const { return static_cast<int>(search().getRowClanIds().size()); }
};

TEST_F(ClanSearchJourney, TheBottomBarOpensTheSearchWithTheInvitationAndAWordFindsItsHouses)
{
    launch();
    game.tap("nav_2.btn");
    game.waitForPopup("JoinClanPopup");
    ASSERT_EQ(clanCalls("search").size(), 1u);
    const auto first = clanCalls("search")[0];
    EXPECT_EQ(first["keywords"], "");
    EXPECT_EQ(first["page"], "1");
    EXPECT_EQ(first["initialSearch"], "false");
    EXPECT_TRUE(game.showsText("JOIN A FASHION HOUSE"));

    dismissInvitation();
    EXPECT_EQ(resultRows(), 10);
    EXPECT_TRUE(game.isShown("footer.btn_set_1.btn")) << "a player without a clan may create one";
    game.screenshot("ClanSearchPopupResults");

    typeKeywords("atelier\n");
    EXPECT_EQ(clanCalls("search").back()["keywords"], "atelier");
    EXPECT_EQ(resultRows(), 3);

    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    EXPECT_EQ(clanCalls("search").back()["keywords"], "atelier") << "the entry keeps the words";
}

TEST_F(ClanSearchJourney, NonsenseShowsTheEmptyRowOnceAndAFailedSearchKeepsTheList)
{
    launch();
    openSearch(engine::make<ClanSearchSceneData>());
    dismissInvitation();
    typeKeywords("qqqq\n");
    EXPECT_TRUE(game.showsText("No fashion house goes by that name"));
    EXPECT_EQ(resultRows(), 0);
    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    EXPECT_EQ(search().getScrollView()->getCellCount(), 2) << "the search row and one empty row";
    game.screenshot("ClanSearchPopupNoResults");

    typeKeywords("\b\b\b\b\n");
    ASSERT_EQ(resultRows(), 10);
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    EXPECT_EQ(resultRows(), 10) << "the list stays as it was";
    EXPECT_TRUE(game.find<PlacableButton>("ClanSearchPopup.clan_search.btn")->isEnabled());
}

TEST_F(ClanSearchJourney, PagesFollowTheRepliesAndAFailedPageIsAskedForAgain)
{
    launch();
    openSearch();
    dismissInvitation();

    game.holdReply("Clan");
    search().loadData();
    search().loadData();
    game.step(3);
    game.releaseReplies();
    game.settle();
    const auto pages = clanCalls("search");
    ASSERT_EQ(pages.size(), 2u) << "the second scroll to the end waits for the first";
    EXPECT_EQ(pages[1]["page"], "2");
    EXPECT_EQ(resultRows(), 20);

    server.reply("Clan", R"({"page": 7, "clanIds": [], "leaderUserProfileIds": {}, "userProfileIds": {}})");
    search().loadData();
    game.settle();
    EXPECT_FALSE(game.showsText("No fashion house goes by that name")) << "an empty later page adds nothing";
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1}})");
    search().loadData();
    game.settle();
    search().loadData();
    game.settle();
    EXPECT_EQ(clanCalls("search").back()["page"], "8") << "the failed page 8 is asked for again";

    server.reply("Clan", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    EXPECT_EQ(clanCalls("search").back()["page"], "1");
    EXPECT_EQ(resultRows(), 20) << "a failed search keeps the list";
    search().loadData();
    game.settle();
    EXPECT_EQ(clanCalls("search").back()["page"], "9") << "and the list goes on after its last page";
}

TEST_F(ClanSearchJourney, AReplyNamingAClanWithoutItsLeaderOrMembersBuildsTheRest)
{
    launch();
    openSearch();
    dismissInvitation();
    server.reply("Clan", R"({"page": 1, "clanIds": [2, 99, 3, 98],
                             "leaderUserProfileIds": {"2": 101, "3": 106, "98": 7},
                             "userProfileIds": {"2": [101, 102], "3": [106], "99": [1]}})");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    const std::map<int, std::int64_t> expected{{1, 2}, {2, 3}};
    EXPECT_EQ(search().getRowClanIds(), expected);
}

TEST_F(ClanSearchJourney, ThePendingRowTakesBackTheApplicationOnceTheSearchHasAnswered)
{
    launch();
    openSearchWithTheApplicationOut();

    EXPECT_TRUE(game.isShown("clan_profile_alert.btn_1"));
    const auto* first = dynamic_cast<PlacableLayout*>(search().getScrollView()->getCellAtIndex(0)->getCellData());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layoutName, "clan_profile_alert") << "the pending row comes first";
    game.screenshot("ClanSearchPopupPending");
    game.holdReply("Clan");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.step(2);
    game.tap("clan_profile_alert.btn_1");
    game.step(3);
    EXPECT_TRUE(clanCalls("cancel").empty()) << "the cancel waits for the search";
    game.releaseReplies();
    game.settle();
    ASSERT_EQ(clanCalls("cancel").size(), 1u);
    EXPECT_EQ(clanCalls("cancel")[0]["clan_id"], "4");
    dismissInvitation(); // the rebuilt search invites the player, who has no application now
    EXPECT_FALSE(game.isShown("clan_profile_alert")) << "the popup comes back without the row";
}

TEST_F(ClanSearchJourney, AFailedCancelGivesTheRowTheListAndTheFooterBack)
{
    launch();
    openSearchWithTheApplicationOut();
    server.reply("Clan", R"({"ResponseMetadata": {"status": 1, "message": "Try later."}})");
    game.tap("clan_profile_alert.btn_1");
    game.settle();
    EXPECT_TRUE(game.find<PlacableButton>("clan_profile_alert.btn_1")->isEnabled());
    EXPECT_TRUE(game.isShown("footer.btn_set_1.btn"));
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_set_1.btn")->isEnabled());

    cancelAnApplicationGoneAlready();
    EXPECT_FALSE(game.isShown("clan_profile_alert"));
}

/// The player reloaded after a refused cancel may close the search before the reply comes: the reply then leaves the
/// popup on top alone, which is another's.
TEST_F(ClanSearchJourney, ThePlayerReloadedAfterTheSearchHasClosedReloadsNoOtherPopup)
{
    launch();
    openSearchWithTheApplicationOut();
    server.setAccount(R"({"pending_clan_id": 0})");
    game.holdReply("GetUserData");
    game.tap("clan_profile_alert.btn_1");
    game.waitUntil([this] { return !server.calls("GetUserData").empty(); }, "the player's reload");
    game.back();
    game.waitForNoPopup();
    showConfirmation({.body = "Another popup", .yesLabel = "OK"});
    game.waitForPopup("ConfirmationPopup");
    const engine::Ref<PopupScene> other = sceneStack().currentPopup;

    game.releaseReplies();
    game.settle();
    EXPECT_EQ(sceneStack().currentPopup.get(), other.get()) << "the other popup, not built again";
}

/// The player asks to take the application back to create a house, then answers the question's no, and closes the
/// search with its cross while the cancel is out; the reply comes while the search slides away. The application is
/// taken back all the same, but the search, closed already, starts no house over the clan page.
TEST_F(ClanSearchJourney, ACancelToCreateAnsweredAfterTheSearchClosedStartsNoHouse)
{
    launch(R"({"closet_level": 4})");
    openSearchWithTheApplicationOut();
    const engine::Ref<ClanSearchPopup> closed = &search();
    game.holdReply("Clan");
    game.tap("footer.btn_set_1.btn");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("yes");
    game.waitUntil([&] { return clanCalls("cancel").size() == 1; }, "the cancel");
    game.tapText("no");
    game.waitForPopup("ClanSearchPopup");
    game.tap("ClanSearchPopup.btn_close");
    game.releaseReplies();
    ASSERT_TRUE(closed->isRunning()) << "the search slides away";
    game.settle();
    EXPECT_FALSE(closed->getRequestRunning()) << "the reply came too late to tell";
    EXPECT_EQ(sceneStack().getPopupCount(), 0) << game.popupName();
    EXPECT_FALSE(sceneStack().currentPopup);
}

/// The player takes an application back and closes the search with its cross while the cancel is out; a link opens its
/// own popup as the search slides away, and the reply comes then. It takes the application back, but rebuilds nothing:
/// the popup on top, which it rebuilt, is the link's.
TEST_F(ClanSearchJourney, ACancelAnsweredAfterTheSearchClosedRebuildsNoOtherPopup)
{
    launch();
    openSearchWithTheApplicationOut();
    const engine::Ref<ClanSearchPopup> closed = &search();
    game.holdReply("Clan");
    game.tap("clan_profile_alert.btn_1");
    game.waitUntil([&] { return clanCalls("cancel").size() == 1; }, "the cancel");
    game.tap("ClanSearchPopup.btn_close");
    showConfirmation({.body = "Another popup", .yesLabel = "OK"});
    const engine::Ref<PopupScene> other = sceneStack().currentPopup;
    ASSERT_NE(other.get(), closed.get());
    game.releaseReplies();
    ASSERT_TRUE(closed->isRunning()) << "the search slides away";
    game.settle();
    EXPECT_FALSE(closed->getRequestRunning()) << "the reply came too late to tell";
    EXPECT_EQ(sceneStack().currentPopup.get(), other.get()) << "the other popup, not built again";
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
}

TEST_F(ClanSearchJourney, CreatingNeedsTheLevelAndTakingBackAnApplication)
{
    launch(R"({"closet_level": 3})");
    openSearch();
    dismissInvitation();
    game.tap("footer.btn_set_1.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Reach closet level 4"));
    game.screenshot("ClanSearchPopupLevelBarrier");
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForPopup("ClanSearchPopup");

    server.setAccount(R"({"closet_level": 4})");
    applyTo(4);
    refreshPlayer();
    sceneStack().reloadPopup({}, false);
    dismissInvitation();
    game.tap("footer.btn_set_1.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Take that request back"));
    game.tapText("yes");
    game.settle();
    ASSERT_EQ(clanCalls("cancel").size(), 1u) << "the application goes before the creating starts";
}

TEST_F(ClanSearchJourney, BackDuringARequestClosesOnlyOnceTheReplyHasCome)
{
    launch();
    goToClanSearch(engine::make<ClanSearchSceneData>());
    dismissInvitation();
    game.holdReply("Clan");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.step(2);
    search().onBackBtnPressed(nullptr);
    game.step(5);
    EXPECT_EQ(game.popupName(), "ClanSearchPopup");
    game.releaseReplies();
    game.waitForNoPopup();
}

/// The return from the background drops a search on its way: the popup ends it as a failed search, with its list, its
/// search button, its scrolling and its back button, where it would keep only its close button and the back key.
TEST_F(ClanSearchJourney, ASearchThatTheBackgroundDroppedEndsAsAFailedOne)
{
    launch();
    openSearch();
    dismissInvitation();
    game.holdReply("Clan");
    game.tap("ClanSearchPopup.clan_search.btn");
    game.step(2);
    ASSERT_FALSE(game.find<PlacableButton>("ClanSearchPopup.clan_search.btn")->isEnabled());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(game.find<PlacableButton>("ClanSearchPopup.clan_search.btn")->isEnabled());
    EXPECT_TRUE(search().getScrollView()->scrollEnabled);
    EXPECT_EQ(resultRows(), 10) << "the list stays";
    game.tap("ClanSearchPopup.clan_search.btn");
    game.settle();
    EXPECT_EQ(clanCalls("search").size(), 3u) << "the search button searches again";
    search().onBackBtnPressed(nullptr);
    game.waitForNoPopup();
}

/// A cancel on its way that the return drops ends as a refused one: the row's cross, the list and the footer come back,
/// and the next cancel finds the application gone and reloads the player.
TEST_F(ClanSearchJourney, ACancelThatTheBackgroundDroppedGivesTheRowItsCrossBack)
{
    launch();
    openSearchWithTheApplicationOut();
    game.holdReply("Clan");
    game.tap("clan_profile_alert.btn_1");
    game.step(3);
    ASSERT_FALSE(game.find<PlacableButton>("clan_profile_alert.btn_1")->isEnabled());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(clanCalls("cancel").size(), 1u) << "a cancel is not sent again";
    EXPECT_TRUE(game.find<PlacableButton>("clan_profile_alert.btn_1")->isEnabled());
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_set_1.btn")->isEnabled());

    cancelAnApplicationGoneAlready();
    EXPECT_FALSE(game.isShown("clan_profile_alert"));
}

/// A server notice on another call drops the search or the cancel on its way, and no return follows: each ends as the
/// return ends it, where the popup kept only its close button and the back key for good.
TEST_F(ClanSearchJourney, ARequestThatANoticeOnAnotherCallDroppedEndsAsAFailedOne)
{
    launch();
    openSearchWithTheApplicationOut();

    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("ClanSearchPopup.clan_search.btn"); });
    EXPECT_EQ(clanCalls("search").size(), 2u);
    EXPECT_TRUE(game.find<PlacableButton>("ClanSearchPopup.clan_search.btn")->isEnabled());
    EXPECT_TRUE(search().getScrollView()->scrollEnabled);
    EXPECT_FALSE(search().getRequestRunning());

    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("clan_profile_alert.btn_1"); });
    EXPECT_EQ(clanCalls("cancel").size(), 1u);
    EXPECT_TRUE(game.find<PlacableButton>("clan_profile_alert.btn_1")->isEnabled());
    EXPECT_TRUE(game.find<PlacableButton>("footer.btn_set_1.btn")->isEnabled());
    search().onBackBtnPressed(nullptr);
    game.waitForNoPopup();
}

TEST_F(ClanSearchJourney, MembersAndTheSuppressedOrUpsoldSearchesAreNotInvited)
{
    launch();
    auto suppressed = engine::make<ClanSearchSceneData>();
    suppressed->setSuppressJoinPopup(true);
    openSearch(suppressed);
    game.waitForPopup("ClanSearchPopup");
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    auto upsold = engine::make<ClanSearchSceneData>();
    upsold->setFromUpsellPopup(true);
    openSearch(upsold);
    game.waitForPopup("ClanSearchPopup");
    sceneStack().reloadPopup({}, false);
    game.waitForPopup("ClanSearchPopup");
    EXPECT_TRUE(popup<ClanSearchPopup>().sceneDataAs<ClanSearchSceneData>()->getFromUpsellPopup())
        << "a reload keeps the flags";
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    joinAs(2, "member");
    refreshPlayer();
    openSearch();
    game.waitForPopup("ClanSearchPopup");
    EXPECT_FALSE(game.isShown("footer")) << "a member creates no clan";
    game.screenshot("ClanSearchPopupMember");
}

TEST_F(ClanSearchJourney, TheInvitationComesOnceAndReadsTheClanArticleWhenThereIsOne)
{
    server.setGameData(R"({"fashion_house_story_id": 0})");
    launch();
    openSearch();
    game.waitForPopup("JoinClanPopup");
    JoinClanPopup::createAndShow();
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 2) << "no second invitation over the first";

    game.tap("btn_set_2.btn_1");
    game.settle();
    EXPECT_EQ(game.popupName(), "JoinClanPopup") << "without an article, read more does nothing";
    EXPECT_TRUE(game.find<PlacableButton>("btn_set_2.btn_1")->isEnabled());
}

/// A popup that replaced the invitation takes it away; closing that popup creates the invitation anew from the same
/// data, whose buttons then answer for the new one and not for the one that is gone.
TEST_F(ClanSearchJourney, AnInvitationCreatedAnewFromItsDataAnswersItsOwnButtons)
{
    server.setGameData(R"({"fashion_house_story_id": 0})");
    launch();
    openSearch();
    game.waitForPopup("JoinClanPopup");
    showConfirmation({.title = "A word", .body = "Before the houses.", .yesLabel = "OK"}, kReplacePrevious);
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForPopup("JoinClanPopup");

    game.tap("btn_set_2.btn_1");
    game.settle();
    EXPECT_EQ(game.popupName(), "JoinClanPopup") << "without an article, read more does nothing";
    EXPECT_TRUE(game.find<PlacableButton>("btn_set_2.btn_1")->isEnabled());
    dismissInvitation();
    EXPECT_EQ(sceneStack().getPopupCount(), 1) << "join closed the invitation and nothing else";
}

} // namespace
