#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfilePopup.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Tests/Journeys/Profiles/ProfileFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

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

/// Choosing a group of another player's likes scrolls it into view, and the rows that the scroll brings, the next
/// group's among them, must not move the mark away from the group chosen.
TEST_F(TabletProfileJourney, AChosenGroupOfAnotherPlayersLikesStaysMarkedAfterItsScroll)
{
    constexpr std::int32_t kImani = 2;
    launch(true);
    cacheProfile(kImani);
    openProfilePopupOf(kImani);
    game.waitForPopup("ModalProfilePopup");
    game.tap("content.[#0].btn_4");
    game.settle();
    ASSERT_TRUE(sceneStack().currentPopup->getScrollView()->isRowFull()) << "the rows are built as they come into view";

    game.tap("btn_sub_2");
    game.settle();
    const ProfileLayout* page = sceneStack().currentPopupAs<ModalProfilePopup>()->getProfileLayout();
    EXPECT_EQ(page->getCurrentLikesGroup(), ProfileLayout::kLikedLooksHeader);
    EXPECT_FALSE(game.find<PlacableButton>("btn_sub_2")->isEnabled()) << "the looks are marked";
    EXPECT_TRUE(game.find<PlacableButton>("btn_sub_3")->isEnabled()) << "the brands are not";
    game.screenshot("ModalProfilePopupOther.liked_looks");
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
