/*
 * Labels a row with its garment type and the player's count from the HUD. Type "hat" would use the
 * key "filter_hat". The count is read when showContent() runs and doesn't follow later changes.
 */
#include "Layouts/Dressing/StyleListItem.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

StyleListItem::StyleListItem(std::int64_t objectId, std::string garmentType)
    : StyleListRow("style_list_item"), objectId_(objectId), garmentType_(std::move(garmentType))
{}

void StyleListItem::showContent()
{
    setLocalizedText("txt_label", "filter_" + garmentType_);
    setText("txt_num", std::to_string(hud().getUserGarmentCountByType(garmentType_)) + " " +
                           HudTopLayout::getFontSymbol("arrow_right"));
}

} // namespace velloquin
