// How well the look serves its event: the unworn and season meters, and the count of rules met.
#include "Avatar/Avatar.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Hud/ClosetRules.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>

namespace velloquin {
namespace {

// Hair, makeup and hair accessories follow rules of their own in describeOutfit: they are left out
// unless the player owns them, and they do not count as unworn.
bool isBeautySlot(int slot)
{
    return slot == kSlotMakeup || slot == kSlotHair || slot == kSlotHairAccessory;
}

/// The worn garments as the bonuses see them. One that is being tried on counts as it would once bought.
std::vector<LookGarment> describeOutfit(const Avatar* avatar, std::int32_t closetId, GarmentId borrowedId)
{
    std::vector<LookGarment> look;
    const auto closet = readModel<UserGarmentsDataObject>(closetId);
    // Without an avatar, or before the player's closet has been loaded, the look is empty and both
    // bonuses are worked out from an empty list.
    if (!avatar || !closet)
        return look;

    const auto garments = readGarments();
    for (const Garment* garment : avatar->getGarments()) {
        const GarmentId id = garment->id;
        const bool owned = closet->checkIsOwned(id);
        // An id that the catalogue does not know has no price or season to read, so it is passed
        // over first. A hairstyle that is being tried on adds nothing, while a dress that is being
        // tried on goes on to be counted.
        if (!garments->isValidIndex(id) || (isBeautySlot(garment->slot) && !owned))
            continue;
        // A loan counts once, at the lender's cap, even when the player has a copy of her own.
        const bool borrowed = id == borrowedId;
        // A garment that is not in the closet is unworn without asking the closet. A loan is
        // marked as neither owned nor unworn, so a player's own unworn copy of the borrowed
        // garment does not turn it into an unworn one.
        look.push_back({.price = garments->getPrice(id),
                        .filterType = std::string(garments->getUserFilterType(id)),
                        .season = {garments->getYear(id), std::string(garments->getCollection(id))},
                        .owned = !borrowed,
                        .unworn = !borrowed && !isBeautySlot(garment->slot) && (!owned || closet->isUnworn(id))});
    }
    return look;
}

} // namespace

/// The loan counts as one only in an event that allows borrowing, and from somebody else.
GarmentId BaseDressScene::countedLoan() const
{
    const Loan& loan = outfit.loan;
    const bool counts = loan.isWorn() && loan.fromUserId != HudTopLayout::getCachedUserID() && isEventSocialEnabled();
    return counts ? loan.garmentId : kNoGarment;
}

// The scale goes in as the percentage cap. The event supplies two seasons to match, a primary and
// a secondary one, and without its data there is nothing to match, so the result is 0.
float BaseDressScene::calculateSeasonNum(float scale)
{
    SeasonBonusRules rules{.percentCap = scale, .borrowedPriceCap = readField(&GameDataObject::borrowedSeasonBonusCap)};
    if (const auto event = readModel<EventDataObject>(getSceneEventID())) {
        rules.primary = {event->year, event->collection};
        rules.secondary = {event->secondaryYear, event->secondaryCollection};
    } else {
        return 0;
    }
    return seasonBonus(describeOutfit(getAvatar(), ownClosetId(), countedLoan()), rules);
}

// Takes the look and the loan from the same two helpers as calculateSeasonNum, so both meters
// judge the same garments. The cap on a borrowed garment differs: here it is the one for new
// items.
float BaseDressScene::calculateBonusNum(float divisor, float cap)
{
    return unwornBonus(describeOutfit(getAvatar(), ownClosetId(), countedLoan()),
                       {.divisor = divisor,
                        .cap = cap,
                        .borrowedPriceCap = readField(&GameDataObject::borrowedNewItemsBonusCap),
                        .multipliers = readField(&GameDataObject::unwornBonusMultipliers)});
}

void BaseDressScene::updateUnwornAndSeasonBar()
{
    // Both fills stay 0 outside an event, and the meters are still laid out below with empty bars.
    float unwornFill = 0;
    float seasonFill = 0;
    if (getSceneEventID() > 0) {
        const auto divisor = static_cast<float>(readField(&GameDataObject::newItemsBonusDivisorConstant));
        const float unwornCap = readField(&GameDataObject::newItemsBonusCap);
        const float seasonCap = readField(&GameDataObject::seasonPercentBonusCap);
        // The same cap limits the bonus and scales the bar, so the fill is measured against the
        // limit that the bonus was worked out with. The two have to be changed together.
        unwornFill = dressing::meterFill(calculateBonusNum(divisor, unwornCap), unwornCap);
        seasonFill = dressing::meterFill(calculateSeasonNum(seasonCap), seasonCap);
    }
    setChildVisible("options", true);
    showMeter("unworn", "localization_unworn", unwornFill, options().isUnwornMeterEnabled);
    showMeter("season", "localization_season", seasonFill, options().isSeasonMeterEnabled);
}

// The group is the prefix of the node names: "unworn" leads to "unworn.txt_label",
// "unworn.meter.bar" and "unworn.meter.bg". A meter that is switched off loses its touches as well
// as its visibility.
void BaseDressScene::showMeter(const std::string& group, const char* titleKey, float fill, bool enabled)
{
    setChildVisible(group, enabled);
    allowTouch(find(group), enabled);
    // A fill of 1 or more replaces the title with the "max" label; at 0.99 the title still stands.
    setLocalizedText(group + ".txt_label", fill >= 1 ? "localization_max" : titleKey, Fit::Shrink,
                     TextFlags::UpperCase);
    if (auto* bar = find<ProgressBar>(group + ".meter.bar")) {
        // The width is read from the background on each update, so the bar follows the size that
        // the layout gives it.
        bar->progressWidth = getChildSize(group + ".meter.bg").width;
        bar->currentProgress = fill;
    }
}

void BaseDressScene::updateRestrictionsIcon()
{
    // A look made in the CreateLook scene is not checked against event rules, so neither the count
    // nor the filters' requirements are refreshed there.
    if (sceneKind == SceneKind::CreateLook)
        return;
    const int met = EventDataRestrictionHelper::verifyRules(getSceneEventID(), getWornGarments());
    const int total = EventDataRestrictionHelper::numberOfRestrictions(getSceneEventID());
    // With two of three rules met the text reads "2/3". The same two numbers go to
    // updateAdviceReady, which keeps the advice in step with the text.
    setText("alert_required.txt", std::to_string(met) + "/" + std::to_string(total));
    updateAdviceReady(met, total);
    if (filters.controller)
        filters.controller->checkToUpdateRequirements();
}

} // namespace velloquin
