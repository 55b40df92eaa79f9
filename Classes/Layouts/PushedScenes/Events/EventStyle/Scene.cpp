// The event scene as a whole: preparing it for the event, the counter of rules met, the locked tabs, the handlers that
// the event's card calls back, the timing pixels and the reminder, and the ways out.
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Events/EventDataHelper.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Inbox/BorrowOverlay.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/Details/LookChatShare.h"
#include "Network/ActionManager.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Services/Web.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

/// The reminder goes out this long before entries close, and only while there is more time than that left.
constexpr std::int32_t kReminderLeadSeconds = 7200;
constexpr float kTipButtonReach = 0.15f;
/// The join check runs once in this many frames.
constexpr long kJoinCheckFrames = 20;

// Feeds the guided flow's session data, where a later value under the same name replaces the
// earlier one. Without a util the value is dropped, so callers need no check of their own.
void setTutorialVariable(const std::string& name, const std::string& value)
{
    if (GuidedFlowUtil* variables = GuidedFlowManager::getUtil())
        variables->sessionData()[name] = value;
}

bool isAdviceEnabled()
{
    return readField(&GameDataObject::adviceEnabled);
}

// One link is enough: a nonzero facebookId, or a clanId above zero. A clanId of 0 counts as no
// clan, as it does in onEnter.
bool hasLinkedFacebookOrClan()
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    return readField(userId, &UserDetailsDataObject::facebookId) != 0 || readField(userId, &UserDataObject::clanId) > 0;
}

// Looked up afresh on each call and not kept, because the card can be closed between two uses.
// Callers test the result for null.
PopupScene* openDetailsPopup()
{
    return sceneStack().getPopupByName("EventDetailsPopup");
}

} // namespace

REGISTER_SCENE(EventStyle);

EventStyle::EventStyle()
{
    // onEnter branches on this value: its immediate join check runs only while the kind is
    // EventStyle, and the advice alert is ruled out for CreateLook.
    sceneKind = SceneKind::EventStyle;
}

EventStyle::~EventStyle()
{
    // The dispatcher outlives the scene, so a listener that is still registered has to come off
    // before this object is gone.
    if (removePopupListener)
        engine::eventDispatcher().removeListener(removePopupListener);
    // The base cancels its own garment downloads; the starting look's and the borrow overlay's go with the scene.
    EventDataHelper::hlpr.cancelDownloads(static_cast<const EventStyle*>(this));
    BorrowOverlay::clearPreservedData();
}

// Can be null, so callers test it. Writes through the pointer go to the scene data itself:
// readStory leaves the outfit and openOnce there, and onEnter picks openOnce and the loan up
// again.
EventStyleSceneData* EventStyle::eventOptions() const
{
    return sceneDataAs<EventStyleSceneData>();
}

