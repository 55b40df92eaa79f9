/*
 * Drives the bottom bar: binds the taps, gives a locked button an explanation in place of
 * navigation, and shows alert badges. On entering, the bar observes the current user's tutorial
 * tracker and binds each button by its lock; later changes arrive in `notify`, which posts the
 * rebinding as work. Both tap handlers tell the button by its tag, and navigation itself also runs
 * as posted work. Badges rest on two shared records, the set of alerts that are on and a count per
 * button, and parsing the layout resets both.
 */
#include "Layouts/Hud/HudBottomLayout.h"

#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/TipMini.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/WidgetTree.h"

#include <algorithm>
#include <array>

namespace velloquin {
namespace {

using Tracker = UserTutorialProgressTrackerDataObject;

struct Destination {
    const char* glyph;
    const char* caption;
    const char* lockedMessage;
    /// The tracker's name for the lock, and its flag; null for a button that is never locked.
    const char* lockName = nullptr;
    bool Tracker::LockedFeatures::*lock = nullptr;
    /// The message is a pattern for the number of events still to enter.
    bool countsEvents = false;
};

/// By button, counted from 1.
constexpr std::array<Destination, 5> kDestinations{{
    {"trophy", "nav_top_looks", "home_locked_message_dynamic", Tracker::PROPERTY_HOME_LOCKED,
     &Tracker::LockedFeatures::leaderboard, true},
    {"people", "nav_house", "clan_locked_message_dynamic", Tracker::PROPERTY_CLAN_LOCKED,
     &Tracker::LockedFeatures::clanJoin, true},
    {"dresses", "nav_events", "events_locked_message"},
    {"person", "nav_profile", "profile_locked_message", Tracker::PROPERTY_PROFILE_LOCKED,
     &Tracker::LockedFeatures::profile},
    {"menu", "nav_more", "menuflyout_locked_message"},
}};
constexpr int kButtonCount = kDestinations.size();

// Several alerts may share a button, so turning one off has to look for the others.
constexpr std::pair<MenuEntry, BottomButton> kAlertButtons[] = {
    {kMenuHome, BottomButton::Home},       {kMenuClanRally, BottomButton::Clan},   {kMenuClan, BottomButton::Clan},
    {kMenuVoting, BottomButton::Events},   {kMenuEvents, BottomButton::Events},    {kMenuInbox, BottomButton::Profile},
    {kMenuProfile, BottomButton::Profile}, {kMenuFashionFeed, BottomButton::More}, {kMenuShop, BottomButton::More},
    {kMenuDeals, BottomButton::More},
};

constexpr int kHighestCountShown = 99;

// Buttons count from 1 and the table from 0. `at` rejects a number outside 1 to 5, so `kNoButton`
// must not get here.
const Destination& destinationOf(int button)
{
    return kDestinations.at(button - 1);
}

bool isMatchMeOn()
{
    return isFeatureOn(Feature::EnableMatchMeUser) && HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

/// Only the hint of the highest priority in this group shows at a time.
constexpr const char* kTipGroup = "HudBottomLayout";

void addNewTip(PlacableButton* button, const char* name, int subType, int priority, TipMini::TipArrowLocation arrow)
{
    if (!button || !TipMini::shouldSeeTipMini(name, Feature::EnableMatchMeUser, subType))
        return;
    if (TipMini* tip = TipMini::create(name)) {
        tip->setTipTag(kTipGroup);
        tip->setPriority(priority);
        tip->addToLayout(button->getParent(), name, arrow, {}, button);
    }
}

} // namespace

HudBottomLayout* HudBottomLayout::_hudBottomLayout = nullptr;

HudBottomLayout::HudBottomLayout() : PlacableLayout("base_footer") {}

HudBottomLayout::~HudBottomLayout()
{
    removeTrackerObserver();
}

HudBottomLayout* HudBottomLayout::getInstance()
{
    if (!_hudBottomLayout) {
        _hudBottomLayout = new HudBottomLayout;
        // The pointer is set before `init` and `parseLayout`, so a nested `getInstance` call from
        // either finds this bar and does not create a second.
        _hudBottomLayout->init();
        _hudBottomLayout->parseLayout();
    }
    return _hudBottomLayout;
}

void HudBottomLayout::teardown()
{
    if (_hudBottomLayout) {
        _hudBottomLayout->unscheduleAllCallbacks();
        // The pointer is cleared before the release, so nothing reached from the destructor can
        // get the dying bar through it.
        std::exchange(_hudBottomLayout, nullptr)->release();
    }
}

std::string HudBottomLayout::pathOf(int button, const char* part)
{
    return "nav_" + std::to_string(button) + "." + part;
}

bool HudBottomLayout::isLocked(int button)
{
    // A button with no lock counts as unlocked, and so does any button while the user's tracker is
    // not cached.
    const auto lock = destinationOf(button).lock;
    const auto tracker = readModel<Tracker>(HudTopLayout::getCachedUserID());
    return lock && tracker && tracker->lockedFeatures.*lock;
}

void HudBottomLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Hides the badges of the fresh layout and forgets the active alerts with them, so that the
    // set and the screen agree after a reparse.
    turnOffAlerts();
}

void HudBottomLayout::onEnter()
{
    parseIfEmpty();
    destroyEventListener();
    setPosition(0, 0);
    PlacableLayout::onEnter();

    if (const auto tracker = readModel<Tracker>(HudTopLayout::getCachedUserID())) {
        tracker->addObserver(
            this, {Tracker::PROPERTY_HOME_LOCKED, Tracker::PROPERTY_CLAN_LOCKED, Tracker::PROPERTY_PROFILE_LOCKED});
        // The id is kept because another user may be the cached one by the time the observer is
        // removed.
        observedUserId_ = HudTopLayout::getCachedUserID();
    }
    for (int button = 1; button <= kButtonCount; ++button) {
        setGlyph(pathOf(button, "btn"), destinationOf(button).glyph);
        setLocalizedText(pathOf(button, "caption"), destinationOf(button).caption);
        // Binding again on each entry picks up locks that changed while the bar was off screen and
        // not observing.
        bindButton(button, isLocked(button));
    }
    if (const int unread = hud().getSavedChatAlertCount(); unread > 0)
        setAlertByValue(kMenuClan, unread);
    addClanNewTagWorkOrdered();
    addLeaderboardNewTagWorkOrdered();
}

void HudBottomLayout::onExit()
{
    removeTrackerObserver();
    PlacableLayout::onExit();
}

void HudBottomLayout::removeTrackerObserver()
{
    // Taking the id out first makes a second call do nothing, as when the destructor runs after
    // `onExit`.
    const auto userId = std::exchange(observedUserId_, std::nullopt);
    if (!userId)
        return;
    if (const auto tracker = readModel<Tracker>(*userId))
        tracker->removeObserver(this);
}

void HudBottomLayout::updateAllTextures()
{
    postWork(this, "android_hud_texture_update_worker", &HudBottomLayout::updateTexture);
}

void HudBottomLayout::updateTexture()
{
    updateAllTexturesOnNode(this);
}

// Navigation

void HudBottomLayout::bindButton(int button, bool locked)
{
    if (engine::Node* lock = findOptional(pathOf(button, "lock")))
        lock->setVisible(locked);
    PlacableButton* widget = findButton(pathOf(button, "btn"));
    if (!widget)
        return;
    widget->setTag(button);
    // Clearing first leaves one handler, the lock's or the navigation's, however often the button
    // is bound.
    widget->removeAllActivateHandlers();
    widget->setActivateHandler(
        {this, locked ? &HudBottomLayout::navigationLockHandler : &HudBottomLayout::navigationHandler});
    if (locked)
        widget->showNormalState();
}

void HudBottomLayout::setLockButtonsToDisableState()
{
    for (int button = 1; getPlacer() && button <= kButtonCount; ++button) {
        if (isLocked(button))
            bindButton(button, true);
    }
}

void HudBottomLayout::toggleButtonOn(BottomButton current)
{
    for (int button = 1; button <= kButtonCount; ++button) {
        auto* widget = findOptional<PlacableButton>(pathOf(button, "btn"));
        if (!widget)
            continue;
        // The current destination cannot be opened again, locked or not. More stays enabled
        // because it opens a popup and does not switch the scene.
        if (static_cast<BottomButton>(button) == current && current != BottomButton::More)
            widget->setEnabled(false);
        else if (isLocked(button))
            widget->showNormalState();
        else
            widget->setEnabled(true);
    }
}

void HudBottomLayout::navigationHandler(engine::Node* sender)
{
    if (!ButtonsEnabled)
        return;
    // The posted function gets no sender, so the button travels in this field; another tap before
    // the work runs replaces it.
    selectedDestination_ = sender->getTag();
    postWork(this, "HudBottomLayout::navigationHandlerWorkordered", &HudBottomLayout::navigationHandlerWorkordered);
}

void HudBottomLayout::navigationHandlerWorkordered()
{
    switch (static_cast<BottomButton>(selectedDestination_)) {
    case BottomButton::Home:
        SwitchSceneManager::switchScene(SceneType::Home);
        break;
    case BottomButton::Clan:
        // Without a clan, meaning an id below 1, the button leads to the clan search, unless
        // `isMatchMeOn` opens the clan scene regardless.
        if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) >= 1 || isMatchMeOn())
            SwitchSceneManager::switchScene(SceneType::Clan);
        else
            goToClanSearch(engine::make<ClanSearchSceneData>());
        break;
    case BottomButton::Events:
        SwitchSceneManager::switchScene(SceneType::Events);
        break;
    case BottomButton::Profile:
        SwitchSceneManager::switchScene(SceneType::Profile);
        break;
    case BottomButton::More:
        sceneStack().pushPopup("MenuFlyout", "flyout_destinations", {}, kReplacePrevious);
        break;
    }
}

