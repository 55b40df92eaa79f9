#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Tests/Journeys/Profiles/ProfileFixture.h"

using namespace velloquin;

namespace {

/// Each profile screen on a tablet, in the interfaces where it exists, for its screenshot.
class TabletProfileJourney : public test::ProfileFixture {
protected:
    void launch(bool classic)
    {
        game.launch({.device = {.profile = test::kTablet}, .account = withCloset(30, classic)});
    }
};

TEST_F(TabletProfileJourney, TheClassicProfileAndItsCloset)
{
    launch(true);
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.tap("content.[#0].btn_2");
    game.settle();
    game.screenshot("ProfileLevelOneCloset");
}

/// The profile tab keeps the list where its layout puts it, where every other classic tab moves its list under the top
/// bar: the layout's place must be that one, or a strip of paper parts the tabs from the bar.
TEST_F(TabletProfileJourney, TheClassicProfilesTabsStandRightUnderTheTopBar)
{
    launch(true);
    SwitchSceneManager::switchScene(SceneType::Profile);
    game.waitForScene("ProfileLevelOne");
    game.settle();
    const engine::Rect bar = HudTopLayout::getInstance()->getWorldBoundingBox();
    const engine::Rect tabs = game.find<engine::Node>("content.[#0]")->getWorldBoundingBox();
    EXPECT_NEAR(tabs.maxY(), bar.minY(), 1);
}

TEST_F(TabletProfileJourney, TheModernProfileAndAList)
{
    launch(false);
    auto data = engine::make<LevelOneData>();
    data->filterMode = 0;
    SwitchSceneManager::switchScene(SceneType::Profile, data);
    game.waitForScene("ProfileScene");
    game.settle();
    game.screenshot("ProfileSceneProfileTab");
    game.tapText("Closet");
    game.waitForPopup("ModalModuleItemPopup");
}

TEST_F(TabletProfileJourney, AnotherPlayersClassicProfile)
{
    launch(true);
    cacheProfile(test::kAva);
    openProfilePopupOf(test::kAva);
    game.waitForPopup("ModalProfilePopup");
    game.screenshot("ModalProfilePopupOther");
}

TEST_F(TabletProfileJourney, AnotherPlayersModernProfile)
{
    launch(false);
    cacheProfile(test::kAva);
    openProfilePopupOf(test::kAva);
    game.waitForPopup("ProfilePopup");
    game.screenshot("ProfilePopupOther");
}

} // namespace
