// What a tap on a tile does: the gates that may stop it, and the taking off or queueing of its garment.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Dressing/BeautyRules.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ActionDataManager.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

// A null answer means that the garment cannot be worn yet, and isReadyToWear and isWearing both
// test for it.
Garment* loadedGarment(GarmentId id)
{
    return GarmentManager::singleton()->getGarmentForID(id);
}

std::string superTypeOf(GarmentId id)
{
    return garmentValue(id, &GarmentDataManager::getSuperType);
}

void explainRestriction(std::int32_t eventId, const std::set<int>& brokenRules)
{
    std::vector<std::string> names;
    // If the event cannot be read the popup still appears, with an empty list of rules. Otherwise
    // the names follow the ascending order of the set, so rules 7 and 2 are listed as 2 and then
    // 7, parted by a comma.
    if (const auto event = readModel<EventDataObject>(eventId)) {
        for (const int rule : brokenRules)
            names.push_back(event->getFilterIDToText(rule));
    }
    showConfirmation({.title = localized("garment_fails_restriction_title"),
                      .body = localized("garment_fails_restriction_body", StringUtil::join(names, ",")),
                      .yesLabel = localized("localization_ok")},
                     kReplacePrevious);
}

} // namespace

void BaseDressScene::activateBtnTapIcon(engine::Node* tapped)
{
    if (!tapped || !submission.submitAllowed || submission.popupPushed || GarmentIconLayout::isBuying)
        return;
    auto* self = dynamic_cast<GarmentIconLayout*>(tapped);
    // The touch may land on the tile or on something inside it. The Ref holds the tile through
    // activateGarmentForAvatar, because its fields are read again afterwards.
    const engine::Ref<GarmentIconLayout> tile = self ? self : tapped->findAncestor<GarmentIconLayout>();
    if (!tile)
        return;

    std::int64_t id = tile->garmentId;
    const std::string superType = superTypeOf(tile->garmentId);
    activateGarmentForAvatar(tile->garmentId, tile);

    // This and the events below also run after a refused tap, since activateGarmentForAvatar does
    // not report its outcome.
    if (isEventStyleScene() && superType != "hair" && superType != "makeup") {
        // Only a definite true counts as the closet; an unknown owner is logged as the shop. A
        // borrowable tile goes before both.
        const GarmentSection ownSection =
            ownsGarment(tile->garmentId) == true ? GarmentSection::Closet : GarmentSection::Shop;
        garmentSectionPixlog(tile->isBorrowable ? GarmentSection::Borrow : ownSection);
    }
    if (superType == "makeup")
        GuidedFlowManager::fireEvent("MAKEUP_SELECTED", id);
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("garment_click", {{"type", "nuf_action"}, {"item_id", id}});
}

// A tap passes its tile, whose id then wins over the first argument. A caller that has just an id
// gets the visible tile for it, if there is one; without a tile the three refusals below have
// nothing to judge and are skipped.
void BaseDressScene::activateGarmentForAvatar(GarmentId garmentId, GarmentIconLayout* tappedTile)
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    const GarmentId id = tappedTile ? tappedTile->garmentId : garmentId;
    GarmentIconLayout* tile = tappedTile ? tappedTile : getVisibleGarmentIconLayout(id);
    // A combo of -1 means that the tile shows no accessory. In that case the one the avatar wears
    // is taken along.
    const bool showsAccessory = tile && tile->getAccessoryHairCombo() != -1;
    const TryOn tryOn{id, loadedGarment(id), superTypeOf(id), tile,
                      showsAccessory ? loadedGarment(tile->getAccessoryHairCombo()) : avatar->getHairAccessory()};
    // A null accessory reads as "none worn" in the later steps, so a tile whose accessory is not
    // loaded has to stop here.
    if (showsAccessory && !tryOn.accessory)
        return;
    if (!isReadyToWear(tryOn)) {
        GuidedFlowManager::fireEvent("BUTTON_ENABLE", "*");
        return;
    }
    countClanClosetTap();
    // The first refusal ends the chain, so the player gets one explanation at most. All of them
    // come before saveToHistory, which keeps a refused tap from leaving an undo step.
    if (tile && (refuseRestricted(*tile) || refuseBorrowing(*tile) || refuseLockedAccessory(*tile)))
        return;

    // Must come before the outfit changes, so that undo leads back to the look before this tap.
    saveToHistory();
    checkIfStartedDressing();
    if (avatar->wearingGarment(tryOn.garment)) {
        // Tapping something worn takes off clothes and hair accessories only. Worn hair or makeup
        // stays on, since it is replaced by choosing another.
        if (tryOn.superType == "garment" || tryOn.superType == "hair_accessory")
            takeOff(tryOn);
    } else {
        if (tappedTile)
            ActionDataManager::singleton()->saveClickTrackingData("avatar_garment_tap", id);
        if (!settleWhoseItIs(tryOn))
            return;
        putOn(tryOn);
    }

    refreshClanClosetIfDue();
    GuidedFlowManager::fireEvent("GARMENT_SELECTED", "*");
    saveGarmentsInFileWorkOrder();
}