// Locks

void HudBottomLayout::navigationLockHandler(engine::Node* sender)
{
    if (!ButtonsEnabled)
        return;
    const Destination& destination = destinationOf(sender->getTag());
    std::string message = localized(destination.lockedMessage);
    if (destination.countsEvents) {
        // Without a cached tracker the message is filled in with 0.
        std::int32_t eventsNeeded = 0;
        if (const auto tracker = readModel<Tracker>(HudTopLayout::getCachedUserID()))
            eventsNeeded = tracker->getNumEventsNeededToUnlockFeature(destination.lockName);
        message = localized(destination.lockedMessage, eventsNeeded);
    }

    showConfirmation({.title = localized("locked"), .body = message, .yesLabel = localized("localization_ok")},
                     kReplacePrevious);
}

void HudBottomLayout::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    // The changes are copied into the task, because the caller's list may be gone when it runs.
    if (!changes.empty())
        postWork(this, "HudBottomLayout::applyUnlocks", [this, changes] { applyUnlocks(changes); });
}

void HudBottomLayout::applyUnlocks(const std::vector<UpdatedProperty>& changes)
{
    // The bar may have left the screen since the task was posted. Nothing is lost by stopping, as
    // `onEnter` binds all buttons from the tracker.
    for (int button = 1; isRunning() && button <= kButtonCount; ++button) {
        const char* lockName = destinationOf(button).lockName;
        const auto unlocks = [lockName](const UpdatedProperty& change) {
            // Starts as locked, so that a change which leaves the number untouched is not taken
            // for an unlock.
            int locked = 1;
            change.getNewValue(locked);
            return change.name == lockName && locked == 0;
        };
        // The null test must come first, because `unlocks` compares names with `lockName`. A
        // change that sets a lock is passed over here.
        if (!lockName || std::none_of(changes.begin(), changes.end(), unlocks))
            continue;

        bindButton(button, false);
        setChildEnabled(pathOf(button, "btn"), true);
        if (static_cast<BottomButton>(button) == BottomButton::Home)
            postWork(this, "addLeaderboardTagWorkOrderedWorker", &HudBottomLayout::addLeaderboardNewTagWorkOrdered);
        else if (static_cast<BottomButton>(button) == BottomButton::Clan)
            postWork(this, "addClanNewTagWorkOrderedWorker", &HudBottomLayout::addClanNewTagWorkOrdered);
    }
}

