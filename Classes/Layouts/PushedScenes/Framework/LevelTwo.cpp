/*
 * Sets up a scene one step below the tabs: it builds the tab bar, copies the scene data into its
 * own fields, hides the layout parts it has no use for and takes over the top bar with the back
 * button shown. onExit gives the top bar up again and drops the tab bar.
 */
#include "Layouts/PushedScenes/Framework/LevelTwo.h"

#include "Layouts/Framework/FrameworkHost.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(LevelTwo);

namespace {

constexpr int kPulloutZOrder = 100;

} // namespace

LevelTwo::LevelTwo()
{
    layoutName = "level_1";
}

LevelTwo::LevelTwo(const StoryDataObject& shownStory) : story(shownStory)
{
    layoutName = "shop";
}

LevelTwo::~LevelTwo() = default;

void LevelTwo::onEnter()
{
    parseIfEmpty();
    PushedSceneBase::onEnter();
    setupTabBar();
    // Replaces the story given to the constructor; without data of this type that story and the
    // default fields stay. setupTabBar has already run, so an override cannot read these values
    // there.
    if (const auto* data = sceneDataAs<LevelTwoData>()) {
        story = data->story;
        currentTab = data->currentTab;
        eventPageFlag = data->eventPageFlag;
        eventId = data->eventId;
    }

    hideUnusedParts();
    if (engine::Node* dim = findOptional("dim"))
        dim->setScaleY(2);
    FrameworkHudHost::current().setCurrentLevelOne(this);
    FrameworkHudHost::current().showBackBtn(true);
    if (PlacableScrollView* list = getScrollView())
        list->showSpinningWheel();
}

void LevelTwo::hideUnusedParts()
{
    if (engine::Node* pullout = findOptional("pullout")) {
        pullout->setLocalZOrder(kPulloutZOrder);
        PlacableContainer::disableTouchofChildren(pullout, false); // Hidden buttons would still take taps.
        setVisibleAndEnabled("pullout", false);
    }
    if (hasPlacedElement("header.btn_action"))
        setVisibleAndEnabled("header.btn_action", false);
    for (const char* path : {"scroller", "refresh", "footer", "footer.judge", "footer.event"}) {
        if (engine::Node* part = findOptional(path))
            part->setVisible(false);
    }
}

void LevelTwo::onExit()
{
    FrameworkHudHost::current().setCurrentLevelOne(nullptr);
    if (tabBar)
        tabBar->setisExiting(true);
    PushedSceneBase::onExit();
    if (tabBar) {
        tabBar->removeFromParent();
        tabBar = nullptr;
    }
}

void LevelTwo::selectTab(int index)
{
    if (tabBar)
        tabBar->setButtonToggled(index, true);
    // Tapping the second tab passes 1 and stores 2, the value of LevelTwoData::kEventTab.
    currentTab = index + 1;
}

} // namespace velloquin
