// Putting garments on the avatar, and the bookkeeping of the one unowned garment that may be among them.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"

#include <cstdlib>

namespace velloquin {
namespace {

// The key under which the explanation is marked as given. It is spelled like the handler that
// writes it.
constexpr const char* kReplacementExplained = "cancelUnownedReplacementGarment";

// Runs when the player confirms the explanation. The mark is written here and not when the popup
// opens, so the popup comes back on the next replacement if it went away without this button.
void cancelUnownedReplacementGarment()
{
    saveLocalData("True", kReplacementExplained, "LocalData", true);
    closeTopPopup();
}

// Speaks up once per local data store: whatever non-empty text lies under the key counts as
// already explained. Nothing is shown either while the game data has not been read.
void explainUnownedReplacement()
{
    const bool hasGameData = static_cast<bool>(readModel<GameDataObject>());
    if (!hasGameData || !loadLocalData("LocalData", kReplacementExplained, true).empty())
        return;
    showConfirmation({.title = localized("localization_unowned_text"),
                      .body = localized("unowned_garment_replace_item_text"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = cancelUnownedReplacementGarment},
                     kReplacePrevious);
}

} // namespace

// The flag lets several calls made before the worker runs share one posted worker, which then
// wears whatever outfit.queued holds at that time.
void BaseDressScene::queueDressing()
{
    if (!std::exchange(outfit.dressingQueued, true))
        postWork(this, "add_garments_to_slot_worker", &BaseDressScene::addGarmentsToSlotWorker);
}

// Wears the queued garments, then settles which unowned garment and which loan remain. The order
// matters: the earlier unowned garment is read before the new one is stored over it, and both are
// checked against what is worn only after the batch has gone on.
void BaseDressScene::addGarmentsToSlotWorker()
{
    // Cleared before anything else, even before the avatar check, so that a later queueDressing
    // can post a new worker.
    outfit.dressingQueued = false;
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    if (std::exchange(outfit.footerTouchLocked, false))
        allowTouch(find("footer"), true);
    // The stored id wins over the cached one. A stored -1 is an answer too, so the cache is asked
    // only where nothing was ever stored for this event.
    const GarmentId earlierUnowned = loadUnownedGarment().value_or(outfit.cachedUnownedGarmentId);

    const GarmentBatch batch = outfit.queued;
    // Set before the garments are added, so that completion finds the handler in place.
    avatar->setAddGarmentsCompleteFunc([this] { showDressedAvatar(); });
    avatar->addGarmentsToSlot(batch.garments, batch.versions, true, true);
    if (batch.empty())
        avatar->buildAvatarTexture(true);
    queuedGarmentsWorn();

    // Just one unowned garment may stay on. With 50 stored from before and 70 newly picked, 50
    // comes off if it is still being tried on, and the player is told why. Picking 50 again
    // changes nothing.
    if (outfit.unownedGarmentId != kNoGarment && earlierUnowned != outfit.unownedGarmentId &&
        isTryingOn(earlierUnowned)) {
        avatar->RemoveGarment(GarmentManager::singleton()->getGarmentForID(earlierUnowned), true);
        explainUnownedReplacement();
    }
    // Comes after the removal above. An unowned garment that did not end up on the avatar is
    // forgotten, in memory and in local data alike.
    storeUnownedGarment(isWearing(outfit.unownedGarmentId) ? outfit.unownedGarmentId : kNoGarment);
    if (outfit.loan.garmentId != kNoGarment && !isWearing(outfit.loan.garmentId))
        outfit.loan.end();
    showChangedOutfit();
}

void BaseDressScene::showChangedOutfit()
{
    trackActiveGarmentIds();
    shouldShowTuckBtn();
    checkIsDecentButtonStates();
    updateUnwornAndSeasonBar();
    updateGarmentSelectedStates();
    updateRestrictionsIcon();
    // A forced state of the undo button lasts only until the outfit changes; from here the button
    // follows getUndoBtnShouldBeVisible again.
    controls.undoVisibilityOverride = OutfitControls::Override::None;
    setUndoVisible(getUndoBtnShouldBeVisible());

    if (outfit.unownedGarmentId == kNoGarment)
        activateStyleAlert(false, true);
    if (sceneStack().getOverlayCount() == 0)
        checkAndSetStyleAlert();
}

// Called when the avatar has finished adding garments. The avatar is looked up anew, since it may
// be gone by then. One of the two shoe events is fired each time, so a guided flow can wait for
// either.
void BaseDressScene::showDressedAvatar()
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    avatar->setVisible(true);
    GuidedFlowManager::fireEvent(
        avatar->wearingSlot(kSlotShoes) ? "AVATAR_IS_WEARING_SHOES" : "AVATAR_IS_NOT_WEARING_SHOES", "*");
    checkIsDecentButtonStates();
}

/// An outfit put on at once leaves the footer to the open pull-down, which has locked it for reasons of its own.
void BaseDressScene::unlockFooter()
{
    if (presentation.oneTouchFiltering || !filters.controller || !filters.controller->getFiltersShowing())
        allowTouch(find("footer"), true);
}

// Rebuilds the queue from the ids asked for, then either leaves the wearing to the worker
// (deferred) or does it at once. Garments that are missing, have no super type, are slot defaults
// or are already worn are passed over.
void BaseDressScene::allGarmentsDownloaded(bool deferred)
{
    Avatar* avatar = getAvatar();
    outfit.queued.clear();
    for (const GarmentId id : outfit.garmentIdsToAdd) {
        Garment* garment = GarmentManager::singleton()->getGarmentForID(id);
        const std::string superType = garmentValue(id, &GarmentDataManager::getSuperType);
        if (!garment || superType.empty() || superType == "default" || isWearing(id))
            continue;
        // The event's initial garments go on without asking shouldDressAvatar or
        // shouldDressGarment; the rest need the consent of both.
        if (sceneEvent.data.initialGarmentsList.contains(id) || (shouldDressAvatar() && shouldDressGarment(garment)))
            outfit.queued.add(garment, GarmentManager::getCatalogueVersion(id));
    }
    outfit.hasLoadedLocalGarments = true;

    if (deferred) {
        queueDressing();
    } else {
        unlockFooter();
        // With nothing to add there is no completion to wait for, so the avatar is shown here.
        if (avatar && outfit.queued.empty()) {
            avatar->setVisible(true);
        } else if (avatar) {
            const bool classic = HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion;
            avatar->setAddGarmentsCompleteFunc([this] { showDressedAvatar(); });
            avatar->addGarmentsToSlot(outfit.queued.garments, outfit.queued.versions, classic, classic);
        }
    }
    onAddGarmentHandler();
}

// Asks for garments not yet awaited. With 9 already awaited, the list 7, 9, 7 requests 7 once and
// raises the count by 1. If the count went up one request at a time, a garment on disk could bring
// it back to 0 and dress the avatar before the others were asked for.
void BaseDressScene::downloadAndWear(const GarmentIds& ids)
{
    // All are counted first, since a garment that is on disk arrives inside its request.
    GarmentIds requested;
    for (const GarmentId id : ids) {
        if (outfit.awaitedGarments.insert(id).second)
            requested.push_back(id);
    }
    outfit.garmentIdsToAdd.insert(outfit.garmentIdsToAdd.end(), requested.begin(), requested.end());
    outfit.downloadCount += static_cast<int>(requested.size());
    for (const GarmentId id : requested)
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kDressingDownloadPriority, &outfit,
                                                                     {this, &BaseDressScene::stopAwaiting});
}

