// The clan screens on a tablet, where the stage shows less of its height.
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Support/Journey.h"

namespace test {
namespace {

using namespace velloquin;

class ClanHouseTabletJourney : public Journey {};

TEST_F(ClanHouseTabletJourney, TheScenePageAndStartSceneFitATablet)
{
    server.setToggle("enable_match_me_user", true);
    game.launch({.device = {.profile = kTablet}, .account = R"({"clan_id": 1, "closet_level": 5})"});
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");
    EXPECT_TRUE(game.isShown("clan_header.btn_2"));

    goToClanPopup(2, kClanAboutTab, false);
    game.waitForPopup("ClanPopup");
    EXPECT_TRUE(game.isShown("footer.btn_set_2"));
    game.tap("btn_close");
    game.waitForNoPopup();

    server.control("clan_act", R"({"act": "kick"})");
    sceneStack().currentSceneAs<LevelOne>()->runRequests();
    game.settle();
    sceneStack().currentSceneAs<LevelOne>()->runRequests();
    game.waitForScene("ClanStartScene");
}

} // namespace
} // namespace test
