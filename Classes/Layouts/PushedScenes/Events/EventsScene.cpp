#include "Layouts/PushedScenes/Events/EventsScene.h"

#include "Controllers/Events/EventsController.h"
#include "Controllers/Events/JetSetController.h"
#include "Controllers/Events/VoteController.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(EventsScene);

namespace {

constexpr int kTabBarZOrder = 1000;
/// The guided tour's screen number of the hub.
constexpr int kTourScreen = 2048;
/// Events to enter before voting opens, when the tracker is missing.
constexpr int kDefaultEventsToUnlockVoting = 5;
// The bottom bar's alerts that mark the tabs.
constexpr int kEventsTabAlert = 10;
constexpr int kVotingTabAlert = 9;

struct TabLocks {
    bool tour = false;
    bool voting = false;
};

TabLocks readTabLocks()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(UIHost::current().cachedUserId());
    if (!tracker)
        return {};
    return {tracker->lockedFeatures.tour, tracker->lockedFeatures.voting};
}

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

} // namespace

EventsScene::EventsScene()
{
    setKeypadEnabled(true);
    // A title other than the closet's hides the header's action button.
    titleKey = localized("enter_events");
}

EventsScene::~EventsScene()
{
    if (selectedEventId_ > 0) {
        returnToEventId = selectedEventId_;
        selectedEventId_ = -1;
    }
}

void EventsScene::onEnter()
{
    parseIfEmpty();
    LevelOne::onEnter();
    setupTabBar();

    if (auto* data = sceneDataAs<LevelOneData>()) {
        switch (data->filterMode) {
        case kTourTab:
            tabActionTwo();
            break;
        case kVotingTab:
            tabActionThree();
            break;
        case kEventsTab:
            enteredOnEventsTab_ = true;
            tabActionOne();
            break;
        default:
            break; // No tab opens.
        }
        if (data->getTourPopupEnabled())
            checkForTourPopup(kTourScreen, false);
    }

    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("EventsScene"));
    if (hud().ticketsLow())
        GuidedFlowManager::fireEvent("TICKETS_LOW", std::string("*"));
}

void EventsScene::onExit()
{
    replaceController(nullptr);
    LevelOne::onExit();
}

void EventsScene::replaceController(BaseController* controller)
{
    controller_ = controller;
}

// Forwarded hooks

void EventsScene::runRequests()
{
    LevelOne::runRequests();
    if (controller_)
        controller_->runRequests();
}

void EventsScene::onApplicationWillEnterForeground()
{
    if (controller_)
        controller_->onApplicationWillEnterForeground();
}

void EventsScene::prepareSceneForPreservation()
{
    if (controller_)
        controller_->prepareSceneForPreservation();
    LevelOne::prepareSceneForPreservation();
}

void EventsScene::sceneRegainedFocus()
{
    if (controller_)
        controller_->sceneRegainedFocus();
    LevelOne::sceneRegainedFocus();
}

void EventsScene::readySceneFromPreservation()
{
    if (controller_)
        controller_->readySceneFromPreservation();
    LevelOne::readySceneFromPreservation();
    if (tabBar && currentTab_ >= kEventsTab && currentTab_ <= kVotingTab)
        tabBar->setButtonToggled(currentTab_, true);
}

void EventsScene::clearEventAlert(bool keep)
{
    if (auto* feed = dynamic_cast<EventsController*>(controller_.get()))
        feed->clearEventAlert(keep);
    LevelOne::clearEventAlert(keep);
}

void EventsScene::closeAlert()
{
    if (auto* feed = dynamic_cast<EventsController*>(controller_.get()))
        feed->closeAlert();
    LevelOne::closeAlert();
}

// The tab bar

void EventsScene::setupTabBar()
{
    LevelOne::removeTabBar();
    const TabLocks locks = readTabLocks();
    tabBar = engine::make<TabbedLayout>("tabs_3", 3, "btn_", "txt_alert_", "active_");

    tabBar->setButtonLabel(kEventsTab, upper("limited_time_events"), Fit::Shrink);
    tabBar->setButtonCallback(kEventsTab, {this, &EventsScene::tabActionOne});
    tabBar->setDoesSwallowTouchAt(kEventsTab);

    const auto setUpLockable = [this](int tab, const std::string& key, bool locked, void (EventsScene::*open)(Node*),
                                      void (EventsScene::*whenLocked)(Node*)) {
        if (locked) {
            tabBar->setButtonLabel(tab, StringUtil::format("%s %s", HudTopLayout::getFontSymbol("lock"), upper(key)),
                                   Fit::Shrink);
            // The locked tab keeps taking taps, so that its handler can say what opens it: with its touch off, as the
            // tab of a lock was once made, the dialog could never show.
            tabBar->setButtonCallback(tab, {this, whenLocked});
        } else {
            tabBar->setButtonLabel(tab, upper(key), Fit::Shrink);
            tabBar->setButtonCallback(tab, {this, open});
        }
        tabBar->setDoesSwallowTouchAt(tab);
    };
    setUpLockable(kTourTab, "current_tour_tier_text", locks.tour, &EventsScene::tabActionTwo,
                  &EventsScene::tabActionTwoLocked);
    setUpLockable(kVotingTab, "voting", locks.voting, &EventsScene::tabActionThree, &EventsScene::tabActionThreeLocked);

    tabBar->setAlertText(HudTopLayout::getFontSymbol("alert"));
    tabBar->setAlertTextPositions();

    placeTabBarAboveList(kTabBarZOrder);
    // The bar shows no lock until it is on the stage.
    tabBar->setButtonLocked(kTourTab, locks.tour);
    tabBar->setButtonLocked(kVotingTab, locks.voting);
    initializeAlerts();
}

