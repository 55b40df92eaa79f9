// The tour of the rally tab for a member who sits out her house's rally: a tip on the participation switch turns it
// on, and the tour is not named again.
#include "Engine/Input/EventDispatcher.h"
#include "Tests/Journeys/Clans/RallyFixture.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class RallyTourJourney : public test::RallyFixture {
protected:
    /// The player is on the rally's board but has switched herself off; her account asks for the tour, which the
    /// server names under test control only then.
    void sitOutRunningRally()
    {
        startRally();
        server.control("set_rally", R"({"clan_id": 1, "frenzy_users": [3, 4]})");
        server.setAccount(R"({"instruction_set_ids": [906]})");
    }

    /// The rally tab of the house's own scene, whose controller the tour's switch acts on.
    void openHouseRallyTab()
    {
        game.tap("nav_2.btn");
        game.waitForScene("ClanScene");
        game.tap("tabs_3.btn_2");
        game.settle();
    }

    static bool tourRuns() { return GuidedFlowManager::singleton()->getGuidedFlow("rally_join") != nullptr; }
    bool takesPart() const
    {
        const auto state = server.control("rally_state", R"({"clan_id": 1})");
        for (const auto& member : state["clan"]["frenzy_users"].elements()) {
            if (member.GetInt64() == HudTopLayout::getCachedUserID())
                return true;
        }
        return false;
    }
};

TEST_F(RallyTourJourney, TheTipOnTheSwitchTurnsItOnAndTheTourEnds)
{
    launch();
    sitOutRunningRally();
    openHouseRallyTab();
    game.waitForPopup("GenericTipPopup");
    game.screenshot("GenericTipPopup.rally");
    EXPECT_FALSE(takesPart());

    game.tapText("COUNT ME IN");
    game.waitUntil([] { return !tourRuns(); }, "the tour to end");
    game.settle();
    EXPECT_TRUE(takesPart());
    EXPECT_TRUE(game.showsText(localized("frenzy_participation_on")));
    const auto finished = server.calls("UpdateTacticalTutorial");
    ASSERT_THAT(finished, SizeIs(1));
    EXPECT_EQ(finished[0]["instruction_set_id"], "906");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());

    // The tab again, switched on: no tour.
    game.tap("tabs_3.btn_1");
    game.settle();
    game.tap("tabs_3.btn_2");
    game.settle();
    EXPECT_FALSE(tourRuns());
    EXPECT_NE(game.popupName(), "GenericTipPopup");
}

TEST_F(RallyTourJourney, NotNowLeavesTheSwitchOffAndTheTourForTheNextLookAtTheTab)
{
    launch();
    sitOutRunningRally();
    openHouseRallyTab();
    game.waitForPopup("GenericTipPopup");
    game.tapText("NOT NOW");
    game.waitUntil([] { return !tourRuns(); }, "the tour to end");
    game.settle();
    EXPECT_FALSE(takesPart());
    EXPECT_THAT(server.calls("FrenzyParticipate"), IsEmpty());
    EXPECT_THAT(server.calls("UpdateTacticalTutorial"), IsEmpty());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());

    game.tap("tabs_3.btn_1");
    game.settle();
    game.tap("tabs_3.btn_2");
    game.waitForPopup("GenericTipPopup");
    EXPECT_TRUE(tourRuns());
}

TEST_F(RallyTourJourney, AMemberWhoTakesPartIsNotToured)
{
    launch();
    startRally();
    server.setAccount(R"({"instruction_set_ids": [906]})");
    openHouseRallyTab();
    game.scrollTo("[=" + localized("frenzy_participation_on") + "]");
    EXPECT_FALSE(tourRuns());
    EXPECT_NE(game.popupName(), "GenericTipPopup");
}

} // namespace
} // namespace velloquin