// Works in two halves around BaseDressScene::onEnter. The first fills sceneEvent, the filters, the
// buttons and the loan, so that they are in place when the base builds the room. The second sets
// again what the base gives its own look and starts what needs a finished scene. Moving a step
// across that call changes which side has the last word.
void EventStyle::onEnter()
{
    const std::int32_t eventId = getSceneEventID();
    if (EventDataRestrictionHelper::numberOfRestrictions(eventId) >= 1) {
        GuidedFlowManager::fireEvent("EVENT_HAS_RESTRICTIONS", std::int64_t{eventId});
        setTutorialVariable("EVENT_HAS_RESTRICTIONS", "true");
    } else {
        // Written in both cases, so that a "true" left in the session by an event with
        // restrictions does not carry over to one without.
        setTutorialVariable("EVENT_HAS_RESTRICTIONS", "false");
    }

    // Has to come before the lookups by path below, which need the elements of the layout to
    // exist.
    parseIfEmpty();
    if (EventStyleSceneData* data = eventOptions()) {
        openOnce = data->openOnce;
        // A count that comes in replaces one already pending for the same garment and is not added
        // to it: 2 pending and 3 coming in leave 3.
        for (const auto& [garmentId, count] : data->currentEventGarmentCount)
            clan.pendingCounts[static_cast<GarmentId>(garmentId)] = count;
        // This can raise the flag but not lower it: an empty map leaves counts that were already
        // pending still marked as pending.
        clan.hasPendingCounts = clan.hasPendingCounts || !data->currentEventGarmentCount.empty();
        // A request for one entry only. It is lowered once served, so that entering again with the
        // same data keeps the filters the player has chosen since.
        if (data->clearFilter) {
            filterData().clearFilterData();
            data->clearFilter = false;
        }
    }
    // The scene works on its own copy from here on. If the model is not in the cache,
    // sceneEvent.data stays as it was, and an id of 0 there is what scheduleReminder takes as no
    // event.
    if (const auto event = copyModel<EventDataObject>(eventId))
        sceneEvent.data = *event;

    setInfoButton(options().isSeasonMeterEnabled && options().isUnwornMeterEnabled);
    // In the older layout each meter that is shown also opens the event's card. With just one of
    // the two enabled, that meter does so while the info button stays hidden.
    if (!presentation.useNewFilterLayout) {
        if (options().isSeasonMeterEnabled)
            onTap("season.btn", TapHandler(this, &EventStyle::activateBtnInfo));
        if (options().isUnwornMeterEnabled)
            onTap("unworn.btn", TapHandler(this, &EventStyle::activateBtnInfo));
    }
    setUpAdviceButton();
    if (PlacableSprite* tip = onTap("btn_tip", TapHandler(this, &EventStyle::showTipPopup)))
        tip->isExtraTouchBoundsEnabled(true, kTipButtonReach);
    setUpSubmitButton();

    // A reference into sceneEvent and not a second copy, so a change to the scene's event data
    // during the calls below shows through it.
    const EventDataObject& event = sceneEvent.data;
    if (hasPlacedElement("header.txt_title"))
        setText("header.txt_title", localized(event.judgeCriteria), Fit::Shrink);
    if (hasPlacedElement("txt_ticekts_num"))
        setText("txt_ticekts_num", event.ticketCost);
    if (hasPlacedElement("alert_timer.txt_title"))
        setLocalizedText("alert_timer.txt_title", "challenge_timer_join_now", Fit::Shrink);
    // Until the last minutes to enter.
    setChildVisible("alert_timer", false);

    // Hidden restrictions neither raise the flag nor add filters. leaveEvent takes both back, so a
    // change to what is set here needs its counterpart there.
    if (!event.restrictionFilters.empty() && !event.restrictionHidden) {
        filterData().eventFiltersActive = true;
        if (!openOnce)
            filterData().addEventFilterData(&sceneEvent.data.restrictionFilters);
    }

    hud().loadAdviceEventImgList(eventId);
    // The return half of readStory, which stores these two ids in the scene data before it opens
    // the story. They are set ahead of the base's onEnter, so that the loan is known while the
    // base runs.
    if (const EventStyleSceneData* data = eventOptions()) {
        outfit.loan.fromUserId = data->borrowedFriendId;
        outfit.loan.garmentId = data->borrowedGarmentId;
    }

    BaseDressScene::onEnter();
    // The base gives the info button its own icon; the event's card is opened by the ellipsis.
    setInfoButton(options().isSeasonMeterEnabled && options().isUnwornMeterEnabled);
    setChildVisible("footer.bonus", true);
    checkForTourPopup(UserDataObject::kVisitedDressing);

    const bool inClan = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) > 0;
    // The alert needs all three: a scene other than CreateLook, advice switched on, and a clan.
    // Otherwise it is hidden, under the path that belongs to the layout in use.
    if (sceneKind != SceneKind::CreateLook && isAdviceEnabled() && inClan)
        updateAdviceAlert();
    else
        setChildVisible(presentation.useNewFilterLayout ? "avatar_header.alert" : "alert_advice", false);

    setChildVisible("avatar_placeholder", false);
    // Repeated after the base's onEnter, so that the event's own title is the one that stands.
    if (hasPlacedElement("header.txt_title"))
        setText("header.txt_title", localized(event.judgeCriteria), Fit::Shrink);
    // Checks at once instead of waiting up to kJoinCheckFrames frames for frameChecks. It has to
    // follow the hiding of alert_timer above, or a timer that is already due would be shown and
    // then hidden again.
    if (sceneKind == SceneKind::EventStyle)
        checkIfOutOfTimeToJoin();
    Pixlog::logAction("Event", {{"action_item", "start_dressing"}, {"eventid", std::to_string(eventId)}});

    if (isFeatureOn(Feature::EventDefaultSeasonFilter) && !options().useFakeGarments)
        selectEventSeason();
    if (!filters.controller)
        setSeasonAsNeeded();
    setChildVisible("avatar_header", options().showAvatarHeader);
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("EventStyle"));

    if (event.garmentPackId > 0) {
        sceneEvent.garmentPackId = event.garmentPackId;
        // One notice for each pairing of event and player: event 57 and user 901 give "57___901",
        // so another player on the same device has a key of her own.
        const std::string noticeKey = std::to_string(eventId) + "___" + HudTopLayout::getCachedUserIDAsString();
        const auto pack = readModel<GarmentPackDataObject>(event.garmentPackId);
        // A pack missing from the cache counts as open. With a purchaseLimit of 2, a purchaseNum
        // of 1 is open and 2 is not. In the condition below, std::exchange stands last on purpose:
        // packPreambleQueued is raised only when the other conditions hold and the popup really is
        // queued.
        const bool packOpen = !pack || pack->purchaseNum < pack->purchaseLimit;
        // After the scene's entrance, which would take a popup opened now with it.
        if (!getPrefsBool(noticeKey) && !options().cameFromBackgroundReload && packOpen &&
            !std::exchange(packPreambleQueued, true))
            postWork(this, "EventStyle::launchGenericPreamblePopup", [this] { launchGenericPreamblePopup(); });
    }
    // Spent here, after the pack test above has read it. A reload from the background thus skips
    // the notice and the start event once, and the next ordinary entry has both.
    if (options().cameFromBackgroundReload)
        options().cameFromBackgroundReload = false;
    else
        GuidedFlowManager::fireEvent("EVENT_DRESS_START", std::int64_t{eventId});
}

