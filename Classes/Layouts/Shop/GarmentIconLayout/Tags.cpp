// The one tag that a garment tile carries, and its owned tick.

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Layouts/Shop/ShopTiles.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionManager.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

// Seven days in seconds, 604,800. isNewArrival compares with "less than", so a garment whose age
// is exactly 604,800 is no longer new.
constexpr std::int64_t kSecondsOfBeingNew = 7 * 24 * 60 * 60;

// One row per tag. `name` is the node that is shown or hidden, `label` the text inside it, and
// `textKey` the localization key of that text. showTag treats a layout without the label as one
// that can't carry the tag.
struct TagWidget {
    AlertTag tag;
    const char* name;
    const char* label;
    const char* textKey;
    bool upperCase;
};

/// By priority.
constexpr TagWidget kTags[] = {
    {AlertTag::Unworn, "alert_unworn", "alert_unworn.txt", "localization_unworn", true},
    {AlertTag::Runway, "alert_runway", "alert_runway.txt", "garment_runway", true},
    {AlertTag::Prize, "alert_prize", "alert_prize.txt", "garment_prize", false},
    {AlertTag::New, "alert_new", "alert_new.txt", "garment_new", false},
};

} // namespace

// Writes the text and stretches the tag's background to fit, by widening the middle piece "m" and
// moving the right cap "r" to its new end. With a middle 20 wide at scale 1 and a growth of 10,
// the scale becomes 1.5 and the cap lands 30 to the right of the middle's position.
void GarmentIconLayout::setAlertLabel(PlacableLabel* label, const std::string& text, bool upperCase)
{
    // The background pieces are looked up through the parent, so a label without one is left as it
    // is, text included.
    if (!label || !label->getParent())
        return;
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    const float growth = label->setText(text, Fit::GrowWidth, upperCase ? TextFlags::UpperCase : TextFlags{});

    engine::Node* middle = label->getParent()->getChildByName("m");
    engine::Node* rightCap = label->getParent()->getChildByName("r");
    if (!middle || !rightCap)
        return;
    // This width doesn't include the scale. Dividing the growth by it therefore gives the scale to
    // add, and a width of zero has to be kept out of the division.
    const float width = middle->getContentSize().width;
    if (growth > 0 && width > 0)
        middle->setScaleX(middle->getScaleX() + growth / width);
    rightCap->setPositionX(middle->getPositionX() + middle->getScaleX() * width);
}

// Compares whole names from a comma-separated list in local data, so "bob" doesn't match an entry
// "bob_long". An empty name is never new, even if the split yields an empty piece.
bool GarmentIconLayout::isNewHairOrMakeup(const std::string& name)
{
    const auto names = StringUtil::split(loadLocalData("LocalData", "new_hair_makeup", true), ",");
    return !name.empty() && std::ranges::count(names, name) > 0;
}

// Shows or hides one tag and returns whether it is now shown. A wanted tag still stays hidden when
// the tile uses fake data or its layout lacks the label. activeAlertTag changes only when a tag is
// shown.
bool GarmentIconLayout::showTag(AlertTag tag, bool wanted)
{
    // The result of the search is used without a check for the end, so the tag must have a row in
    // kTags. AlertTag::None has none and must not be passed.
    const TagWidget& widget = *std::ranges::find(kTags, tag, &TagWidget::tag);
    auto* label = wanted && !useFakeData ? findOptional<PlacableLabel>(widget.label) : nullptr;
    showIfPlaced(widget.name, label != nullptr);
    if (!label)
        return false;
    setAlertLabel(label, localized(widget.textKey), widget.upperCase);
    activeAlertTag = findOptional(widget.name);
    return true;
}

// False as well while that user's closet is not in the models cache.
bool GarmentIconLayout::isUnwornIn(std::int64_t userId) const
{
    const auto closet = readModel<UserGarmentsDataObject>(userId);
    if (!closet)
        return false;
    return closet->isUnworn(garmentId);
}

// Needs a start date less than seven days old, a garment in the loaded store list, and a tile of
// the shop or the dressing room. Hair and hair accessories are left out.
bool GarmentIconLayout::isNewArrival(const std::string& superType) const
{
    const std::int64_t now = ActionManager::singleton()->getLastServerTime();
    const std::int64_t age = now - garmentValue(garmentId, &GarmentDataManager::getStoreStartDate);
    return age < kSecondsOfBeingNew && storeData().isInStore(garmentId) && superType != "hair" &&
           superType != "hair_accessory" && (isShopTile || isDressingRoomTile);
}

