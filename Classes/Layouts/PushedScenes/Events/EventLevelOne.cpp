/*
 * Shows the events screen, whose two tabs fill one list through a controller each,
 * EventsController or JetSetController. A tab action drops the old controller, then builds and
 * initializes the next; selectedTab_ and controller_ together tell whether a tab is already
 * loaded. onEnter takes the first tab from the scene data, and onExit drops the controller, so
 * that entering again loads afresh. Requests, preservation and the return to the foreground are
 * passed on to the current controller.
 */
#include "Layouts/PushedScenes/Events/EventLevelOne.h"

#include "Controllers/Events/EventsController.h"
#include "Controllers/Events/JetSetController.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"

namespace velloquin {

REGISTER_SCENE(EventLevelOne);

namespace {

/// The highest tab that scene data may name; any other opens the feed.
constexpr int kHighestTab = 3;
/// Two popups on the stack keep the tabs from switching.
constexpr int kBlockingPopups = 2;

} // namespace

EventLevelOne::EventLevelOne()
{
    titleKey = localized("enter_events");
    setKeypadEnabled(true);
}

void EventLevelOne::onEnter()
{
    hud().updateHUDItems();
    if (const auto* data = sceneDataAs<LevelOneData>())
        selectedTab_ = data->filterMode > kHighestTab ? kEventsTab : data->filterMode;
    // The tab is settled before this and before setupTabBar, which toggles the button of
    // selectedTab_. A filterMode of 4 or more has become kEventsTab by now.
    LevelOne::onEnter();
    hud().enableCashTicketDiamondsAfterNuf();
    if (PlacableScrollView* list = getScrollView())
        list->showSpinningWheel();
    scheduleUpdate();
    hud().setAlert(kMenuEvents, false);
    setupTabBar();
    // Although selectedTab_ already names the tab, the action still loads it, because controller_
    // is null at this point.
    if (selectedTab_ == kEventsTab)
        tabActionOne();
    else
        tabActionTwo();
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("EventLevelOne"));
}

void EventLevelOne::update(float dt)
{
    LevelOne::update(dt);
}

void EventLevelOne::onExit()
{
    // The controller was built with a pointer to this scene, so it is released before the scene
    // itself is taken down.
    controller_ = nullptr;
    engine::scheduler().unscheduleAllForTarget(this);
    unscheduleUpdate();
    LevelOne::onExit();
}

void EventLevelOne::setupTabBar()
{
    // A bar left from an earlier entry is removed first, or two would lie over the list.
    if (tabBar) {
        tabBar->setisExiting(true);
        tabBar->removeFromParent(true);
    }
    tabBar = engine::make<TabbedLayout>(2);
    tabBar->setButtonLabel(kEventsTab, localized("limited_time_events"), Fit::Shrink);
    tabBar->setButtonCallback(kEventsTab, {this, &EventLevelOne::tabActionOne});
    tabBar->setButtonLabel(kTourTab, localized("current_tour_tier_text"), Fit::Shrink);
    tabBar->setButtonCallback(kTourTab, {this, &EventLevelOne::tabActionTwo});
    tabBar->setDoesSwallowTouchAt(kEventsTab);
    tabBar->setDoesSwallowTouchAt(kTourTab);
    tabBar->setButtonToggled(selectedTab_, true);
    placeTabBarAboveList(0);
}

void EventLevelOne::selectTab()
{
    if (!tabBar)
        return;
    // Both buttons are switched off before the selected one goes on, so no earlier choice stays
    // lit.
    tabBar->setButtonToggled(kTourTab, false);
    tabBar->setButtonToggled(kEventsTab, false);
    tabBar->setButtonToggled(selectedTab_, true);
}

void EventLevelOne::tabActionOne(Node* sender)
{
    if (sceneStack().getPopupCount() >= kBlockingPopups)
        return;
    LevelOne::tabActionOne(sender);
    // The same tab is loaded again only when its controller is gone, so repeated taps do not
    // restart the feed.
    if (selectedTab_ == kEventsTab && controller_)
        return;
    PlacableScrollView* list = getScrollView();
    if (list) {
        list->disableTouchofChildren(false);
        list->showSpinningWheel();
    }
    selectedTab_ = kEventsTab;
    // Clearing the member first lets go of the old controller before the new one is built for the
    // same list.
    controller_ = nullptr;
    auto* data = sceneDataAs<LevelOneData>();
    auto feed = engine::make<EventsController>(this, data, FastDelegate1<Node*>());
    feed->setEnableSeriesModule(data ? data->getEnableSeriesModule() : false);
    // Stored before initialize, so that anything the scene passes on during that call already
    // reaches the new feed.
    controller_ = feed;
    feed->initialize();
}

void EventLevelOne::tabActionTwo(Node* sender)
{
    if (sceneStack().getPopupCount() >= kBlockingPopups)
        return;
    PlacableScrollView* list = getScrollView();
    // While the list has a refresh pending, the tab does not change. A tap on the tour tab when it
    // is already selected still gets the base class's action.
    if (list && list->isRefreshRequested()) {
        if (selectedTab_ == kTourTab)
            LevelOne::tabActionTwo(sender);
        return;
    }
    LevelOne::tabActionTwo(sender);
    if (selectedTab_ == kTourTab && controller_)
        return;
    if (list) {
        list->disableTouchofChildren(false);
        list->showSpinningWheel();
    }
    selectedTab_ = kTourTab;
    controller_ = nullptr;
    auto tour = engine::make<JetSetController>(this, sceneDataAs<LevelOneData>());
    controller_ = tour;
    tour->initialize();
}

void EventLevelOne::tabActionThree(Node* sender)
{
    if (selectedTab_ == kThirdTab)
        return;
    if (PlacableScrollView* list = getScrollView())
        list->showSpinningWheel();
    // No controller is made for this tab; after the selection changes, the base class does the
    // rest.
    selectedTab_ = kThirdTab;
    LevelOne::tabActionThree(sender);
}

void EventLevelOne::runRequests()
{
    LevelOne::runRequests();
    if (controller_)
        controller_->runRequests();
}

void EventLevelOne::onApplicationWillEnterForeground()
{
    if (controller_)
        controller_->onApplicationWillEnterForeground();
}

void EventLevelOne::prepareSceneForPreservation()
{
    // The controller prepares before the base class does.
    if (controller_)
        controller_->prepareSceneForPreservation();
    LevelOne::prepareSceneForPreservation();
}

void EventLevelOne::readySceneFromPreservation()
{
    LevelOne::readySceneFromPreservation();
    // The bar is toggled anew from selectedTab_, which kept its value while the scene was set
    // aside.
    selectTab();
}

void EventLevelOne::clearEventAlert(bool keep)
{
    // The cast gives null for the tour's controller and for no controller at all, so in those
    // cases only the base class acts.
    if (auto* feed = dynamic_cast<EventsController*>(controller_.get()))
        feed->clearEventAlert(keep);
    LevelOne::clearEventAlert(keep);
}

void EventLevelOne::closeAlert()
{
    if (auto* feed = dynamic_cast<EventsController*>(controller_.get()))
        feed->closeAlert();
    LevelOne::closeAlert();
}

void EventLevelOne::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