void EventStyle::setInfoButton(bool on)
{
    if (!hasPlacedElement("btn_info"))
        return;
    if (!on)
        return setVisibleAndEnabled("btn_info", false);
    setGlyph("btn_info", "elipse");
    // onEnter calls this function twice. Without the removal, each call would add a handler and
    // one tap could open the card more than once.
    removeTapHandlers("btn_info");
    onTap("btn_info", TapHandler(this, &EventStyle::activateBtnInfo));
    setVisibleAndEnabled("btn_info", true);
}

std::string EventStyle::adviceButtonPath() const
{
    return presentation.useNewFilterLayout ? "avatar_header.btn_advice" : "footer.btn_left";
}

/// Offered where chat is open to the player and the scene may share; labelled for advice where the game gives it.
void EventStyle::setUpAdviceButton()
{
    const std::string path = adviceButtonPath();
    PlacableButton* button = findButton(path);
    if (!button)
        return;
    // A guided event's room, which leads with its hint, never makes the button active: it is hidden as an inactive
    // one is, where leaving it as laid out showed a blank round button that took no tap.
    if (!options().textHintUntilDressed.empty()) {
        button->setVisibleAndEnabled(false);
        return;
    }

    // The text key counts only in the layout with a written label. With one touch filtering or the
    // new filter layout the glyph is the same whichever key is passed, so the second call further
    // down changes nothing there.
    const auto label = [this, &path](const char* textKey) {
        if (presentation.oneTouchFiltering)
            setGlyph(path, "speech");
        else if (presentation.useNewFilterLayout)
            setGlyph(path, "people");
        else
            setLocalizedText(path, textKey, Fit::Shrink);
    };
    label("share_chat");
    if (!isChatOpenToPlayer() || !options().isShareEnabled) {
        button->setVisibleAndEnabled(false);
        return;
    }
    onSwallowedTap(path, TapHandler(this, &EventStyle::activateAdviceButton));
    if (isAdviceEnabled())
        label("get_advice");
}

// The first case that holds wins. The one-time hint goes ahead of the restriction card, and the
// card ahead of a plain submit. An empty handler is a valid answer: setUpSubmitButton tests for it
// and then registers no tap.
TapHandler EventStyle::chooseSubmitHandler()
{
    // An empty record means that nothing has been stored under this key yet. The hint also waits
    // for social events to be on, the first tutorial to be completed, and a Facebook or clan link.
    const bool hintDue = loadLocalData("LocalData", "DidNotBorrowGarment", false).empty() && isEventSocialEnabled() &&
                         GameApplication::getInstance()->isFirstNufCompleted() && hasLinkedFacebookOrClan();
    if (hintDue)
        return {this, &EventStyle::callOneTimePopup};
    if (options().isEventDetailsEnabled)
        return {this, &EventStyle::callRestrictionPopup};
    if (!options().showNotDecentPopup)
        return {this, &EventStyle::activateBtnSubmit};
    return {};
}

