/*
 * Runs the scene where a player dresses an event's person and submits the look. Entry reads which
 * persons are on offer and which was chosen before, then picks a footer and stores its submit
 * button in submission.button. Avatar set-up either builds the person at once or, for a
 * resubmission, first fetches the garments of the entered look and builds the person from a queued
 * job, finishing in a callback. Both ways share the outfit state: garmentIdsToAdd lists the
 * garments to put on, and downloadCount tells when the last awaited garment has arrived.
 */
#include "Layouts/PushedScenes/Events/EventStyleUltra.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>

namespace velloquin {

using engine::Node;

namespace {

constexpr float kBackButtonReach = 0.1f;
constexpr float kTipButtonReach = 0.15f;
constexpr int kDownloadPersonPriority = 4;

// Empty or non-numeric text gives 0, which the callers here read as no stored person or no clicks.
// Parsing stops at the first character that is not a digit, so "12abc" gives 12, and a value
// beyond 32 bits is cut by the cast, not rejected.
std::int32_t numberIn(const std::string& text)
{
    return static_cast<std::int32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

bool hasClassicAvatar()
{
    return HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion;
}

} // namespace

REGISTER_SCENE(EventStyleUltra);

void EventStyleUltra::onEnter()
{
    EventStyle::onEnter();

    const std::int32_t eventId = getSceneEventID();
    // Without the user's model personIds is not filled here, and with the flag off
    // getInitialEventPersonId falls back to the event's single person.
    if (const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID())) {
        multiplePersons = user->multiplePersonsEnabled;
        if (multiplePersons) {
            personIds = sceneEvent.data.possiblePersonIds;
            // A stored value of 0 or less leaves the cached person as it is. The kept id is not
            // compared with personIds here; getInitialEventPersonId does that before using it.
            if (const std::int32_t kept = numberIn(loadLocalEventData(eventId, "event_person_id")); kept > 0)
                cachedCurrentPersonId = kept;
        }
    }
    outfit.personClicks = numberIn(loadLocalEventData(eventId, "event_person_clicks"));

    if (PlacableButton* back = findButton("btn_back"))
        back->isExtraTouchBoundsEnabled(true, kBackButtonReach, ExtraBoundsLockType::Both);
    if (hasPlacedElement("btn_info"))
        setInfoButton(options().isSeasonMeterEnabled && options().isUnwornMeterEnabled);
    // Only the older layout gives the two meters a tap of their own. The existing handlers are
    // removed first so that one tap does not run two actions.
    if (!presentation.useNewFilterLayout) {
        for (const auto& [meter, enabled] : {std::pair{"season.btn", options().isSeasonMeterEnabled},
                                             std::pair{"unworn.btn", options().isUnwornMeterEnabled}}) {
            if (!enabled || !hasPlacedElement(meter))
                continue;
            removeTapHandlers(meter);
            onSwallowedTap(meter, TapHandler(this, &EventStyle::activateBtnInfo));
        }
    }
    setUpFooter();
    if (PlacableSprite* tip = onTap("btn_tip", TapHandler(this, &EventStyle::showTipPopup)))
        tip->isExtraTouchBoundsEnabled(true, kTipButtonReach, ExtraBoundsLockType::Horizontal);
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("EventStyleUltra"));
}

