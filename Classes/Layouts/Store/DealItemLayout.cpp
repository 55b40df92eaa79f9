/*
 * Fills the row of a featured item and opens the partner's page on a tap. The row keeps just the
 * item's id and its likes; filling and tapping each look the item up again, so neither depends on
 * a copy that the other made. Names come from the garment catalogue first, and the item's own
 * texts stand in for a garment that the catalogue does not know.
 */
#include "Layouts/Store/DealItemLayout.h"

#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Store/ShopOnlineFeaturedItemsDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/StringUtil.h"

#include <cstdlib>

namespace velloquin {

DealItemLayout::DealItemLayout(std::int64_t featuredId, int likes) : featuredId_(featuredId), likes_(likes)
{
    layoutName = "deal_item";
}

DealItemLayout* DealItemLayout::create(std::int64_t featuredId, int likes)
{
    return createLayout<DealItemLayout>(featuredId, likes);
}

std::string DealItemLayout::withScheme(const std::string& url)
{
    return url.compare(0, 4, "http") == 0 ? url : "http://" + url;
}

void DealItemLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // A second parse must not fill again: that would add another icon on top of the first. The
    // flag is set even if the item turns out to be missing.
    if (!filled_) {
        filled_ = true;
        fill();
    }
}

void DealItemLayout::onEnter()
{
    PlacableLayout::onEnter();
}

void DealItemLayout::fill()
{
    const auto item = copyModel<ShopOnlineFeaturedItemsDataObject>(featuredId_);
    if (!item)
        return;
    // The item's id is text. Reading stops at the first character that is no digit, so "120x"
    // gives 120, and text without a leading number gives 0.
    const auto garmentId = static_cast<std::int32_t>(std::strtol(item->itemId.c_str(), nullptr, 10));
    bool known = false;
    {
        const auto garments = readGarments(garmentId);
        if (garments && garments->isValidIndex(garmentId)) {
            known = true;
            if (const auto brand = readModel<BrandDataObject>(garments->getBrandId(garmentId)))
                setText("txt_title", brand->name, Fit::Shrink);
            setText("txt_subtitle", std::string(garments->getName(garmentId)), Fit::Shrink);
        }
    }
    if (!known) {
        setText("txt_title", item->brandName, Fit::Shrink);
        setText("txt_subtitle", item->itemName, Fit::Shrink);
    }
    setText("txt_num", StringUtil::format("$%s", StringUtil::FormatWithCommas(item->priceOverride)), Fit::Shrink);
    // A sale price below 1 means that there is no sale.
    if (item->salePrice < 1)
        setChildVisible("txt_num_sale", false);
    else
        setText("txt_num_sale", StringUtil::format("Sale :$%s", StringUtil::FormatWithCommas(item->salePrice)),
                Fit::Shrink);
    if (likes_ < 1) {
        setChildVisible("txt_likes_num", false);
        setChildVisible("txt_likes_title", false);
    } else {
        setText("txt_likes_num", StringUtil::format("%d", likes_), Fit::Shrink);
    }

    if (engine::Node* picture = findOptional("img")) {
        auto icon = engine::make<GarmentIcon>(garmentId, GarmentIconOptions{.real = true});
        const engine::Size size = picture->getContentSize();
        icon->setBox(size);
        // The icon is a child of the row, not of the picture, so its height comes from the
        // picture's place in the row: a picture at y 300 that is 200 high puts it at 200.
        icon->setPosition({size.width / 2, picture->getPositionY() - size.height / 2});
        addChild(icon);
        onTap("img", &DealItemLayout::onBtnAction);
    }
}

void DealItemLayout::onBtnAction(engine::Node*)
{
    // With the menu open the tap is dropped before the log, so it is not counted either.
    if (hud().isMenuOpen())
        return;
    Pixlog::logAction(
        "Event", {{"featured_item_id", std::to_string(featuredId_)}, {"action_item", "ShopOnlineFeaturedItemsClick"}});
    const auto item = copyModel<ShopOnlineFeaturedItemsDataObject>(featuredId_);
    if (!item)
        return;
    const auto garmentId = static_cast<std::int32_t>(std::strtol(item->itemId.c_str(), nullptr, 10));
    // Stays 0 for a garment that the catalogue does not know, and the brand is then looked up by
    // 0.
    std::int32_t brandId = 0;
    if (const auto garments = readGarments(garmentId); garments && garments->isValidIndex(garmentId))
        brandId = garments->getBrandId(garmentId);
    if (const auto brand = copyModel<BrandDataObject>(brandId))
        loadUrlInWebView(withScheme(item->url), brand->name, true);
    else
        loadUrlInWebView(std::string(), std::string(), true);
}

} // namespace velloquin
