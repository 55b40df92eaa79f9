/*
 * Keeps one scroll list and swaps the controller that fills it as the player moves between tabs.
 * onEnter builds the tab bar, copies the alerts onto it and opens the tab that the scene data asks
 * for; later taps come in through the same three tab actions. Each action records its tab in
 * currentTab, has dropController shut down the old page and then makes the new controller, so the
 * scene holds at most one at a time. Reloads, touches and the return to the foreground are passed
 * on to that controller.
 */
#include "Layouts/PushedScenes/Profiles/ProfileScene.h"

#include "Controllers/Inbox/InboxController.h"
#include "Controllers/Profiles/ProfileController.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/BarState.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/TabbedLayout.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ProfileScene);

namespace {

/// Cell 0 is the tab bar, which stays.
constexpr int kFirstTabRow = 1;

// Which tabs the tutorials hold closed. The defaults leave both open.
struct TabLocks {
    bool inbox = false;
    bool profile = false;
};

// A user without a tracker in the models cache gets the defaults, so missing tutorial data closes
// nothing.
TabLocks readTabLocks()
{
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    if (!tracker)
        return {};
    return {tracker->lockedFeatures.inbox, tracker->lockedFeatures.profile};
}

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), StringUtil::getLocale());
}

} // namespace

ProfileScene::ProfileScene()
{
    // The tab scene's own drag is not wanted here: touches reach the rows first, and the inbox's swipes.
    useFixedPriorityListener(-1);
    setTouchBeginCallbk({this, &ProfileScene::touchBegin});
    setTouchMovedCallbk({this, &ProfileScene::touchMovedCB});
    setTouchEndCallbk({this, &ProfileScene::touchEndedCB});
}

ProfileScene::~ProfileScene() = default;

void ProfileScene::onEnter()
{
    parseIfEmpty();
    LevelOne::onEnter();
    setDoesSwallowTouch(false);
    setupTabBar();
    // Needs the bar from the call above: without one, initializeAlerts returns at once and no
    // alert shows.
    initializeAlerts();

    if (const auto* data = sceneDataAs<LevelOneData>()) {
        // filterMode carries a Tab value: 1 opens the inbox, for example, while kNoTab (3) falls
        // through to the default.
        switch (data->filterMode) {
        case kProfileTab:
            tabActionOne();
            break;
        case kInboxTab:
            tabActionTwo();
            break;
        case kActivityTab:
            tabActionThree();
            break;
        default:
            break; // No tab opens until the player taps one.
        }
    }
    checkForTourPopup(UserDataObject::kVisitedProfileUltra);
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("ProfileScene"));
    // The lock on the button stops taps only, and the switch above calls the tab actions directly.
    // A scene opened with filterMode 1 while the inbox is locked would therefore show the inbox,
    // so the profile takes its place here. If the profile is open already, the call returns early.
    if (readTabLocks().inbox)
        tabActionOne();
}

void ProfileScene::onExit()
{
    dropController();
    LevelOne::onExit();
}

void ProfileScene::onApplicationWillEnterForeground()
{
    if (auto* message = sceneStack().getPopupByName("SendMembersInboxMessage"))
        message->onApplicationWillEnterForeground();
    LevelOne::onApplicationWillEnterForeground();
    if (controller)
        controller->onApplicationWillEnterForeground();
}

void ProfileScene::reloadScene()
{
    // Only the page of the open tab reloads. Before a tab has been opened there is no controller,
    // and the call does nothing.
    if (controller)
        controller->reloadScene();
}

void ProfileScene::dropController()
{
    // Must come before the reference is let go below, while there is still a controller whose
    // callbacks can be killed.
    if (controller)
        controller->killCallbacks();
    // The tab's rows stay in the list a moment longer, fading out, and their buttons call into the page that goes here:
    // they take no more touches, not even the rest of the touch that chose another tab.
    if (PlacableScrollView* list = getScrollView()) {
        const auto& cells = list->getCells();
        for (std::size_t row = kFirstTabRow; row < cells.size(); ++row)
            PlacableContainer::disableTouchofChildren(cells[row].get(), false);
    }
    controller = nullptr;
}

// The tab bar