/// Three footers: the tutorial's hint, submit alone, or submit beside the advice button for a social player in a clan.
void EventStyleUltra::setUpFooter()
{
    // Touch is switched off along with visibility, so that a hidden set cannot take taps meant for
    // the set shown in its place. A set that the layout lacks is skipped.
    const auto hideSet = [this](const char* path) {
        if (Node* set = findOptional(path)) {
            set->setVisible(false);
            allowTouch(set, false);
        }
    };
    const bool social =
        readField(&GameDataObject::socialChatConnectEnabled) && readField(&GameDataObject::socialFeaturesEnabled);
    // Clan ids start at 1. A player with both social flags on but clanId 0 still gets the footer
    // with submit alone.
    const bool inClan = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) >= 1;
    const bool oldLayout = !presentation.useNewFilterLayout;

    // The hint takes precedence over the social footers. Returning early also skips the disabling
    // further down, so this button can be tapped from the start and checkIsDecent decides whether
    // the look may go on.
    if (!options().textHintUntilDressed.empty()) {
        hideSet("footer.btn_set_1");
        hideSet("footer.btn_set_2");
        if (hasPlacedElement("footer.btn_set_nuf")) {
            setChildVisible("footer.btn_set_nuf", true);
            allowTouch(find("footer.btn_set_nuf"), true);
            submission.button = findButton("footer.btn_set_nuf.btn");
            removeTapHandlers("footer.btn_set_nuf.btn");
            setLocalizedText("footer.btn_set_nuf.btn", options().textHintUntilDressed, Fit::Shrink);
            onSwallowedTap("footer.btn_set_nuf.btn", TapHandler(this, &EventStyleUltra::checkIsDecent));
            setLocalizedText("txt_optional", options().textHintUntilDressed);
        }
        return;
    }

    std::string submitPath;
    if (!social || !inClan) {
        hideSet("footer.btn_set_2");
        hideSet("footer.btn_set_nuf");
        setChildVisible("footer.btn_set_1", true);
        allowTouch(find("footer.btn_set_1"), true);
        submitPath = "footer.btn_set_1.btn";
        if (PlacableButton* advice = findButton(adviceButtonPath()); advice && oldLayout)
            advice->setVisibleAndEnabled(false);
    } else {
        // The newer layout keeps btn_set_1 for social players too and finds its submit button
        // there, so the set is hidden only in the older layout, where btn_set_2 replaces it.
        if (oldLayout)
            hideSet("footer.btn_set_1");
        hideSet("footer.btn_set_nuf");
        if (oldLayout && !hasPlacedElement("footer.btn_set_2"))
            return;
        if (oldLayout)
            setChildVisible("footer.btn_set_2", true);
        const std::string advice = adviceButtonPath();
        if (hasPlacedElement(advice)) {
            removeTapHandlers(advice);
            onSwallowedTap(advice, TapHandler(this, &EventStyle::activateAdviceButton));
        }
        submitPath = oldLayout ? "footer.btn_right" : "footer.btn_set_1.btn";
    }
    submission.button = findButton(submitPath);
    if (!submission.button)
        return;
    // Submitting waits for the avatar: the button stays disabled until enableSubmitButtons runs at
    // the end of either set-up path.
    submission.button->setEnabled(false, false, true);
    removeTapHandlers(submitPath);
    // The one-time popup comes first only in a social event and while nothing is stored under
    // DidNotBorrowGarment. Any stored text, even "0", sends the tap straight to the restriction
    // popup.
    const bool hintDue = loadLocalData("LocalData", "DidNotBorrowGarment", true).empty() && isEventSocialEnabled();
    onSwallowedTap(submitPath, hintDue ? TapHandler(this, &EventStyle::callOneTimePopup)
                                       : TapHandler(this, &EventStyle::callRestrictionPopup));
    setLocalizedText(submitPath, "style_review", Fit::Shrink);
    submission.button->setDisabledSpinningWheel();
}

void EventStyleUltra::onExit()
{
    leaveEvent();
    BaseDressSceneUltra::onExit();
}

void EventStyleUltra::update(float dt)
{
    BaseDressSceneUltra::update(dt);
    frameChecks();
}

// A classic avatar is left wholly to EventStyle. Otherwise a resubmission only starts its
// downloads here and continues in downloadPerson and initializeAvatarCB, while a new entry does
// every step in place. A resubmission that has returned from the background also takes the direct
// path, where initializeAvatarStates loads the entered look.
void EventStyleUltra::initializeAvatar()
{
    if (hasClassicAvatar())
        return EventStyle::initializeAvatar();
    if (isResubmit() && !foregroundReturned) {
        createAvatarLayout();
        downloadResubmitGarments();
    } else {
        // The order matters: the background and the holder belong to the avatar layout, and
        // initializeAvatarStates dresses the avatar that createAvatar has just asked for.
        createAvatarLayout();
        initializeBackground();
        avatarLayout->getHolder()->createAvatar(getInitialEventPersonId(), true);
        initializeAvatarStates();
        updateUnwornAndSeasonBar();
        initializeEventRestrictions();
        // Submit stays disabled while the filters are showing, unless one-touch filtering is on.
        // With the filters open and oneTouchFiltering false the inner test is true, its negation
        // false, and the button is left alone.
        if (submission.button &&
            !(filters.controller && filters.controller->getFiltersShowing() && !presentation.oneTouchFiltering))
            enableSubmitButtons();
        raiseAboveControls(getAvatar());
        activateAllBtnPlus(nullptr);
        BaseDressSceneUltra::initializeAvatar();
    }
    onAddGarmentHandler(nullptr);
}

