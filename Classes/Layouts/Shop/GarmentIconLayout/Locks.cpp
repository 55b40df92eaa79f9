// The garment tile's lock, for hair, makeup and accessories that the player has yet to unlock.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

// Gives the value stored with the lock, as text, or nothing when no record names this garment. An
// unread closet also gives nothing, so the tile then counts as not locked.
std::optional<std::string> GarmentIconLayout::getLockedGarmSet() const
{
    const auto closet = readModel<UserGarmentsDataObject>(closetId());
    if (!closet)
        return std::nullopt;
    // Hair is searched before makeup, and the first match ends the search.
    for (const auto* records : {&closet->lockedHair, &closet->lockedMakeup}) {
        const auto found = std::ranges::find(*records, garmentId, &UserGarmentsDataObject::lockedGarmSet::id);
        if (found != records->end())
            return found->value;
    }
    return std::nullopt;
}

bool GarmentIconLayout::isUnlockedByEvent() const
{
    const std::string superType = garmentValue(garmentId, &GarmentDataManager::getSuperType);
    const auto event = readModel<EventDataObject>(eventId);
    // Each flag opens only its own super type: an event with hairUnlocked set does nothing for
    // makeup. Fake data stands in for the flags, but an event must still be readable.
    return event && ((superType == "hair" && (event->hairUnlocked || useFakeData)) ||
                     (superType == "makeup" && (event->makeupUnlocked || useFakeData)));
}

bool GarmentIconLayout::checkForLocked()
{
    const bool locked = getLockedGarmSet() && !isUnlockedByEvent();
    // The caption is written only for a locked garment and is left alone otherwise, while the
    // cover follows the answer both ways.
    if (locked)
        setTextIfPlaced("txt_sub", HudTopLayout::getFontSymbol("lock") + " Locked", Fit::Shrink);
    showIfPlaced("locked", locked);
    return locked;
}

bool GarmentIconLayout::checkHairAccessoryLocked()
{
    const auto closet = readModel<UserGarmentsDataObject>(closetId());
    // Here garmentId is looked up in a list of what is unlocked, the reverse of
    // getLockedGarmSet(). A closet that cannot be read counts as unlocked.
    setHairAccessoryLocked(closet && std::ranges::count(closet->unlockedHairAccessories, garmentId) == 0);
    return hairAccessoryLocked;
}

void GarmentIconLayout::setHairAccessoryLocked(bool locked)
{
    hairAccessoryLocked = locked;
    showIfPlaced("locked", locked);
}

void GarmentIconLayout::activateModalButtonLocked(engine::Node*)
{
    const auto neededValue = getLockedGarmSet();
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    // Opens nothing while that popup is up or when a model is unavailable. These checks must
    // precede the uses of neededValue and user below.
    if (sceneStack().isCurrentPopup("ArticleLevelTwoPopup") || !neededValue || !user || !readModel<GameDataObject>())
        return;

    const bool withAccessory = accessoryHairCombo != -1;
    const bool isHair = withAccessory || garmentValue(garmentId, &GarmentDataManager::getSuperType) == "hair";
    // The stored text becomes a number first so that it can be grouped: "12000" is shown as
    // 12,000. The accessory text takes neither number.
    const std::string needed = StringUtil::FormatWithCommas(StringUtil::convert<int>(*neededValue));
    const std::string current = StringUtil::FormatWithCommas(user->closetValue);
    showConfirmation({.title = isHair ? "Hair Locked" : "Makeup Locked",
                      .body = withAccessory ? localized("hair_locked_text_2_19")
                                            : localized("makeup_locked_text_2_19", needed, current),
                      .yesLabel = localized("localization_ok")},
                     kReplacePrevious);
}

} // namespace velloquin