void EventStyle::setUpSubmitButton()
{
    const char* path = presentation.useNewFilterLayout ? "footer.btn_set_1.btn" : "footer.btn_right";
    // Kept for the join timer, the rule counter and the return from the background. It is null
    // where the layout has no such button, which is why they test it before use.
    submission.button = findButton(path);
    if (submission.button) {
        // The button starts disabled and is still disabled when this function returns. Enabling it
        // is left to later steps, such as the return to the foreground.
        submission.button->setEnabled(false);
        removeTapHandlers(path);
        if (const TapHandler handler = chooseSubmitHandler())
            onSwallowedTap(path, handler);
        setLocalizedText(path, "style_review", Fit::Shrink);
        submission.button->setDisabledSpinningWheel();
    }
    if (!presentation.useNewFilterLayout) {
        // The classic footer shows its pair of buttons, advice and submit, and no other set.
        setChildVisible("footer.btn_set_2", true);
        if (HudTopLayout::getUserUIVersion() != HudTopLayout::kModernVersion) {
            setChildVisible("footer.btn_set_nuf", false);
            setChildVisible("footer.btn_set_1", false);
        }
    } else {
        setChildVisible("footer.btn_set_1", true);
        setChildVisible("footer.btn_set_2", false);
        setChildVisible("footer.btn_set_nuf", false);
    }
}

void EventStyle::onExit()
{
    // Goes before the base's onExit, so that the pixel, the filters and the reminder are dealt
    // with while the scene is still whole.
    leaveEvent();
    BaseDressScene::onExit();
}

void EventStyle::leaveEvent()
{
    const std::int64_t now = engine::Clock::wallSeconds();
    Pixlog::logAction("Event", {{"action_item", "stop_dressing"},
                                {"eventid", std::to_string(getSceneEventID())},
                                {"time_dressing", std::to_string(now - outfit.timeOnScreen)}});
    shareNode = nullptr;
    filterData().removeEventFilterData();
    filterData().eventFiltersActive = false;
    scheduleReminder();
}

/// Reminds a player who pressed a garment but never entered, two hours before entries close.
void EventStyle::scheduleReminder()
{
    const EventDataObject& event = sceneEvent.data;
    // Id 0 means that onEnter found no model to copy, so there is no closing time to count back
    // from.
    if (!isFeatureOn(Feature::NotificationReminder) || event.id == 0)
        return;
    // Server time, as in the join check, so that a device clock set wrong does not shift the
    // comparison with entryEndDate.
    const std::int64_t now = ActionManager::singleton()->getServerTime();
    // With exactly 7200 seconds left nothing is scheduled, as the reminder would be due at this
    // very moment. With 7201 left it is due one second from now.
    if (event.entryEndDate - now <= kReminderLeadSeconds)
        return;
    const std::string id = std::to_string(getSceneEventID());
    // The first try-on is noted for the player who made it, so it is read back for her.
    const bool pressedGarment = !loadLocalData("garmentButtonPressed", id, true).empty();
    const bool reminded = !loadLocalData("sentNotificationReminder", id, false).empty();
    if (!pressedGarment || reminded)
        return;
    addNotification("EventReminderNotification" + id + ".plist",
                    StringUtil::format(localized("event_reminder"), event.moduleHeaderTitle),
                    event.entryEndDate - kReminderLeadSeconds);
    // Leaving the same event again finds this mark and schedules nothing more. Mind the order of
    // arguments: saving takes value, key, file, while loading takes file, key. The last flag has
    // to match the one used to load the mark above.
    saveLocalData("True", id, "sentNotificationReminder", false);
}

void EventStyle::update(float dt)
{
    BaseDressScene::update(dt);
    frameChecks();
}

void EventStyle::frameChecks()
{
    // While the first poll is pending, checkIfOutOfTimeToJoin takes kRetryFrames off this counter.
    // At 20 the check runs and sets it back to 17, and the frames 18, 19 and 20 bring the next
    // check three frames later instead of twenty.
    if (++outOfTimeCounter % kJoinCheckFrames == 0)
        checkIfOutOfTimeToJoin();
    watchInitialGarments();
}

