/*
 * Builds a category tile in two stages. Parsing fills the name, level and new tag from the garment
 * that lends its icon; the icon itself waits for the first draw, so a tile that is never drawn
 * creates none. Once the icon has loaded, a later draw places it in its frame, a single time. A
 * lock has to follow the parsing, which hides the very widgets that the lock shows.
 */
#include "Layouts/Shop/StoreTypeLayout.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

#include <utility>

namespace velloquin {

StoreTypeLayout::StoreTypeLayout(std::int32_t iconGarment, std::string name, bool withoutLevel)
    : PlacableLayout("item_alt"), iconGarmentId(iconGarment), typeName(std::move(name)), hideLevel(withoutLevel)
{}

// Defined here because the header only declares GarmentIcon, while releasing the held icon needs
// the full type.
StoreTypeLayout::~StoreTypeLayout() = default;

void StoreTypeLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void StoreTypeLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    // A scale of 0.8 turns a width of 200 into 250; the height stays.
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
    for (const char* name : {"locked", "download", "txt_sub", "guides"}) {
        if (engine::Node* widget = findOptional(name))
            widget->setVisible(false);
    }

    const std::string superType = garmentValue(iconGarmentId, &GarmentDataManager::getSuperType);
    const bool isHair = superType == "hair";
    // Hair and makeup names are shown as they stand. Another type is looked up by key: "shoes"
    // becomes "filter_shoes".
    setText("txt_item", isHair || superType == "makeup" ? typeName : localized("filter_" + typeName), Fit::Shrink);
    if (isHair && storeData().doesHairHaveAccessory(typeName)) {
        setLocalizedText("txt_sub", "hair_accessory_accessories");
        setChildVisible("txt_sub", true);
    }
    showLevel(isHair);
    showNewTag(isHair);
}

void StoreTypeLayout::showLevel(bool isHair)
{
    const bool shown = GarmentTileHost::current() && !hideLevel;
    setChildVisible("txt_level", shown);
    // Exactly one of the two flags is true, so a tile that is not hair passes the second.
    if (shown)
        setText("txt_level", localized("garment_level_txt", hud().getHairMakeUpLevel(isHair, !isHair, iconGarmentId)));
}

void StoreTypeLayout::showNewTag(bool isHair)
{
    if (isHair && GarmentIconLayout::isNewHairOrMakeup(garmentValue(iconGarmentId, &GarmentDataManager::getName)))
        GarmentIconLayout::setAlertLabel(findLabel("alert_new.txt"), localized("garment_new"), false);
    else
        removeAlerts();
}

void StoreTypeLayout::removeAlerts()
{
    setChildVisible("alert", false);
}

void StoreTypeLayout::lock(int closetValue)
{
    setChildVisible("locked", true);
    setText("locked.txt_lock_num", "$" + StringUtil::FormatWithCommas(closetValue), Fit::Shrink);
    setText("txt_sub", HudTopLayout::getFontSymbol("lock") + " Locked");
    // A closet value of 0 keeps the lock but hides this line, even where parsing had shown the
    // accessories text in it.
    setChildVisible("txt_sub", closetValue != 0);
}

void StoreTypeLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    if (!std::exchange(iconCreated, true))
        createIcon();
    // The flag comes last in the condition, so it is not set before the icon has loaded.
    if (icon && icon->isLoaded() && !std::exchange(iconPlaced, true)) {
        if (auto* frame = find<DynamicButton>("img")) {
            frame->removeSpinningWheel();
            GarmentIconLayout::adjustGarmentIconPosition(icon, frame, false);
        }
    }
    PlacableLayout::visit(renderer, parentToWorld);
}

void StoreTypeLayout::createIcon()
{
    if (!readGarments(iconGarmentId))
        return;
    icon = engine::make<GarmentIcon>(iconGarmentId);
    if (auto* frame = find<DynamicButton>("img"))
        frame->addSpinningWheel();
    addChild(icon);
    if (engine::Node* loading = findOptional("loading"))
        loading->setVisible(false);
}

} // namespace velloquin