void EventStyleUltra::enableSubmitButtons()
{
    if (submission.button)
        submission.button->setEnabled(true, false, true);
    enableIfShown(presentation.useNewFilterLayout ? "footer.btn_set_1.btn" : "footer.footer_1.btn_action_2");
}

// Tries the entered look's person on a resubmission, then the cached choice, then the first person
// offered, and accepts an id only if the event still offers it. With personIds {7, 9} a cached 9
// gives 9, while a cached 4 gives 7 and replaces the cache with 7.
std::int32_t EventStyleUltra::getInitialEventPersonId()
{
    const EventDataObject& event = sceneEvent.data;
    if (!multiplePersons || personIds.empty())
        return event.personId;
    const auto offered = [this](std::int32_t id) { return std::ranges::count(personIds, id) > 0; };
    if (isResubmit()) {
        // The entered person is returned without touching cachedCurrentPersonId, so the player's
        // own choice survives a resubmission.
        const std::int32_t entered = readField(event.enteredOutfit, &UserOutfitDataObject::personId);
        if (offered(entered))
            return entered;
    }
    if (cachedCurrentPersonId > 0 && offered(cachedCurrentPersonId))
        return cachedCurrentPersonId;
    cachedCurrentPersonId = personIds.front();
    return cachedCurrentPersonId;
}

void EventStyleUltra::initializeBackground()
{
    DynamicButton* background = avatarLayout ? avatarLayout->getBackground() : nullptr;
    DynamicButton* foreground = avatarLayout ? avatarLayout->getForeground() : nullptr;
    if (!background || !foreground)
        return;
    const EventDataObject& event = sceneEvent.data;
    // Set before any early return, so that a foreground which never gets a picture stays hidden.
    foreground->displayFlags = DynamicButton::kShowWhenReady | DynamicButton::kHiddenWhileEmpty;
    if (StringUtil::isPresent(event.eventBackgroundImgUrl)) {
        background->setURLAndVersion(event.eventBackgroundImgUrl, event.version);
        // The callback is set before the download starts, so that a picture which is ready at once
        // still finds it.
        background->onImageReady = [this](DynamicButton* picture) { avatarBGLoaded(picture); };
        background->startDownload();
    } else {
        // An event without its own background gets the scenery, and its foreground is then not
        // loaded even if it has an address.
        loadScenery();
        return;
    }
    if (StringUtil::isPresent(event.eventForegroundImgUrl)) {
        foreground->setURLAndVersion(event.eventForegroundImgUrl, event.version);
        foreground->setMaskURL(event.eventForegroundImgMaskUrl);
        foreground->onImageReady = [this](DynamicButton* picture) { avatarFGLoaded(picture); };
        foreground->startDownload();
    }
}

