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
    game.advance(0.6); // past the lock that follows a change of tab
    game.tap("tabs_2_v2.btn_2");
    game.settle();
    EXPECT_TRUE(game.isShown("story_section_header"));
    game.screenshot("ClanPopupMembersTablet");
    game.tap("btn_close");
    game.waitForNoPopup();

    server.control("clan_act", R"({"act": "kick"})");
    sceneStack().currentSceneAs<LevelOne>()->runRequests();
    game.settle();
    sceneStack().currentSceneAs<LevelOne>()->runRequests();
    game.waitForScene("ClanStartScene");
}

class ClassicClanHouseTabletJourney : public Journey {
protected:
    ClassicClanHouseTabletJourney() : Journey({.interfaceVersion = 2}) {}
};

TEST_F(ClassicClanHouseTabletJourney, TheClassicPageOfOnesOwnHouseAndItsFormFitATablet)
{
    game.launch({.device = {.profile = kTablet}, .account = R"({"clan_id": 1, "closet_level": 5})"});
    server.control("set_clan", R"({"clan_id": 1, "role": "leader"})");
    // The page reads the player's rank from the clan's data that it finds when it opens.
    goToClanPopup(1, kClanAboutTab, false);
    game.waitForPopup("ClanPopup");
    game.tap("btn_close");
    game.waitForNoPopup();
    goToClanPopup(1, kClanAboutTab, false);
    game.waitForPopup("ClanPopup");
    EXPECT_TRUE(game.isShown("footer.btn_set_3"));
    game.screenshot("ClanPopupOwnClanTablet");

    game.tap("tabs_sub_2.btn_sub_2");
    game.settle();
    EXPECT_TRUE(game.isShown("story_section_header"));
    game.screenshot("ClanPopupMembersSubTabTablet");

    game.advance(0.6); // past the lock that follows a change of tab
    game.tap("tabs_sub_2.btn_sub_1");
    game.settle();
    game.tap("footer.btn_set_3.btn_1");
    game.waitForPopup("ClanCreateEditPopup");
    EXPECT_TRUE(game.isShown("clan_form.invite_btn"));
    game.screenshot("ClanCreateEditPopupTablet");
}

} // namespace
} // namespace test