/// The save takes the dressing time and restarts it, so the pixel counts from the time on screen, which the save
/// leaves alone: counted from the time entered, it read 0 on every move to the background.
void EventStyle::onApplicationDidEnterBackground()
{
    saveGarmentsInFile();
    const std::int64_t now = engine::Clock::wallSeconds();
    const std::string id = std::to_string(getSceneEventID());
    Pixlog::logAction("Event", {{"action_item", "stop_dressing"},
                                {"eventid", id},
                                {"time_dressing", std::to_string(now - outfit.timeOnScreen)}});
    if (GameApplication::isUserInTutorial() && GameApplication::getInstance()->isFirstNufCompleted())
        Pixlog::logAction("Event", {{"action_item", "stop_dress_nuf"}, {"item_id", id}});
    // Each stretch on screen is reported once. Entered at 100 and sent to the background at 160,
    // the scene reports 60. Back at 400 and left at 430, leaveEvent reports 30, and the 240
    // seconds away appear in neither.
    outfit.timeOnScreen = now;
}

void EventStyle::onApplicationWillEnterForeground()
{
    // A scene without children has nothing to restore, and one already left after a dropped entry
    // must not be woken up again.
    if (getChildrenCount() == 0 || leftAfterADroppedEntry)
        return;
    if (!sceneEvent.receivedUserGarments)
        postWork(this, "set_received_garments", &BaseDressScene::setReceivedGarments);
    outfit.timeEntered = engine::Clock::wallSeconds();
    // Departure: the time on screen starts again here too, so that the time away, in which nobody dressed, is not
    // counted as dressing by the next "stop_dressing" pixel.
    outfit.timeOnScreen = outfit.timeEntered;
    // The dialog's buttons are given back after a trip to the outfit's address. The flag is
    // lowered only when the current popup is a confirmation; otherwise it stays up for a later
    // return.
    if (outfitUrlPending && sceneStack().currentPopupAs<ConfirmationPopup>()) {
        sceneStack().currentPopupAs<ConfirmationPopup>()->enableButtons(true);
        outfitUrlPending = false;
    }
    // With the style advice overlay still open, the press on share belongs to it and stays marked.
    if (!overlays.styleAdvice)
        submission.btnSharePressed = false;
    submission.runningCanEnter = false;
    // An entry was on its way when the app went to the background. The player goes to the hub, and
    // the rest of the restoring, the base's part included, is skipped for a scene that is being
    // left.
    if (submissionInFlight)
        return gotoLevelone();

    sceneStack().touchEnabled(true);
    if (submission.button) {
        // An open filter panel keeps the button disabled, except with one touch filtering.
        // submitAllowed is raised in either case, so the two need not agree.
        if (!filters.controller || !filters.controller->getFiltersShowing() || presentation.oneTouchFiltering)
            submission.button->setEnabled(true);
        submission.submitAllowed = true;
        // Goes through the setter and not the field, because the setter also gives the rows of an
        // open card their touches back.
        setIsSubmitting(false);
    }
    setChildEnabled("btn_info", true);
    BaseDressScene::onApplicationWillEnterForeground();
}

// Fed with the number of rules met. With 2 of 3 the counters read "2/3", the required alert shows
// and the button says "style_review". With 3 of 3 and garments that validate, the alert goes and
// the button says "submit".
void EventStyle::updateAdviceReady(int met, int total)
{
    const std::string count = std::to_string(met) + "/" + std::to_string(total);
    // In the new filter layout the prefix is empty and the alerts are looked up without a set
    // name. The btn_set_2 paths are tried in both layouts.
    const std::string set1 = presentation.useNewFilterLayout ? "" : "btn_set_1.";
    for (const std::string& path : {set1 + "alert_required.txt", std::string("btn_set_2.alert_required.txt")}) {
        if (hasPlacedElement(path))
            setText(path, count);
    }
    // Without rules the counters have been written as "0/0", but the alerts and the button's label
    // are left as they are.
    if (total <= 0)
        return;
    // Meeting the count is not enough: the avatar has to exist and its garments have to validate
    // as well.
    const bool ready = met == total && getAvatar() && getAvatar()->validateGarments();
    for (const std::string& set : {set1, std::string("btn_set_2.")}) {
        setChildVisible(set + "alert_required", !ready);
        setChildVisible(set + "alert_ready", false);
    }
    if (submission.button)
        submission.button->setLabel(localized(ready ? "submit" : "style_review"), Fit::Shrink);
}