/// A hair brings the variant of the worn accessory with it, and an accessory the black hair of its style.
bool BaseDressScene::isReadyToWear(const TryOn& tryOn)
{
    if (!tryOn.garment)
        return false;
    if (tryOn.superType == "hair" && tryOn.accessory) {
        // A variant of 0 means that nothing has to come along, so there is nothing to wait for.
        // Any other id must be loaded, or the hair would go on without its accessory.
        const GarmentId variant = getCompatibleHairAccessoryId(tryOn.id);
        return variant == 0 || loadedGarment(variant);
    }
    if (tryOn.superType == "hair_accessory") {
        const GarmentId hair = findBlackHairMatch(garmentValue(tryOn.id, &GarmentDataManager::getSecondaryTitle));
        return hair == kNoGarment || loadedGarment(hair);
    }
    return true;
}

bool BaseDressScene::refuseRestricted(GarmentIconLayout& tile)
{
    // A tile that breaks a rule is let through outside an event scene, for a sleeping friend and
    // for a clan purchase. True means that the popup is up and the caller must stop.
    if (!isEventStyleScene() || !tile.breaksRestriction || tile.getIsSleepingFriend() || tile.getIsClanBought())
        return false;
    explainRestriction(getSceneEventID(), tile.getRestrictionFilterID());
    return true;
}

// Expects an avatar and a loaded garment, both of which activateGarmentForAvatar has checked.
void BaseDressScene::takeOff(const TryOn& tryOn)
{
    if (tryOn.id == outfit.unownedGarmentId) {
        storeUnownedGarment(kNoGarment);
        activateStyleAlert(false, true);
    }
    if (getAvatar()->canRedo())
        slideOutEffect();
    setUndoVisible(getAvatar()->canUndo());
    // The whole loan is dropped at once so that no lender outlives the garment. The undo step
    // saved just before still holds it.
    if (tryOn.id == outfit.loan.garmentId)
        outfit.loan = {};

    getAvatar()->RemoveGarment(tryOn.garment, true);
    // The calls from here on work from the worn outfit, so they have to follow RemoveGarment.
    trackActiveGarmentIds();
    shouldShowTuckBtn();
    updateUnwornAndSeasonBar();
    updateRestrictionsIcon();
    checkIsDecentButtonStates();
}

/// Notes clothes as owned, unowned or borrowed. False when a loan is refused.
bool BaseDressScene::settleWhoseItIs(const TryOn& tryOn)
{
    // Hair, makeup and accessories pass without any note of ownership, and so does everything in a
    // fashion fix.
    if (tryOn.superType != "garment" || sceneKind == SceneKind::FashionFix)
        return true;
    if (tryOn.tile && isLoanFrom(*tryOn.tile))
        return borrowGarment(tryOn.id);

    // A tutorial dresses from the fake closet, and the top bar counts from it too.
    if (options().useFakeGarments && hud().wardrobe.garmentDataId != 0)
        hud().setUserGarmentDataID(0);
    // The closet that the top bar shows decides, which is the one the list was built from.
    const auto closet = readModel<UserGarmentsDataObject>(hud().wardrobe.garmentDataId);
    // The condition asks whether the closet could be read, not whether the garment is owned; that
    // answer is in *owned. An unreadable closet leaves the notes alone and sends no event.
    if (const std::optional<bool> owned = closet ? std::optional(closet->checkIsOwned(tryOn.id)) : std::nullopt) {
        if (!*owned)
            outfit.unownedGarmentId = tryOn.id;
        GuidedFlowManager::fireEvent(*owned ? "SELECT_OWNED_GARMENT" : "SELECT_UNOWNED_GARMENT",
                                     static_cast<engine::Node*>(tryOn.tile));
    }
    return true;
}