// Chooses what the avatar wears first. A resubmission loads the entered look and stops. Otherwise
// a saved outfit is tried, then the event's initial garments are downloaded. Events without
// initial garments, and tour events even with them, go on to the scene data's garments or a
// default hair; the others get their tabs rebuilt.
void EventStyleUltra::initializeAvatarStates()
{
    const std::set<std::int32_t> initial = sceneEvent.data.initialGarmentsList;
    const bool tour = sceneEvent.data.eventQue == "tour";
    // Reset before loadResubmitGarments, which adds to the count instead of setting it.
    outfit.downloadCount = 0;
    bool restored = false;
    bool hairHandled = false;

    if (isResubmit()) {
        loadResubmitGarments();
    } else {
        // Opened without the server's list of garments that may be worn, the saved outfit is the one to restore.
        options().shouldUseSavedData |= options().validGarmentIds.empty();
        restored = loadLocalGarmentToAvatar(initial.empty());
        if (restored) {
            hairHandled = true;
            initialGarmentCheck = !initial.empty();
        } else if (!initial.empty() && !tour) {
            // Both flags are set before the download is asked for, because its callback clears
            // initialGarmentRedownload; set afterwards, an immediate answer would be overwritten.
            initialGarmentCheck = initialGarmentRedownload = true;
            hairHandled = true;
            downloadInitialGarments([this](const GarmentIds& ids) {
                // Downloaded ids go in front of those already waiting: {5, 6} arriving at {9}
                // gives {5, 6, 9}. If the list is empty after allGarmentsDownloaded, the avatar is
                // shown here, since it was hidden for the wait.
                outfit.garmentIdsToAdd.insert(outfit.garmentIdsToAdd.begin(), ids.begin(), ids.end());
                initialGarmentRedownload = false;
                allGarmentsDownloaded(true);
                if (outfit.garmentIdsToAdd.empty() && getAvatar())
                    getAvatar()->setVisible(true);
            });
        }
    }
    if (isResubmit())
        return;

    if (initial.empty() || tour) {
        const EventStyleSceneData* data = eventOptions();
        Avatar* avatar = getAvatar();
        if (data && avatar && !data->avatarGarments.empty() && !data->avatarGarmentsVersion.empty()) {
            avatar->addGarmentsToSlot(data->avatarGarments, data->avatarGarmentsVersion, false, true);
            for (const auto& garment : data->avatarGarments)
                outfit.garmentIdsToAdd.push_back(garment->id);
        } else if (!data && !hairHandled && avatar) {
            // The preferred default hair needs both its catalogue data and a registered garment.
            // Failing that, the other default is worn with version -1, and its id is not added to
            // garmentIdsToAdd.
            const int hairId = GarmentManager::getDefaultHair(true);
            Garment* hair = readGarments(hairId) ? GarmentManager::singleton()->getGarmentForID(hairId) : nullptr;
            if (hair) {
                avatar->addGarmentsToSlot({engine::Ref<Garment>(hair)}, {GarmentManager::getCatalogueVersion(hairId)},
                                          false, true);
                outfit.garmentIdsToAdd.push_back(hairId);
            } else if (Garment* builtIn =
                           GarmentManager::singleton()->getGarmentForID(GarmentManager::getDefaultHair(false))) {
                avatar->addGarmentsToSlot({engine::Ref<Garment>(builtIn)}, {-1}, false, true);
            }
            avatar->setVisible(true);
        }
        applyRecentPurchasedGarments();
        return;
    }

    // Without a restored outfit the avatar is hidden, so that it is not seen undressed while the
    // initial garments are on their way.
    if (!restored && getAvatar())
        getAvatar()->setVisible(false);
    if (initialGarmentCheck)
        scheduleUpdate();
    // The old tabs are marked as exiting and removed, and the list is cleared, before the new
    // layout is made; setUpLockableTabs has to follow, as it works on the new tabs.
    if (tabs.layout)
        tabs.layout->setisExiting(true);
    removeTabsLayout();
    if (PlacableScrollView* view = getScrollView())
        view->clearData(getClearDataIndex());
    createTabsLayout("style_tabs_3");
    setUpLockableTabs();
    applyRecentPurchasedGarments();
}

void EventStyleUltra::initializeEventRestrictions()
{
    const std::int32_t eventId = getSceneEventID();
    if (eventId > 0)
        updateAdviceReady(EventDataRestrictionHelper::verifyRules(eventId, getWornGarments()),
                          EventDataRestrictionHelper::numberOfRestrictions(eventId));
}

// Fetches only the garments that the registry lacks, and builds the person once they are there.
// For a look of 10, 11 and 12 with only 11 unknown, downloadCount rises by one and one request
// goes out. With nothing missing the person is queued at once.
void EventStyleUltra::downloadResubmitGarments()
{
    const auto look = copyModel<UserOutfitDataObject>(sceneEvent.data.enteredOutfit);
    if (!look)
        return;
    outfit.garmentIdsToAdd.clear();
    GarmentIds missing;
    for (const GarmentId id : look->garments) {
        if (GarmentManager::singleton()->getGarmentForID(id))
            continue;
        outfit.needsToLoadLocalGarments = true;
        outfit.hasLoadedLocalGarments = false;
        ++outfit.downloadCount;
        missing.push_back(id);
        if (readGarments(id))
            outfit.garmentIdsToAdd.push_back(id);
    }
    allResubmitGarmentsPresent = missing.empty();
    if (allResubmitGarmentsPresent) {
        postWork(this, "downloadPerson", &EventStyleUltra::downloadPerson, kDownloadPersonPriority);
        return;
    }
    if (avatarLayout && avatarLayout->getAvatarButton())
        avatarLayout->getAvatarButton()->addSpinningWheel();
    // Requests go out only after the whole look has been counted and the spinner added. Sent from
    // the counting loop, an early answer could bring the count to zero and build the person too
    // soon.
    for (const GarmentId id : missing)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kDressingDownloadPriority, this,
                                                                     {this, &EventStyleUltra::garmentDownloadedCallbk});
}

