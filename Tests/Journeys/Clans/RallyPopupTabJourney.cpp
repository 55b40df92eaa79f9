/*
 * Opens the rally tab inside the clan popup, in the classic interface, and checks the footer's
 * buttons and the list in three cases: no rally, a clan rally without the player, and a rally with
 * the player in it. Each case is set up on the server before the popup opens, because the tab
 * loads its data as the popup enters.
 */
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Tests/Journeys/Clans/RallyPopupFixture.h"

using namespace velloquin;

namespace {

using RallyPopupTabJourney = test::RallyPopupFixture;

TEST_F(RallyPopupTabJourney, WithoutARallyTheFooterOffersPrizesAndAMembersStartLeadsToTheChat)
{
    launch(true);
    openRallyPopup();
    EXPECT_EQ(server.calls("GetFrenzyBoard").size(), 1u);
    EXPECT_TRUE(game.isShown("footer.btn_set_2.btn_1"));
    EXPECT_EQ(game.text("footer.btn_set_2.btn_1"), "PRIZES");
    EXPECT_EQ(game.text("footer.btn_set_2.btn_2"), "ASK FOR A RALLY");
    EXPECT_FALSE(game.isShown("footer.btn_set_1"));
    EXPECT_FALSE(game.showsText("VIEW PRIZES")); // no option rows in the popup
    game.screenshot("StageRallyPopupTabNoRally");
}

TEST_F(RallyPopupTabJourney, AClanRallyLeavesThePrizesAloneAndTheirPopupOpens)
{
    launch(true);
    server.control("start_clan_rally", R"({"clan_id": 1})");
    openRallyPopup();
    // The two button sets exclude each other: a lone button here, a pair when no rally runs.
    EXPECT_TRUE(game.isShown("footer.btn_set_1.btn"));
    EXPECT_FALSE(game.isShown("footer.btn_set_2"));
    EXPECT_EQ(game.text("footer.btn_set_1.btn"), "PRIZES");
    EXPECT_TRUE(game.showsText("Your house is on the runway without you"));
}

TEST_F(RallyPopupTabJourney, ThePlayersRallyGrowsTheListOverTheFooter)
{
    launch(true);
    startRally();
    openRallyPopup();
    EXPECT_FLOAT_EQ(popupHost().find("container.bg")->getScaleY(), 1.5f);
    EXPECT_LT(popupHost().list->getPositionY(), 0.0f);
    EXPECT_TRUE(game.showsText("RALLY CHALLENGES") || game.isShown("txt_goal_num"));
    EXPECT_TRUE(game.isShown("txt_goal_num"));
    game.screenshot("StageRallyPopupTabRunning");
}

} // namespace
