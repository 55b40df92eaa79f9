// The outfit in progress, which is kept on the device for each event, and the look as the server is told of it.
#include "Avatar/Avatar.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Base/Clock.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalData.h"
#include "Platform/Preferences.h"

#include <algorithm>
#include <cstdlib>

namespace velloquin {
namespace {

/// The leading digits; 0 for a damaged value.
std::int32_t numberIn(const std::string& text)
{
    // A leading minus is read as well, so the "-1" that a save writes for "no loan" comes back as
    // -1, while an empty text gives 0.
    return static_cast<std::int32_t>(std::strtoll(text.c_str(), nullptr, 10));
}

bool hasClassicBody()
{
    return HudTopLayout::getUserAvatarVersion() == HudTopLayout::kClassicVersion;
}

bool isInCatalogue(GarmentId id)
{
    return static_cast<bool>(readGarments(id));
}

// Reads every field at once. Callers change some of them and store the whole record again, so a
// field left out here would be lost at the next save.
LocalEventData loadRecord(std::int32_t eventId)
{
    const auto load = [eventId](const char* key) { return loadLocalEventData(eventId, key); };
    return {.skin = load("event_skin_data"),
            .garments = load("event_garment_data"),
            .tuck = load("event_tuck_data"),
            .timeDressing = load("event_time_dressing"),
            .timeShopping = load("event_time_shopping"),
            .personId = load("event_person_id"),
            .personClicks = load("event_person_clicks"),
            .borrowedGarmentId = load("borrowed_garment_id"),
            .borrowedUserId = load("borrowed_user_id"),
            .borrowedType = load("borrowed_type"),
            .borrowedClanId = load("borrowed_clan_id")};
}

void takeLoan(const LocalEventData& record, OutfitState& outfit)
{
    outfit.loan = {numberIn(record.borrowedGarmentId), numberIn(record.borrowedUserId), numberIn(record.borrowedType)};
    // An empty text must not become clan 0, which numberIn would make of it, so it is caught
    // first. Anything below -1 is raised to -1: "-7" gives -1 and "12" stays 12.
    outfit.borrowedClanId = record.borrowedClanId.empty() ? -1 : std::max(numberIn(record.borrowedClanId), -1);
}

// Unlike Loan::end, this forgets the kind of lender too, and the clan with it.
void dropLoan(OutfitState& outfit)
{
    outfit.loan = {};
    outfit.borrowedClanId = -1;
}

/// A hidden avatar stays hidden. A damaged name leaves the body as it is.
void changeClassicSkin(Avatar& avatar, const std::string& skin)
{
    // Rebuilding the body is skipped when there is no classic body, when the skin is already on,
    // and when the name has no default makeup, which is how an unknown skin shows itself.
    if (!hasClassicBody() || skin == avatar.getSkin() || GarmentManager::getDefaultMakeup(skin) == 0)
        return;
    const bool visible = avatar.isVisible();
    avatar.initFromFile(skin, true, false);
    avatar.setVisible(visible);
}

} // namespace

void BaseDressScene::saveGarmentsInFileWorkOrder()
{
    postWork(this, "saveGarmentsInFileWorkOrder", &BaseDressScene::saveGarmentsInFile);
}

/// True for a garment that is neither worn nor on its way.
bool BaseDressScene::TogglePredicateForSaveFile(GarmentId garmentId)
{
    // Used to erase ids before a save. The loan is kept whatever its state, and while anything is
    // still arriving no id is erased, since what is worn is not settled yet.
    return garmentId != outfit.loan.garmentId && !isWearing(garmentId) && !outfit.isArriving() &&
           !GarmentDownloadManager::getInstance()->isGarmentDownloading(garmentId);
}

void BaseDressScene::saveGarmentsInFile()
{
    const Avatar* avatar = getAvatar();
    if (getSceneEventID() == 0 || !avatar)
        return;
    // The old record is needed for its running times, which are added to, and for its loan, which
    // is compared below.
    LocalEventData record = loadRecord(getSceneEventID());

    if (outfit.loan.garmentId == kNoGarment) {
        dropLoan(outfit);
    } else {
        // The borrowed id must be in the saved garment list: loadLocalGarmentToAvatar accepts a
        // loan only if its garment is found there.
        outfit.garmentIdsToAdd.push_back(outfit.loan.garmentId);
        // The closet on show may have changed since the garment was borrowed.
        if (numberIn(record.borrowedGarmentId) == outfit.loan.garmentId)
            takeLoan(record, outfit);
    }
    std::erase_if(outfit.garmentIdsToAdd, [this](GarmentId id) { return TogglePredicateForSaveFile(id); });

    const std::int64_t now = engine::Clock::wallSeconds();
    // Adds the time since the last save and starts the count afresh. With 100 seconds stored,
    // entry at 1000 and a save at 1030, it writes 130 and sets timeEntered to 1030, so a second
    // save in the same second adds nothing.
    record.timeDressing = std::to_string(numberIn(record.timeDressing) + now - std::exchange(outfit.timeEntered, now));
    // The shopping time is set to 0 as it is added, so it is not counted again by the next save.
    record.timeShopping = std::to_string(numberIn(record.timeShopping) + std::exchange(outfit.timeShopping, 0));
    record.garments = dressing::formatIdList(outfit.garmentIdsToAdd);
    record.skin = avatar->getSkin();
    record.tuck = controls.btnTuckToggle ? "true" : "false";
    // A classic body is described by its skin and has no person, so both person fields are written
    // as 0.
    record.personId = std::to_string(hasClassicBody() ? 0 : avatar->getCurrentPersonId());
    record.personClicks = std::to_string(hasClassicBody() ? 0 : outfit.personClicks);
    record.borrowedGarmentId = std::to_string(outfit.loan.garmentId);
    record.borrowedUserId = std::to_string(outfit.loan.fromUserId);
    record.borrowedType = std::to_string(outfit.loan.userType);
    record.borrowedClanId = std::to_string(outfit.borrowedClanId);
    saveLocalEventData(getSceneEventID(), record);
}

// Returns whether there was an outfit to put on, be it saved, handed over or the defaults. The
// garments themselves may still be downloading when it returns true.
bool BaseDressScene::loadLocalGarmentToAvatar(bool useDefaults)
{
    Avatar* avatar = getAvatar();
    if (!avatar)
        return false;
    BaseDressSceneData& data = options();
    LocalEventData record = loadRecord(getSceneEventID());
    outfit.needsToLoadLocalGarments = false;
    changeClassicSkin(*avatar, record.skin);

    // The scene's options can hand over a list of garments in place of the saved one. That holds
    // for a single load: the flag goes back to saved data and the list is emptied straight after.
    const std::string text = data.shouldUseSavedData ? record.garments : data.validGarmentIds;
    data.shouldUseSavedData = true;
    data.validGarmentIds.clear();
    const GarmentIds ids = dressing::parseIdList(text);

    // The loan is restored only with a lender, a kind and its garment among the ids about to be
    // worn. A list handed over without the borrowed garment therefore ends the loan.
    const bool hasLoan = !record.borrowedUserId.empty() && !record.borrowedType.empty() &&
                         std::ranges::count(ids, numberIn(record.borrowedGarmentId)) > 0;
    if (hasLoan) {
        takeLoan(record, outfit);
    } else {
        dropLoan(outfit);
        // The blanks are stored below, so a loan that has been dropped does not come back at the
        // next load.
        record.borrowedGarmentId = record.borrowedUserId = record.borrowedType = record.borrowedClanId = "";
    }
    saveLocalEventData(getSceneEventID(), record);

    // Dressing starts over from the defaults here, and the saved garments and the tuck are passed
    // over.
    if (data.undressAvatarIfDressed) {
        wearDefaults(*avatar);
        return true;
    }
    if (!text.empty())
        wearSavedGarments(*avatar, ids);
    else if (useDefaults)
        wearDefaults(*avatar);

    setTuckInBtn(record.tuck == "true");
    if (auto* eventData = sceneDataAs<EventStyleSceneData>())
        eventData->isTuckin = record.tuck == "true";
    // The saved text decides, not the parsed ids, so a text that yields no usable garment still
    // counts as an outfit.
    return !text.empty() || useDefaults;
}

// Puts a list of ids on the avatar in one of three ways: by download if any garment is not loaded,
// directly if all are, or with no dressing at all if none may be worn.
void BaseDressScene::wearSavedGarments(Avatar& avatar, const GarmentIds& ids)
{
    GarmentBatch loaded;
    GarmentIds missing;
    for (const GarmentId id : ids) {
        Garment* garment = GarmentManager::singleton()->getGarmentForID(id);
        // A garment that is neither loaded nor in the catalogue cannot be fetched, so its id is
        // dropped from the outfit.
        if (!garment && !isInCatalogue(id))
            continue;
        checkAndSetUnowned(id);
        // Noted before any download starts, so that a save made in the meantime still includes the
        // garments on their way.
        outfit.garmentIdsToAdd.push_back(id);
        if (!garment)
            missing.push_back(id);
        else if (shouldDressAvatar() && shouldDressGarment(garment))
            loaded.add(garment, garmentValue(id, &GarmentDataManager::getVersion));
    }

    // One missing garment is enough to take this branch. The loaded ones are not put on here,
    // though their ids are already in garmentIdsToAdd.
    if (!missing.empty()) {
        downloadSavedGarments(missing);
    } else if (loaded.empty()) {
        // With nothing to put on, no completion callback will follow, so the avatar is shown and
        // the closing steps are taken directly.
        avatar.setVisible(true);
        onAddGarmentHandler();
        checkIsDecentButtonStates();
    } else {
        // Set before the garments are added, so the callback is in place however soon the dressing
        // ends.
        avatar.setAddGarmentsCompleteFunc([this] {
            showDressedAvatar();
            onAddGarmentHandler();
        });
        avatar.addGarmentsToSlot(loaded.garments, loaded.versions, true, false);
    }
}

void BaseDressScene::downloadSavedGarments(const GarmentIds& missing)
{
    outfit.needsToLoadLocalGarments = true;
    outfit.hasLoadedLocalGarments = false;
    downloadAndWear(missing);

    // Searches from the back, so the last makeup in the list wins: of makeup 5, dress 9 and makeup
    // 12, it is 12 that is fetched for the other skins.
    const auto makeup = std::find_if(missing.rbegin(), missing.rend(), [](GarmentId id) {
        return garmentValue(id, &GarmentDataManager::getSuperType) == "makeup";
    });
    if (makeup != missing.rend())
        prefetchMakeupForOtherSkins(*makeup, readField(ownClosetId(), &UserGarmentsDataObject::unlockedMakeup));
}

/// The skin, hair and makeup that the player last chose, as far as they are still unlocked.
void BaseDressScene::wearDefaults(Avatar& avatar)
{
    changeClassicSkin(avatar, getPrefsString("default_skin"));

    GarmentIds defaults;
    // The second argument picks which unlocked list of the closet to look in. A preference that is
    // unset or out of date fails one of the two checks and adds nothing.
    const auto addIfUnlocked = [&](const char* preference, GarmentIds UserGarmentsDataObject::*unlocked) {
        const GarmentId id = getPrefsLong(preference);
        if (isInCatalogue(id) && std::ranges::count(readField(ownClosetId(), unlocked), id) > 0)
            defaults.push_back(id);
    };
    addIfUnlocked("default_hair", &UserGarmentsDataObject::unlockedHair);
    if (hasClassicBody()) {
        addIfUnlocked("default_makeup", &UserGarmentsDataObject::unlockedMakeup);
        // With no defaults there is no garment to wait for, so the bare body is drawn and shown
        // once that is done. Otherwise the avatar is hidden, so the player does not see it half
        // dressed.
        if (defaults.empty()) {
            avatar.setAddGarmentsCompleteFunc([this] { showDressedAvatar(); });
            avatar.buildAvatarTexture(true);
        } else {
            avatar.setVisible(false);
        }
    }
    downloadAndWear(defaults);
}

void BaseDressScene::deleteGarmentsInFile()
{
    // Event 0 means that the scene has no event, and saveGarmentsInFile writes no record for it
    // either.
    if (getSceneEventID() != 0)
        removeFile(getSceneEventID());
}

GarmentIds BaseDressScene::wornClothes()
{
    GarmentIds ids;
    if (const Avatar* avatar = getAvatar()) {
        for (const Garment* garment : avatar->getGarments()) {
            // Hair and makeup have other super types and are left out, as are garments whose id is
            // 0 or less.
            if (garment->id > 0 && garmentValue(garment->id, &GarmentDataManager::getSuperType) == "garment")
                ids.push_back(garment->id);
        }
    }
    return ids;
}

GarmentIds BaseDressScene::getWornGarments()
{
    return getSceneEventID() > 0 ? wornClothes() : GarmentIds();
}

// On false the parameters have not been touched, so the caller can give up without cleaning them.
// An avatar that wears nothing is no look to send.
bool BaseDressScene::getOutfitURLParams(ActionParams& params)
{
    const Avatar* avatar = getAvatar();
    if (!avatar || avatar->getGarments().empty())
        return false;
    if (getSceneEventID() != 0)
        params.set({"event_id", getSceneEventID()});
    params.set({"garments", dressing::describeGarments(avatar->getGarments())});
    params.set({"skin_tone", avatar->getSkin()});
    params.set({"is_tucked", avatar->isTucked() ? "true" : "false"});
    params.set({"skin_version", readField(&GameDataObject::skinVersion)});
    // The person is sent only for the newer bodies; with a classic one the skin tone has to do.
    if (!hasClassicBody())
        params.set({"person_id", avatar->getCurrentPersonId()});
    return true;
}

// Both are needed: the feature must be on and the event's status must be "entered". If the event's
// data is not there to read, the status cannot match.
bool BaseDressScene::isResubmit() const
{
    return isFeatureOn(Feature::EventResubmission) &&
           readField(getSceneEventID(), &EventDataObject::status) == "entered";
}

/// What was unworn in the entered look counts as unworn again.
void BaseDressScene::resetResubmitGarments(bool clear)
{
    std::set<GarmentId> unworn;
    // Clearing skips the entered look altogether and stores an empty set, which takes away the
    // marks of an earlier call.
    if (!clear) {
        if (readField(getSceneEventID(), &EventDataObject::status) != "entered")
            return;
        const auto look =
            readModel<UserOutfitDataObject>(readField(getSceneEventID(), &EventDataObject::enteredOutfit));
        // If the entered look has not been loaded, the closet keeps the marks it has.
        if (!look)
            return;
        outfit.resubmission.didBorrowFromClan = look->borrowedClanId > 0;
        unworn = look->unwornGarments;
        // These two are held apart from the look's list of unworn garments. An id of 0 or less
        // stands for none and is skipped.
        for (const GarmentId id : {look->borrowedGarmentId, look->burnUnwornGarmentId}) {
            if (id > 0)
                unworn.insert(id);
        }
    }
    if (const auto ownCloset = writeModel<UserGarmentsDataObject>(ownClosetId())) {
        // The garments that are unworn anyway are joined in, and the set removes doubles: 3 and 5
        // from the look with 5 and 8 from the closet give 3, 5 and 8.
        if (!clear)
            unworn.insert(ownCloset->unusedGarments.begin(), ownCloset->unusedGarments.end());
        ownCloset->setResubmitUnusedGarments({unworn.begin(), unworn.end()});
    }
}

} // namespace velloquin