void HudBottomLayout::addLeaderboardNewTagWorkOrdered()
{
    if (isFeatureOn(Feature::EnableMatchMeUser))
        addNewTip(findButton("nav_1.btn"), "leaderboard_new_tag", TipMini::kLeaderboard, 1,
                  TipMini::kArrowLeftOverTarget);
}

void HudBottomLayout::addClanNewTagWorkOrdered()
{
    if (isMatchMeOn())
        addNewTip(findButton("nav_2.btn"), "clan_new_tag", TipMini::kClanJoin, 2, TipMini::kArrowCentredOverTarget);
}

// Badges

int HudBottomLayout::getAlertTag(int index)
{
    for (const auto& [alert, button] : kAlertButtons) {
        if (alert == index)
            return static_cast<int>(button);
    }
    return kNoButton;
}

// With `kMenuVoting` and `kMenuEvents` both on, the answer for either is 1.
int HudBottomLayout::getOtherAlerts(int index) const
{
    const int button = getAlertTag(index);
    const auto sharesButton = [&](int other) { return other != index && getAlertTag(other) == button; };
    return button == kNoButton
               ? 0
               : static_cast<int>(std::count_if(activeAlerts_.begin(), activeAlerts_.end(), sharesButton));
}

void HudBottomLayout::setAlert(int index, bool on, int button)
{
    // An alert that comes before the layout is parsed is dropped, not remembered.
    if (!getPlacer())
        return;
    int others = 0;
    if (button < 1) {
        // Repeating a state changes nothing, so one alert cannot raise the count twice. An alert
        // without a button is still recorded, for `isAlertActive`.
        const bool changed = on ? activeAlerts_.insert(index).second : activeAlerts_.erase(index) != 0;
        button = getAlertTag(index);
        if (!changed || button == kNoButton)
            return;
        others = on ? 0 : getOtherAlerts(index);
    }

    // A button given directly skips the search for other alerts, so turning it off hides the badge
    // even while indexed alerts are on.
    if (!on && others == 0) {
        hideBadge(button);
        return;
    }
    int& count = badgeCounts_[button];
    // Voting on gives 1 and events on gives 2; voting off finds one other alert and gives 1, so
    // "!" stays; events off finds none and hides the badge above. If a badge was hidden while
    // alerts remained on, the count restarts at 1.
    count = count != 0 && others > 0 ? others : count + 1;
    showBadge(button, "!", false);
}