void ProfileScene::setupTabBar()
{
    if (tabBar) {
        removeTabBar();
        return;
    }
    // Read once, so that the labels, the touch settings and the locked state further down agree
    // with each other.
    const TabLocks locks = readTabLocks();
    tabBar = engine::make<TabbedLayout>("tabs_3", 3, "btn_", "txt_alert_", "active_");
    tabBar->parseIfEmpty();

    tabBar->setButtonLabel(kProfileTab, upper("profile"), Fit::Shrink);
    tabBar->setButtonCallback(kProfileTab, {this, &ProfileScene::tabActionOne});
    // A locked tab shows the lock symbol before its name and gets neither a callback nor touches;
    // an open one gets both the plain name and its action. The profile tab is set up without this,
    // since no lock applies to it.
    const auto setUpLockable = [this](int tab, const char* key, bool locked,
                                      void (ProfileScene::*open)(engine::Node*)) {
        if (locked) {
            tabBar->setButtonLabel(tab, StringUtil::format("%s %s", HudTopLayout::getFontSymbol("lock"), upper(key)),
                                   Fit::Shrink);
            tabBar->setButtonTouchEnabled(tab, false);
        } else {
            tabBar->setButtonLabel(tab, upper(key), Fit::Shrink);
            tabBar->setButtonCallback(tab, {this, open});
        }
    };
    // As the tutorials lock them: the profile's lock closes the activity.
    setUpLockable(kInboxTab, "inbox", locks.inbox, &ProfileScene::tabActionTwo);
    setUpLockable(kActivityTab, "activity", locks.profile, &ProfileScene::tabActionThree);
    // Counts on the three tabs having consecutive values from 0 to 2. kNoTab lies outside the loop
    // and has no button.
    for (int tab = kProfileTab; tab <= kActivityTab; ++tab)
        tabBar->setDoesSwallowTouchAt(tab);
    tabBar->setAlertText(HudTopLayout::getFontSymbol("alert"));
    tabBar->setAlertTextPositions();

    // The bar has to be the list's first cell: kFirstTabRow relies on it when rows are cleared or
    // closed to touches.
    if (PlacableScrollView* list = getScrollView())
        list->addSectionHeader(tabBar);
    tabBar->setButtonLocked(kInboxTab, locks.inbox);
    tabBar->setButtonLocked(kActivityTab, locks.profile);
}

void ProfileScene::removeTabBar()
{
    LevelOne::removeTabBar();
}

// Carries the alerts of the bottom bar's menu over to the matching tabs. It only switches alerts
// on; clearInboxTabAlert is what takes the inbox's off again. The activity tab has no counterpart
// here.
void ProfileScene::initializeAlerts()
{
    const HudBottomLayout* bottomBar = HudBottomLayout::getInstance();
    if (!bottomBar || !tabBar)
        return;
    if (bottomBar->isAlertActive(kMenuProfile))
        tabBar->setAlertToggled(kProfileTab, true);
    if (bottomBar->isAlertActive(kMenuInbox))
        tabBar->setAlertToggled(kInboxTab, true);
}

void ProfileScene::tabActionOne(engine::Node*)
{
    // A tap on the open tab keeps its controller and its rows as they are.
    if (currentTab == kProfileTab)
        return;
    currentTab = kProfileTab;
    if (tabBar)
        tabBar->setButtonToggled(kProfileTab, true);
    // The order matters. dropController closes the old rows to touches while they are still among
    // the list's cells, clearData then takes them out but spares the tab bar, and the new
    // controller comes last so that the rows it adds are not cleared with the old ones.
    dropController();
    if (PlacableScrollView* list = getScrollView())
        list->clearData(kFirstTabRow, true);
    controller = engine::make<ProfileController>(this, -1);
    setChildVisible("refresh", false);
}

void ProfileScene::tabActionTwo(engine::Node*)
{
    if (currentTab == kInboxTab)
        return;
    openInboxTab(kInboxTab);
    // Of the three tabs, only the inbox shows the refresh element; the other two actions hide it.
    setChildVisible("refresh", true);
}

void ProfileScene::tabActionThree(engine::Node*)
{
    if (currentTab == kActivityTab)
        return;
    openInboxTab(kActivityTab);
    setChildVisible("refresh", false);
}

// The inbox and the friend activity share one controller class and differ in its mode. Callers
// check for the tab that is already open, as this method would replace its controller without
// asking.
void ProfileScene::openInboxTab(Tab tab)
{
    currentTab = tab;
    if (tabBar)
        tabBar->setButtonToggled(tab, true);
    dropController();
    auto inbox = engine::make<InboxController>(this, nullptr);
    inbox->setTabMode(tab == kInboxTab ? InboxController::kInbox : InboxController::kFriendActivity);
    controller = inbox;
}

// Null while the profile tab is open or no tab is, because the cast fails or has nothing to cast.
// The touch handlers below rely on this to ignore touches then. The activity tab also runs an
// InboxController, so it gets them too.
InboxController* ProfileScene::getInboxController() const
{
    return dynamic_cast<InboxController*>(controller.get());
}

void ProfileScene::clearInboxTabAlert()
{
    if (tabBar)
        tabBar->setAlertToggled(kInboxTab, false);
}

// Touches go to the inbox, whose rows are swiped to delete.

void ProfileScene::touchBegin(engine::Touch* touch)
{
    if (InboxController* inbox = getInboxController())
        inbox->touchBegin(touch);
}

void ProfileScene::touchMovedCB(float distanceLeft, float stepLeft)
{
    if (InboxController* inbox = getInboxController())
        inbox->touchMovedCB(distanceLeft, stepLeft);
}

void ProfileScene::touchEndedCB(float distance)
{
    if (InboxController* inbox = getInboxController())
        inbox->touchEndedCB(distance);
}

} // namespace velloquin
