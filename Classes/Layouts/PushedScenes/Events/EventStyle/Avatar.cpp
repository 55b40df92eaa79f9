// Putting the right look on the avatar as the scene opens, and watching that a prescribed starting look stays on.
#include "Avatar/Avatar.h"

#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Events/EventDataHelper.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <memory>

namespace velloquin {
namespace {

/// More missing starting garments than this, counted over the frames, and the scene gives up.
constexpr int kMostMissingInitialGarments = 7;
constexpr int kShoesSlot = 5;

} // namespace

std::string EventStyle::prescribedSkin() const
{
    // Only the first listed skin counts: a list of "olive", "tan" gives "_olive", the same form as
    // the "_olive" body built in initializeAvatar. Callers test for empty before they compare with
    // getSkin(), so an event without skins leaves the avatar's own skin alone.
    const auto& skins = sceneEvent.data.skins;
    return skins.empty() ? std::string() : "_" + skins.front();
}

bool EventStyle::initialGarmentsOfType(const std::string& superType) const
{
    // An empty starting list gives false, which leaves the hair and make-up tabs open in
    // setUpLockableTabs.
    return std::ranges::any_of(sceneEvent.data.initialGarmentsList,
                               [&](std::int32_t id) { return garmentSuperType(id) == superType; });
}

/// Fetches the starting garments; their ids go to `done` once all have come.
void EventStyle::downloadInitialGarments(std::function<void(const GarmentIds&)> done)
{
    const auto& initial = sceneEvent.data.initialGarmentsList;
    EventDataHelper::hlpr.downloadInitialGarments(
        {initial.begin(), initial.end()},
        [done = std::move(done)](const std::set<std::int64_t>& arrived) {
            // The ids arrive as an ordered set, so `done` gets each id once and in ascending
            // order, narrowed to GarmentId.
            GarmentIds ids;
            for (const std::int64_t id : arrived)
                ids.push_back(static_cast<GarmentId>(id));
            done(ids);
        },
        static_cast<const EventStyle*>(this));
}

// Chooses one source for the first look: a bare avatar on request, the entered outfit of a
// resubmission, the saved outfit, or the event's starting garments. `dressed` records that a
// source was found, so the default hair further down is added only when none was. The starting
// look is then laid over whatever was chosen, and finishAvatar runs last on every path.
void EventStyle::initializeAvatar()
{
    AvatarPlacableLayout* layout = createAvatarLayout();
    const bool randomBody =
        GameApplication::getInstance()->getUseOldLoginFlow() || GameApplication::getInstance()->isFirstNufCompleted();
    layout->getHolder()->createAvatarWithString(randomBody ? "random" : "_olive");
    loadScenery();

    const EventStyleSceneData* data = eventOptions();
    const bool hasInitial = hasInitialGarments();
    // A "tour" event may list starting garments without having them applied here: it skips the
    // skin, the hiding, the locked tabs and the frame check below, but still counts as hasInitial.
    const bool initialApply = hasInitial && sceneEvent.data.eventQue != "tour";
    // Reset before any branch runs, because loadResubmitGarments counts its missing garments up
    // from this value.
    outfit.downloadCount = 0;
    bool dressed = false;
    bool loadedLocal = false;

    if (data && data->resetAvatarOnLoad) {
        dressed = true;
    } else if (isResubmit()) {
        loadResubmitGarments();
        dressed = true;
    } else {
        // Opened without the server's list of garments that may be worn, the saved outfit is the one to restore.
        options().shouldUseSavedData |= options().validGarmentIds.empty();
        if (loadLocalGarmentToAvatar(!hasInitial)) {
            loadedLocal = dressed = true;
            // A saved look may lack some of the starting garments, so the frame check is armed to
            // find them.
            initialGarmentCheck = hasInitial;
        } else if (initialApply) {
            // The second flag marks a download under way. It holds watchInitialGarments back and
            // keeps the block further down from asking for the same garments again.
            initialGarmentCheck = initialGarmentRedownload = true;
            downloadInitialGarments([this](const GarmentIds& ids) {
                outfit.garmentIdsToAdd.insert(outfit.garmentIdsToAdd.end(), ids.begin(), ids.end());
                // The flag drops before the garments are handled, so the frame check can resume
                // once the look has settled. The avatar is shown here only if no ids are left
                // waiting after that.
                initialGarmentRedownload = false;
                allGarmentsDownloaded(true);
                if (outfit.garmentIdsToAdd.empty() && getAvatar())
                    getAvatar()->setVisible(true);
            });
            dressed = true;
        }
    }

    if (initialApply) {
        Avatar& avatar = *getAvatar();
        if (const std::string skin = prescribedSkin(); !skin.empty() && skin != avatar.getSkin())
            applyTheSkin(skin, true);
        // Reached when no starting download is under way, for example after a saved look was
        // loaded. The avatar stays hidden meanwhile, and revealAvatarPending leaves showing it to
        // watchInitialGarments, which waits for a settled pass with nothing missing.
        if (!initialGarmentRedownload) {
            initialGarmentRedownload = true;
            downloadInitialGarments([this](const GarmentIds& ids) {
                outfit.garmentIdsToAdd.insert(outfit.garmentIdsToAdd.end(), ids.begin(), ids.end());
                initialGarmentRedownload = false;
                revealAvatarPending = true;
                allGarmentsDownloaded(true);
            });
            getAvatar()->setVisible(false);
        }
        if (!loadedLocal)
            getAvatar()->setVisible(false);
        // The scroll data and tabs are replaced before finishAvatar, which opens the garments tab
        // and so needs the new buttons in place.
        rebuildLockedTabs();
        if (initialGarmentCheck)
            scheduleUpdate();
    }
    if (hasInitial && !isResubmit())
        applyRecentPurchasedGarments();

    if (!hasInitial && !isResubmit()) {
        if (data) {
            if (!getAvatar())
                avatarLayout->getHolder()->createAvatarWithString("random");
            Avatar& avatar = *getAvatar();
            if (!data->skinColor.empty() && data->skinColor != avatar.getSkin())
                applyTheSkin(data->skinColor, false);
            // Garments and versions are passed on side by side, so both lists must be filled
            // before either is used.
            if (!data->avatarGarments.empty() && !data->avatarGarmentsVersion.empty()) {
                avatar.addGarmentsToSlot(data->avatarGarments, data->avatarGarmentsVersion, true, true);
                for (const auto& garment : data->avatarGarments)
                    outfit.garmentIdsToAdd.push_back(garment->id);
                dressed = true;
            }
            setTuckInBtn(data->isTuckin);
        }
        if (!dressed) {
            // The preferred default hair is used only if readGarments knows it; otherwise the
            // other default goes on with -1 for its version. If the manager has neither, no hair
            // is added, but the avatar is still shown.
            const int hairId = GarmentManager::getDefaultHair(true);
            const bool known = static_cast<bool>(readGarments(hairId));
            const int hair = known ? hairId : GarmentManager::getDefaultHair(false);
            if (Garment* garment = GarmentManager::singleton()->getGarmentForID(hair))
                getAvatar()->addGarmentsToSlot({engine::Ref<Garment>(garment)},
                                               {known ? GarmentManager::getCatalogueVersion(hair) : -1}, true, true);
            getAvatar()->setVisible(true);
        }
        applyRecentPurchasedGarments();
    }
    finishAvatar();
}

/// The tabs of a prescribed starting look: what it brings cannot be changed.
void EventStyle::rebuildLockedTabs()
{
    if (PlacableScrollView* view = getScrollView())
        view->clearData(0);
    // The old tabs go before the new layout is made. setUpLockableTabs fills positions 1 to 3, and
    // the skin tab takes position 4 here, locked when the event lists at least one skin.
    removeTabsLayout();
    createTabsLayout("style_tabs_4");
    setUpLockableTabs();
    setupTabButton(StyleTab::Skin, 4, "skin",
                   sceneEvent.data.skins.empty() ? TapHandler(this, &BaseDressScene::activateSkinBtn)
                                                 : TapHandler(this, &EventStyle::activateSkinBtnLocked));
}

void EventStyle::setUpLockableTabs()
{
    setupTabButton(StyleTab::Garments, 1, "hanger", {this, &BaseDressScene::activateAllBtnPlus});
    setupTabButton(StyleTab::Hair, 2, "hair",
                   initialGarmentsOfType("hair") ? TapHandler(this, &EventStyle::activateHairBtnLocked)
                                                 : TapHandler(this, &BaseDressScene::activateHairBtn));
    setupTabButton(StyleTab::Makeup, 3, "makeup",
                   initialGarmentsOfType("makeup") ? TapHandler(this, &EventStyle::activateMakeupBtnLocked)
                                                   : TapHandler(this, &BaseDressScene::activateMakeupBtn));
}

void EventStyle::finishAvatar()
{
    updateUnwornAndSeasonBar();
    const std::int32_t eventId = getSceneEventID();
    // Rules are looked up only for a positive event id; without one the requirements counter keeps
    // its state.
    if (eventId > 0)
        updateAdviceReady(EventDataRestrictionHelper::verifyRules(eventId, getWornGarments()),
                          EventDataRestrictionHelper::numberOfRestrictions(eventId));
    if (submission.button)
        submission.button->setEnabled(true);
    enableIfShown(presentation.useNewFilterLayout ? "footer.btn_set_1.btn" : "footer.footer_1.btn_action_2");
    raiseAboveControls(getAvatar());
    activateAllBtnPlus(nullptr);
    // Runs the base step through a virtual hook, so a variant can replace it without repeating the
    // steps above.
    baseInitializeAvatar();
}

/// A hidden button here still takes taps, so one of a button set that is not on show stays off: the hint's button
/// of a tutorial must not be passed over by the set behind it.
void EventStyle::enableIfShown(const std::string& path)
{
    PlacableButton* button = findButton(path);
    if (!button)
        return;
    // The walk starts at the button itself and stops short of the scene, so one hidden ancestor is
    // enough to leave the button as it was, while the scene's own visibility plays no part.
    for (const engine::Node* node = button; node && node != this; node = node->getParent()) {
        if (!node->isVisible())
            return;
    }
    button->setEnabled(true, false, true);
}

void EventStyle::loadResubmitGarments()
{
    const auto look = copyModel<UserOutfitDataObject>(sceneEvent.data.enteredOutfit);
    if (!look)
        return;
    Avatar* avatar = getAvatar();
    if (!look->skinTone.empty() && avatar && look->skinTone != avatar->getSkin()) {
        // Visibility is read before the skin is loaded and written back after it, so changing the
        // skin neither shows nor hides the avatar.
        const bool visible = avatar->isVisible();
        avatar->initFromFile(look->skinTone, true, false);
        avatar->setVisible(visible);
    }

    outfit.garmentIdsToAdd.clear();
    GarmentBatch known;
    GarmentIds missing;
    for (const GarmentId id : look->garments) {
        // Sorts the look into garments at hand and garments to fetch. For ids 11, 12 and 13 with
        // 12 unknown, the batch holds 11 and 13, `missing` holds 12, and downloadCount rises by 1.
        if (Garment* garment = GarmentManager::singleton()->getGarmentForID(id)) {
            known.add(garment, GarmentManager::getCatalogueVersion(id));
            if (readGarments(id))
                outfit.garmentIdsToAdd.push_back(id);
            continue;
        }
        outfit.needsToLoadLocalGarments = true;
        outfit.hasLoadedLocalGarments = false;
        ++outfit.downloadCount;
        missing.push_back(id);
        outfit.garmentIdsToAdd.push_back(id);
    }

    if (!missing.empty()) {
        // Requests start only after the loop, so downloadCount already covers every missing
        // garment when the first one arrives. The known batch is not put on along this path.
        for (const GarmentId id : missing)
            GarmentDownloadManager::getInstance()->createDownloadRequest(
                id, kDressingDownloadPriority, this, {this, &EventStyle::resubmitGarmentDownloaded});
    } else if (avatar && !known.empty()) {
        // Set before the garments are added, so it is in place when they finish. The avatar is
        // fetched again inside, since it may be gone by then.
        avatar->setAddGarmentsCompleteFunc([this] {
            if (Avatar* dressedAvatar = getAvatar()) {
                dressedAvatar->setVisible(true);
                GuidedFlowManager::fireEvent(dressedAvatar->wearingSlot(kShoesSlot) ? "AVATAR_IS_WEARING_SHOES"
                                                                                    : "AVATAR_IS_NOT_WEARING_SHOES",
                                             std::string("*"));
            }
        });
        avatar->addGarmentsToSlot(known.garments, known.versions, true, false);
        checkIsDecentButtonStates();
    } else if (avatar) {
        // A look without garments has nothing to wait for, so the avatar is shown at once.
        avatar->setVisible(true);
        checkIsDecentButtonStates();
    }
    setTuckInBtn(look->isTucked);
}

void EventStyle::resubmitGarmentDownloaded(GarmentId garmentId)
{
    // The shared callback runs first, and the count is read afterwards. The waiting ids are
    // cleared only at 0, since earlier arrivals still need the list.
    garmentsDownloadedCallback(garmentId);
    if (outfit.downloadCount == 0)
        outfit.garmentIdsToAdd.clear();
}

void EventStyle::watchInitialGarments()
{
    Avatar* avatar = getAvatar();
    // Garments that are being put on are not missing: only a look that has settled is counted.
    if (!initialGarmentCheck || initialGarmentRedownload || !avatar || outfit.footerTouchLocked || outfit.isArriving())
        return;
    bool anyMissing = false;
    for (const std::int32_t id : sceneEvent.data.initialGarmentsList) {
        if (garmentSuperType(id) == "default" || isWearing(id))
            continue;
        anyMissing = true;
        // The count carries over from pass to pass. With three garments missing each time it reads
        // 3, then 6, and on the third pass the second garment makes it 8, which is over 7 and ends
        // the attempt.
        if (++missingInitialGarmentCount > kMostMissingInitialGarments) {
            // Switched off before the dialog opens, so later frames return early and cannot open
            // it again.
            initialGarmentCheck = false;
            showConfirmation({.title = localized("Message"),
                              .body = localized("celebrity_avatar_error_message"),
                              .yesLabel = localized("localization_ok"),
                              .yesHandler = {this, &EventStyle::challengeTimerExpired}});
            return;
        }
    }
    if (HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion) {
        if (const std::string skin = prescribedSkin(); !skin.empty() && skin != avatar->getSkin())
            applyTheSkin(skin, true);
    }
    if (anyMissing) {
        // Holds back the following frames until the reply, so one gap leads to one download rather
        // than one per frame.
        initialGarmentRedownload = true;
        downloadInitialGarments([this](const GarmentIds& ids) {
            outfit.garmentIdsToAdd.insert(outfit.garmentIdsToAdd.end(), ids.begin(), ids.end());
            // The iterator form: clang, which builds the fuzzers, cannot compile the standard library's ranges.
            std::sort(outfit.garmentIdsToAdd.begin(), outfit.garmentIdsToAdd.end());
            // unique drops only neighbouring equals, hence the sort before it: 5, 3 waiting and 3,
            // 8 arriving become 3, 3, 5, 8 and then 3, 5, 8.
            outfit.garmentIdsToAdd.erase(std::unique(outfit.garmentIdsToAdd.begin(), outfit.garmentIdsToAdd.end()),
                                         outfit.garmentIdsToAdd.end());
            initialGarmentRedownload = false;
            allGarmentsDownloaded(true);
        });
    } else if (std::exchange(revealAvatarPending, false)) {
        // The exchange clears the flag as it is read, so the avatar is shown once and later passes
        // leave its visibility alone.
        avatar->setVisible(true);
    }
}

} // namespace velloquin