void EventStyle::setSeasonAsNeeded()
{
    const EventStyleSceneData* data = eventOptions();
    if (!data || !data->preFilterSeason || options().useFakeGarments)
        return;
    // The feature decides alone when it is on. Otherwise the season is chosen only while medium,
    // aggressive and flashback events are all locked for the player. A missing progress record
    // counts as not locked.
    bool select = isFeatureOn(Feature::EventDefaultSeasonFilter);
    if (!select) {
        const auto progress = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
        select = progress && progress->lockedFeatures.mediumEvents && progress->lockedFeatures.aggressiveEvents &&
                 progress->lockedFeatures.flashbackEvents;
    }
    if (select)
        selectEventSeason();
}

void EventStyle::selectEventSeason()
{
    FilterData& model = filterData();
    model.selectSeasonFilter(sceneEvent.data.collection, std::to_string(sceneEvent.data.year));
    // Departure: the list of the new filter layout shows the applied set, which only applying the panel's filters
    // used to bring up to date. The season that the room opens on is applied at once, or every garment, the season's
    // too, would fail the stale set and the room would open empty.
    model.appliedFilterBitSet = model.filterBitSet;
}

std::string EventStyle::getGarmentList()
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return {};
    std::string list;
    // A negative id leaves its place empty but keeps its comma, so 12, -1 and 30 give "12,,30".
    // The comma after the last entry is taken off below, and an avatar with no garments gives an
    // empty string.
    for (const auto& garment : avatar->getGarments())
        list += (garment->id >= 0 ? std::to_string(garment->id) : std::string()) + ",";
    if (!list.empty())
        list.pop_back();
    return list;
}

// Locked tabs

void EventStyle::activateHairBtnLocked(Node*)
{
    lockedTab(StyleTab::Hair, "hairtab_locked_title", "hairtab_locked_body");
}

void EventStyle::activateMakeupBtnLocked(Node*)
{
    lockedTab(StyleTab::Makeup, "makeuptab_locked_title", "makeuptab_locked_body");
}

void EventStyle::activateSkinBtnLocked(Node*)
{
    lockedTab(StyleTab::Skin, "skintab_locked_title", "skintab_locked_body");
}

void EventStyle::lockedTab(StyleTab tab, const char* titleKey, const char* bodyKey)
{
    // The tab is already the current one, so its message stays and nothing is cleared or built
    // again.
    if (tabs.current == tab)
        return highlightTab(tab);
    removeHairSectionHeaders();
    // The hair tab keeps the filter header and the filter panel's rows; the other locked tabs take
    // both away.
    if (tab != StyleTab::Hair) {
        removeFilterHeaderLayout();
        if (filters.controller && filters.controller->getFiltersShowing())
            filters.controller->clearScrollViewData();
    }
    removeStyleListRefine();
    highlightTab(tab);
    showTabLockedInfo(localized(titleKey), localized(bodyKey));
}

void EventStyle::showTabLockedInfo(const std::string& title, const std::string& body)
{
    // The list is emptied first, so that the message does not stand among garments of the tab just
    // left.
    removeLayoutsFromScrollView();
    if (PlacableScrollView* view = getScrollView())
        view->clearData(getClearDataIndex());
    // Where the layout has its own place for the message, that is filled and the work ends here.
    // Otherwise a row is built from style_content_empty and added to the list.
    if (Node* note = findOptional("content_null")) {
        note->setVisible(true);
        setText("content_null.txt_title", title);
        setText("content_null.txt_message", body);
        return;
    }
    enableDisableClosetFilter(false, true, false);
    PlacableLayout* info = PlacableLayout::createAndParseLayout("style_content_empty");
    info->setText("txt_icn", title, Fit::Shrink);
    info->setText("txt_message", body, Fit::GrowHeight);
    if (PlacableScrollView* view = getScrollView())
        view->addRow(info);
}

// The event's card

void EventStyle::activateBtnInfo(Node*)
{
    pushDetailsPopup(false);
}

void EventStyle::showTipPopup(Node*)
{
    showTourPopup(UserDataObject::kVisitedDressing);
}

void EventStyle::loadHiddenRequirementsUrl(Node*)
{
    if (!sceneEvent.data.restrictionUrl.empty())
        loadUrlInWebView(sceneEvent.data.restrictionUrl, localized("event_requirements"), false);
}