// Counts down whichever garment arrives. With three awaited, the first two calls leave 2 and 1 and
// return; the third reaches 0 and queues the person. The id list is emptied because
// loadResubmitGarments fills it afresh.
void EventStyleUltra::garmentDownloadedCallbk(GarmentId)
{
    if (--outfit.downloadCount > 0)
        return;
    postWork(this, "downloadPerson", &EventStyleUltra::downloadPerson, kDownloadPersonPriority);
    if (avatarLayout && avatarLayout->getAvatarButton())
        avatarLayout->getAvatarButton()->removeSpinningWheel();
    outfit.garmentIdsToAdd.clear();
}

void EventStyleUltra::downloadPerson()
{
    // This runs as queued work, so the avatar layout is checked again here.
    if (!avatarLayout)
        return;
    initializeBackground();
    // Set before createAvatar, so that the holder can report a person who is ready immediately.
    avatarLayout->getHolder()->avatarReadyCallback = {this, &EventStyleUltra::initializeAvatarCB};
    avatarLayout->getHolder()->createAvatar(getInitialEventPersonId(), false);
}

// Does for a resubmission what initializeAvatar does in place for a new entry, now that the person
// exists to be dressed.
void EventStyleUltra::initializeAvatarCB()
{
    loadResubmitGarments();
    updateUnwornAndSeasonBar();
    initializeEventRestrictions();
    enableSubmitButtons();
    raiseAboveControls(getAvatar());
    activateAllBtnPlus(nullptr);
    // Cleared so that a later person built by the same holder does not load the entered look over
    // again.
    if (isResubmit() && avatarLayout)
        avatarLayout->getHolder()->avatarReadyCallback.clear();
    BaseDressSceneUltra::initializeAvatar();
}

// Requests every garment of the entered look, including those already registered, because
// resubmitGarmentDownloaded handles each arrival. The avatar is hidden meanwhile. Clearing
// garmentIdsToAdd first keeps a second call from listing garments twice.
void EventStyleUltra::loadResubmitGarments()
{
    const auto look = copyModel<UserOutfitDataObject>(sceneEvent.data.enteredOutfit);
    Avatar* avatar = getAvatar();
    if (!look || !avatar)
        return;
    outfit.garmentIdsToAdd.clear();
    GarmentIds wanted;
    for (const GarmentId id : look->garments) {
        outfit.needsToLoadLocalGarments = true;
        outfit.hasLoadedLocalGarments = false;
        ++outfit.downloadCount;
        wanted.push_back(id);
        if (readGarments(id))
            outfit.garmentIdsToAdd.push_back(id);
    }
    avatar->setVisible(false);
    // An empty look makes no request, so no callback would follow; the avatar is shown and the
    // buttons are updated here instead.
    if (wanted.empty()) {
        avatar->setVisible(true);
        checkIsDecentButtonStates();
    }
    for (const GarmentId id : wanted)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kDressingDownloadPriority, this,
                                                                     {this, &EventStyle::resubmitGarmentDownloaded});
    setTuckInBtn(look->isTucked);
}

// The avatar names the part that is missing, and an empty name means the look is decent. "shoes",
// for example, fires DECENT_CHECK_FAILED with txt_decent_missing_shoes and stops there.
void EventStyleUltra::checkIsDecent(Node* sender)
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    const std::string missing = avatar->getGarmentMissingToBeDecent();
    static const std::map<std::string, std::string> kMessages = {{"shoes", "txt_decent_missing_shoes"},
                                                                 {"top", "txt_decent_missing_top"},
                                                                 {"bottom", "txt_decent_missing_bottom"},
                                                                 {"body", "txt_missing_body"}};
    const std::string eventId = std::to_string(getSceneEventID());
    if (const auto message = kMessages.find(missing); message != kMessages.end()) {
        GuidedFlowManager::fireEvent("DECENT_CHECK_FAILED", message->second);
        if (GameApplication::isUserInTutorial())
            Pixlog::logAction("Event", {{"action_item", "nuf_decent_fail"},
                                        {"item_id", eventId},
                                        {"type", "nuf_action"},
                                        {"status", missing}});
        return;
    }
    // A missing part without a message of its own still blocks the submission, but fires no event.
    if (!missing.empty())
        return;
    GuidedFlowManager::fireEvent("DECENT_CHECK_SUCCESS", std::string());
    // With event details enabled the restriction popup takes over, and neither the tutorial's
    // submit log nor the direct submission below is reached.
    if (options().isEventDetailsEnabled)
        return callRestrictionPopup(sender);
    if (GameApplication::isUserInTutorial())
        Pixlog::logAction("Event", {{"action_item", "nuf_submit"}, {"item_id", eventId}, {"type", "nuf_action"}});
    activateBtnSubmit(submission.button);
}

} // namespace velloquin