void HudBottomLayout::setAlertByValue(int index, int value)
{
    const int button = getAlertTag(index);
    if (!getPlacer() || button == kNoButton)
        return;
    // Numbers are not entered in `activeAlerts_`, so 0 hides the badge whatever alerts are on for
    // the button.
    if (value == 0) {
        hideBadge(button);
        return;
    }
    badgeCounts_[button] = value;
    // 7 goes in the narrow badge and 42 in the wide one; 120 shows as "99+", also in the wide one.
    showBadge(button, value > kHighestCountShown ? "99+" : std::to_string(value), value >= 10);
}

void HudBottomLayout::turnOffAlerts()
{
    activeAlerts_.clear();
    for (int button = 1; getPlacer() && button <= kButtonCount; ++button)
        hideBadge(button);
}

void HudBottomLayout::showBadge(int button, const std::string& text, bool wide)
{
    setChildVisible(pathOf(button, "alert.alert_1"), !wide);
    setChildVisible(pathOf(button, "alert.alert_2"), wide);
    setText(pathOf(button, wide ? "alert.alert_2.txt" : "alert.alert_1.txt"), text, Fit::Shrink);
}

void HudBottomLayout::hideBadge(int button)
{
    // Dropping the count makes the next `setAlert` start from 1 again.
    badgeCounts_.erase(button);
    setChildVisible(pathOf(button, "alert.alert_1"), false);
    setChildVisible(pathOf(button, "alert.alert_2"), false);
}

} // namespace velloquin