// Chooses the tile's tag from ownership, store data and the current scene, and records it in
// alertTagType for updateAlertTagState to show again later.
void GarmentIconLayout::initialAlertSetup(const std::string& superType)
{
    if (useAltLayout)
        return;
    bool owned = false;
    if (const auto closet = readModel<UserGarmentsDataObject>(closetId()))
        owned = closet->checkIsOwned(garmentId);
    // The owned tick belongs to the shop's scenes alone and doesn't depend on which tag is chosen
    // below.
    if (owned && isShopScene(sceneStack().currentScene))
        checkShopItemAsOwned();

    // Null outside a dressing scene. There, only a tile of a garment pack can get the Unworn tag.
    const GarmentTileHost* room = GarmentTileHost::current();
    const auto applies = [&](AlertTag tag) {
        switch (tag) {
        case AlertTag::Unworn:
            return (room || garmentPack) && isUnwornIn(closetId()) &&
                   !(room && room->wasBorrowedForResubmit(garmentId));
        case AlertTag::Runway:
            return storeData().frenzyPrizeGarmentIds.contains(garmentId);
        case AlertTag::Prize:
            return storeData().isReward(garmentId) && !isBorrowable;
        // Stands for New, the one row of kTags without a case of its own.
        default:
            return !owned && isNewArrival(superType);
        }
    };

    // The loop goes on after a tag has been chosen, because showTag must also hide the rest. A tag
    // counts as chosen only if it could be shown: when Runway and Prize both apply but the layout
    // has no "alert_runway.txt", Prize is taken.
    alertTagType = AlertTag::None;
    for (const TagWidget& widget : kTags) {
        if (showTag(widget.tag, alertTagType == AlertTag::None && applies(widget.tag)))
            alertTagType = widget.tag;
    }
    // updateAlertTagState hides an Unworn tag without this permission, so it is granted as soon as
    // the tag is chosen.
    if (alertTagType == AlertTag::Unworn)
        setCanShowUnwornLabel(true);
}

// Shows the tag recorded in alertTagType again without choosing anew. The borrowed tag takes its
// place when the tile is selected with a borrowed garment, or when a borrowable garment can't be
// borrowed now.
void GarmentIconLayout::updateAlertTagState(bool selected)
{
    const bool wornOnLoan = selected && isBorrowed && canBorrowNow();
    for (const TagWidget& widget : kTags) {
        const bool allowed = widget.tag != AlertTag::Unworn || canShowUnwornLabel;
        showTag(widget.tag, !wornOnLoan && widget.tag == alertTagType && allowed);
    }

    // hideAllAlerts has to come before showBorrowedTag, since the borrow tag is among those that
    // it hides. It also sets alertTagsFixed, after which showBought does nothing.
    const bool lentOut = !wornOnLoan && isBorrowable && canBorrowDelegate && !canBorrowNow();
    if (lentOut)
        hideAllAlerts();
    if (wornOnLoan || lentOut)
        showBorrowedTag();
    else
        showIfPlaced("alert_borrow", false);
}

void GarmentIconLayout::showBorrowedTag()
{
    auto* label = findOptional<PlacableLabel>("alert_borrow.txt");
    if (!label)
        return;
    setAlertLabel(label, localized("garment_borrowed"), false);
    setChildVisible("alert_borrow", true);
    activeAlertTag = findOptional("alert_borrow");
}

// The flag is stored first because the update reads it. The update treats the tile as not
// selected.
void GarmentIconLayout::setCanShowUnwornLabel(bool can)
{
    canShowUnwornLabel = can;
    updateAlertTagState(false);
}

// Passing false only stores the flag and leaves the tags on show untouched, as does a tile with
// the alternative layout.
void GarmentIconLayout::setIsBorrowable(bool borrowable)
{
    isBorrowable = borrowable;
    if (!borrowable || useAltLayout)
        return;
    // A garment that can be borrowed now takes the Unworn tag in place of the one chosen before,
    // though it appears only if canShowUnwornLabel is set.
    if (canBorrowNow() && !useFakeData)
        alertTagType = AlertTag::Unworn;
    updateAlertTagState(false);
}

void GarmentIconLayout::showBought()
{
    if (alertTagsFixed)
        return;
    showIfPlaced("alert.txt_alert_owned", true);
    for (const char* tag : {"alert.alert_prize", "alert.alert_new", "alert.alert_bonus", "alert.alert_borrow"})
        showIfPlaced(tag, false);
    // Runway is the one tag that may stay beside the owned tick, and only if it was the tag chosen
    // for this tile.
    if (alertTagType != AlertTag::Runway)
        showIfPlaced("alert.alert_runway", false);
}

// Clears the owned tick and the other tags even when showBonusTag is off, in which case no bonus
// tag replaces them.
void GarmentIconLayout::showBonus()
{
    for (const char* tag :
         {"alert.txt_alert_owned", "alert.alert_prize", "alert.alert_new", "alert.alert_borrow", "alert.alert_runway"})
        showIfPlaced(tag, false);
    if (showBonusTag)
        showIfPlaced("alert.alert_bonus", true);
}

void GarmentIconLayout::hideAllAlerts()
{
    for (const char* tag : {"alert.txt_alert_owned", "alert.alert_prize", "alert.alert_new", "alert.alert_bonus",
                            "alert.alert_borrow", "alert.alert_runway", "alert_unworn"})
        showIfPlaced(tag, false);
    // From here on showBought returns at once, so a later purchase can't bring the owned tick back
    // through it.
    alertTagsFixed = true;
}

// Hides the "alert" node alone. alertTagType and alertTagsFixed keep their values.
void GarmentIconLayout::removeAlerts()
{
    showIfPlaced("alert", false);
}

} // namespace velloquin