void EventsScene::removeTabBar()
{
    LevelOne::removeTabBar();
}

void EventsScene::initializeAlerts()
{
    const HudBottomLayout* bottomBar = HudBottomLayout::getInstance();
    if (!bottomBar || !tabBar)
        return;
    tabBar->setAlertToggled(kEventsTab, bottomBar->isAlertActive(kEventsTabAlert));
    tabBar->setAlertToggled(kVotingTab, bottomBar->isAlertActive(kVotingTabAlert));
}

void EventsScene::tabActionOne(Node*)
{
    if (currentTab_ == kEventsTab)
        return;
    if (enteredOnEventsTab_)
        enteredOnEventsTab_ = false;
    else
        returnToEventId = -1;

    const bool hadTab = currentTab_ != kNoTab;
    currentTab_ = kEventsTab;
    if (tabBar)
        tabBar->setButtonToggled(kEventsTab, true);
    replaceController(nullptr);
    requestsQueued = false; // The next frame asks the new controller for its data.
    auto* data = sceneDataAs<LevelOneData>();
    if (data)
        data->filterMode = kEventsTab;

    auto feed = engine::make<EventsController>(this, data, FastDelegate1<Node*>(this, &EventsScene::tabActionThree));
    replaceController(feed);
    feed->initialize();
    // The event that a link names is forgotten once the feed has taken it, not before: forgotten first, a rally's
    // card or a reminder of an event opened the hub at its top instead of at the event.
    if (data)
        data->gotoId = -1;
    feed->setPendingGotoId(returnToEventId);
    returnToEventId = -1;
    if (hadTab)
        feed->runRequests();
    setChildVisible("refresh", true);
}

void EventsScene::tabActionTwo(Node*)
{
    if (currentTab_ == kTourTab)
        return;
    currentTab_ = kTourTab;
    if (tabBar)
        tabBar->setButtonToggled(kTourTab, true);
    replaceController(nullptr);
    auto* data = sceneDataAs<LevelOneData>();
    if (data) {
        data->gotoId = -1;
        data->filterMode = kTourTab;
    }
    auto tour = engine::make<JetSetController>(this, data);
    replaceController(tour);
    tour->initialize();
    setChildVisible("refresh", true);
}

void EventsScene::tabActionThree(Node*)
{
    if (currentTab_ == kVotingTab)
        return;
    currentTab_ = kVotingTab;
    if (tabBar)
        tabBar->setButtonToggled(kVotingTab, true);
    replaceController(nullptr);
    auto* data = sceneDataAs<LevelOneData>();
    if (data)
        data->filterMode = kVotingTab;
    auto voting = engine::make<VoteController>(this, data);
    replaceController(voting);
    voting->initialize();
    setChildVisible("refresh", false);
}

void EventsScene::showLockedTab(const std::string& message)
{
    auto data = engine::make<ConfirmationSceneData>();
    data->setText(localized("locked"), message, localized("localization_ok"), "");
    sceneStack().pushPopup("ConfirmationPopup", "popup", data, kReplacePrevious);
}

void EventsScene::tabActionTwoLocked(Node*)
{
    showLockedTab(localized("jetset_locked_messge"));
    keepCurrentTabChosen();
}

void EventsScene::tabActionThreeLocked(Node*)
{
    int needed = kDefaultEventsToUnlockVoting;
    if (const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(UIHost::current().cachedUserId()))
        needed = tracker->getNumEventsNeededToUnlockFeature("voting");
    showLockedTab(localized("voting_locked_messge_fmt", needed));
    keepCurrentTabChosen();
}

// Departure: the locked tab's tap gave the events tab back its look, whichever tab was open. With only the tour locked,
// the voting board then stood under a bar that named the events. The tab that is open keeps its look, which on the
// events tab, where a locked tab is mostly met, is the events tab as before.
void EventsScene::keepCurrentTabChosen()
{
    if (tabBar)
        tabBar->setButtonToggled(currentTab_ >= kEventsTab && currentTab_ <= kVotingTab ? currentTab_ : kEventsTab,
                                 true);
}

void EventsScene::onBackKey(engine::Event* event)
{
    closeMenuOrLeaveGame(event);
}

} // namespace velloquin
