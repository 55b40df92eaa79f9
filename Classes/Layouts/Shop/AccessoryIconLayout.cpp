#include "Layouts/Shop/AccessoryIconLayout.h"

#include "Data/Catalogue/Catalogues.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"

namespace velloquin {

AccessoryIconLayout::AccessoryIconLayout(std::int32_t hairId, int accessoryId)
    : BeautyIconLayout(hairId, {.accessoryHairCombo = accessoryId, .layout = "item"})
{}

void AccessoryIconLayout::onEnter()
{
    enterWithoutOptions();
    hideIfPlaced("alert");

    setText("txt_brand", garmentValue(garmentId, &GarmentDataManager::getName), Fit::Shrink);
    // Its box holds two lines, so a fitted word would grow to fill them.
    setText("txt_item", garmentValue(garmentId, &GarmentDataManager::getSecondaryTitle));
    setText("txt_season", levelText(hud().getHairMakeUpLevel(true, false, garmentId)), Fit::Shrink);
    setChildVisible("txt_season", true);
    setText("txt_price", "");
    explainLockOnTap();
}

} // namespace velloquin