// The erase makes sure that a garment is counted down once, even if its download reports back
// after it was given up.
void BaseDressScene::stopAwaiting(GarmentId garmentId)
{
    if (outfit.awaitedGarments.erase(garmentId) > 0)
        garmentsDownloadedCallback(garmentId);
}

/// Downloads dropped all at once, as on a restart, tell nobody. The rest of the outfit must not wait for them.
void BaseDressScene::giveUpOnFailedDownloads()
{
    // Walks a copy, because stopAwaiting erases from the set itself.
    for (const GarmentId id : std::set(outfit.awaitedGarments)) {
        if (!GarmentDownloadManager::getInstance()->isGarmentDownloading(id))
            stopAwaiting(id);
    }
}

// Only the garment that brings the count to 0 starts the dressing, so an outfit of three goes on
// together after the third.
void BaseDressScene::garmentsDownloadedCallback(GarmentId)
{
    if (--outfit.downloadCount == 0)
        allGarmentsDownloaded(true);
}

std::string BaseDressScene::getUnwornEventKey() const
{
    return "cachedUnownedGarmentID_" + std::to_string(getSceneEventID());
}

// Tells "nothing stored" (nullopt) apart from "stored as none", which reads back as kNoGarment.
std::optional<GarmentId> BaseDressScene::loadUnownedGarment() const
{
    const std::string stored = loadLocalData("LocalData", getUnwornEventKey(), true);
    return stored.empty() ? std::nullopt : std::optional<GarmentId>(std::atoi(stored.c_str()));
}

// Keeps the two fields and the local data equal. No garment is written as "-1"; the entry is not
// deleted.
void BaseDressScene::storeUnownedGarment(GarmentId garmentId)
{
    outfit.unownedGarmentId = outfit.cachedUnownedGarmentId = garmentId;
    saveLocalData(std::to_string(garmentId), getUnwornEventKey(), "LocalData", true);
}

// Sets only the field in memory. The stored id stays behind on purpose of the comparison in
// addGarmentsToSlotWorker, which finds the replaced garment by the difference between the two. A
// borrowed garment does not count as unowned.
void BaseDressScene::checkAndSetUnowned(GarmentId garmentId)
{
    if (garmentValue(garmentId, &GarmentDataManager::getSuperType) == "garment" && garmentId != outfit.loan.garmentId &&
        ownsGarment(garmentId) == false)
        outfit.unownedGarmentId = garmentId;
}

// Reads the loan and the unowned garment back from what the avatar wears. If several worn garments
// are being tried on, the last one in the order of wornClothes is kept. Local data is written only
// when the id changed.
void BaseDressScene::updateIsUnownedBorrowed()
{
    const Avatar* avatar = getAvatar();
    // Without the closet nothing can be told of ownership, so the unowned garment stays as it was.
    if (!avatar || !readModel<UserGarmentsDataObject>(ownClosetId()))
        return;
    outfit.loan = {avatar->getBorrowedGarmentID(), avatar->getBorrowedFromUser(), avatar->getBorrowedUserType()};

    GarmentId unowned = kNoGarment;
    for (const GarmentId id : wornClothes()) {
        if (isTryingOn(id))
            unowned = id;
    }
    if (unowned != outfit.unownedGarmentId)
        storeUnownedGarment(unowned);
}

} // namespace velloquin