void EventStyle::activateFilterFromRestictionPopup(Node* sender)
{
    if (!sender)
        return;
    // The row of the card that was tapped carries the restriction's id as its tag, so whatever
    // builds those rows has to set it.
    const auto restrictionId = static_cast<std::int32_t>(sender->getTag());
    const std::string name = filterData().applyEventFilterById(restrictionId);
    setChildVisible("content_empty", false);
    filterData().updateFilterCategoryCount();
    if (presentation.oneTouchFiltering && filters.controller) {
        filters.controller->updateOneTouchState(name);
        if (filters.header)
            filters.header->setLocalizedText("txt_filter", "refine_filters_custom", Fit::Shrink);
    }
    sceneStack().popPopupByName("EventDetailsPopup");
    setLoadUnloadCallbacks();

    if (filters.controller) {
        activateFilterButton(nullptr);
        if (tabs.current == StyleTab::Garments && presentation.oneTouchFiltering)
            activateFilterButton(nullptr);
        filters.realFiltering = true;
        // The list is judged by the applied set, so the chosen filters are copied over before
        // activateAllBtnPlus brings up the garments. Without a controller, the branch below
        // refilters directly.
        filterData().appliedFilterBitSet = filterData().filterBitSet;
        activateAllBtnPlus(nullptr);
    } else {
        highlightTab(StyleTab::Garments);
        refilter();
    }
}

void EventStyle::readStory(Node*)
{
    // Stops a second tap from opening the story twice while the first is being handled.
    if (PopupScene* card = openDetailsPopup())
        card->setChildEnabled("btn_action_1", false);
    if (EventStyleSceneData* data = eventOptions(); data && getAvatar()) {
        const Avatar& avatar = *getAvatar();
        // The two lists run in parallel: entry i of the versions belongs to garment i. They are
        // cleared and filled together, so that saving a second time leaves no old entries to shift
        // the pairs.
        data->avatarGarments.clear();
        data->avatarGarmentsVersion.clear();
        for (const auto& garment : avatar.getGarmentsNoDefaults()) {
            data->avatarGarments.push_back(garment);
            data->avatarGarmentsVersion.push_back(garmentValue(garment->id, &GarmentDataManager::getVersion));
        }
        data->borrowedGarmentId = outfit.loan.garmentId;
        data->borrowedFriendId = outfit.loan.fromUserId;
        // On the next entry this keeps onEnter from adding the event's filters a second time.
        data->openOnce = true;
        data->skinColor = avatar.getSkin();
        data->isTuckin = controls.btnTuckToggle;
    }
    auto story = engine::make<ArticleLevelTwoPopupSceneData>();
    story->setModuleDataId(hud().currentStoryId);
    sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", story, kReplacePrevious);
}

void EventStyle::enableHowVotingWorksButton(bool)
{
    // The card's voting help has no state of its own to switch.
}

void EventStyle::setIsSubmitting(bool submitting)
{
    isSubmitting = submitting;
    // While the road runs, the card's rows take no touches.
    if (PopupScene* card = openDetailsPopup(); card && card->getScrollView())
        BaseDressScene::allowTouch(card->getScrollView(), !submitting);
}

// Ways out

void EventStyle::gotoLevelone(Node*)
{
    auto hub = engine::make<LevelOneData>();
    // Returns the player to the tab of the hub she came from, or to tab 0 when the scene has no
    // data.
    hub->filterMode = eventOptions() ? eventOptions()->sourceTab : 0;
    outfit.garmentIdsToAdd.clear();
    SwitchSceneManager::switchScene(SceneType::Events, hub);
}

void EventStyle::loadJudging(Node*)
{
    auto voting = engine::make<LevelOneData>();
    voting->filterMode = 2;
    voting->gotoId = getSceneEventID();
    // The card's buttons take no further taps on the way out.
    if (PopupScene* card = openDetailsPopup())
        BaseDressScene::allowTouch(card, false);
    SwitchSceneManager::switchScene(SceneType::Voting, voting);
}

// Answers the dialog that checkIfOutOfTimeToJoin shows when time is up. Unlike gotoLevelone it
// passes no hub data, so the tab the player came from is not handed on.
void EventStyle::challengeTimerExpired(Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
}

} // namespace velloquin