void BaseDressScene::putOn(const TryOn& tryOn)
{
    const bool isMakeup = tryOn.superType == "makeup";
    // Other skins need their own version of a makeup, so these are fetched ahead. The default
    // makeup is left out.
    if (isMakeup && !tryOn.garment->isDefault)
        prefetchMakeupForOtherSkins(tryOn.id, dressing::catalogueIdRange());

    if (getAvatar()->canRedo())
        slideOutEffect();
    // A second tap may come before the work order of the first.
    if (!outfit.dressingQueued)
        outfit.queued.clear();
    outfit.queued.add(tryOn.garment, GarmentManager::getCatalogueVersion(tryOn.id));
    outfit.garmentIdsToAdd.push_back(tryOn.id);
    if (tryOn.tile && !overlays.wearing)
        addToPrevActiveLayouts(tryOn.id, tryOn.tile);
    const bool mayBeNew = isMakeup || (tryOn.tile && tryOn.tile->getAccessoryHairCombo() >= 0);
    // takeNewMark stands before the test for a tile, so it also runs for a garment put on without
    // one. Clothes without an accessory combo never reach it.
    if (mayBeNew && takeNewMark(garmentValue(tryOn.id, &GarmentDataManager::getName)) && tryOn.tile)
        tryOn.tile->removeAlerts();
    noteFirstTryOn();
    queueDressing();

    // The partner goes on after the garment itself has been queued. isReadyToWear has already
    // turned away a hair or accessory whose partner is not loaded.
    if (tryOn.superType == "hair" && tryOn.accessory)
        addBackHairAccessoryIfPossible(tryOn.id, tryOn.accessory->id);
    if (tryOn.superType == "hair_accessory")
        changeToBlackHairIfNeeded(tryOn.id);
}

void BaseDressScene::noteFirstTryOn()
{
    const std::string name = std::to_string(getSceneEventID());
    // Any stored value counts as noted, so "True" is written once for each event. Loading takes
    // the file name first, while saving takes the value first and the file name third.
    if (getFilterEvent() && loadLocalData("garmentButtonPressed", name, true).empty())
        saveLocalData("True", name, "garmentButtonPressed", true);
}

// A garment that is not loaded, or a scene without an avatar, counts as not wearing it.
bool BaseDressScene::isWearing(GarmentId garmentId)
{
    const Avatar* avatar = getAvatar();
    const Garment* garment = avatar ? loadedGarment(garmentId) : nullptr;
    return garment && avatar->wearingGarment(garment);
}

void BaseDressScene::saveToHistory()
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    const bool hadRedo = avatar->canRedo();
    // The loan is stored with the step so that undo can bring back whose garment it was. Saving
    // may end the redo steps, which is why canRedo is asked both before and after.
    avatar->saveToHistory(outfit.loan.garmentId, outfit.loan.fromUserId, outfit.loan.userType);
    if (hadRedo && !avatar->canRedo())
        slideOutEffect();
}

void BaseDressScene::prefetchMakeupForOtherSkins(GarmentId makeupId, const GarmentIds& candidates)
{
    const Avatar* avatar = getAvatar();
    if (!avatar)
        return;
    for (const GarmentId id : dressing::makeupForOtherSkins(makeupId, avatar->getSkin(), candidates)) {
        GarmentManager::singleton()->CheckVersionOfGarment(id);
        // No listener is passed, so nothing waits for these downloads or is told when they end.
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kDressingDownloadPriority);
    }
}

void BaseDressScene::checkIfStartedDressing()
{
    // The exchange makes this happen once per scene event. For event 42 and user 7 the preference
    // is "42___7". A created look skips the exchange and leaves the flag untouched.
    if (sceneKind != SceneKind::CreateLook && !std::exchange(sceneEvent.startedDressing, true))
        setPrefsBool(std::to_string(getSceneEventID()) + "___" + HudTopLayout::getCachedUserIDAsString(), true);
}

void BaseDressScene::garmentSectionPixlog(GarmentSection section)
{
    // Indexed by the value of GarmentSection, so both orders have to match. The empty first entry
    // belongs to None, which returns before the array is read.
    static constexpr const char* kNames[] = {"", "closet", "shop", "borrow", "hair", "makeup", "person"};
    // Only a change of section is logged: closet, closet, shop gives two entries. None does not
    // replace the remembered section.
    if (section == GarmentSection::None || std::exchange(outfit.currentGarmentSection, section) == section)
        return;
    Pixlog::logAction("Event", {{"source", kNames[static_cast<int>(section)]},
                                {"action_item", "select_garment_section"},
                                {"eventid", getSceneEventID()}});
}

} // namespace velloquin
