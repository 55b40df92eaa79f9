#include "Layouts/Filters/FilterPillLayout.h"

#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Network/Actions/BuyGarment.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

namespace {

// The three pieces overlap, so that no seam shows between them.
constexpr float kLeftOverlap = 7;
constexpr float kRightOverlap = 2;

} // namespace

FilterPillLayout::FilterPillLayout(const FilterDataInfo& shown, unsigned longestText, TapHandler onSelect,
                                   TapHandler onDeselect)
    : PlacableLayout("filter_term"), selectDelegate(std::move(onSelect)), deselectDelegate(std::move(onDeselect)),
      maxLength(longestText), value(shown.key())
{}

FilterPillLayout* FilterPillLayout::create(const FilterDataInfo* value, unsigned maxLength, TapHandler onSelect,
                                           TapHandler onDeselect)
{
    auto* pill = createLayout<FilterPillLayout>(*value, maxLength, std::move(onSelect), std::move(onDeselect));
    pill->setAnchorPoint({0, 1});
    pill->onTextSizeUpdate();
    return pill;
}

std::string FilterPillLayout::getObjectDataType() const
{
    return (value.isSubType ? value.parentName : value.category) + value.name;
}

void FilterPillLayout::removeAllCallbacks()
{
    selectDelegate.clear();
    deselectDelegate.clear();
}

std::string FilterPillLayout::displayText() const
{
    std::string text;
    if (value.category == filter_category::kBrand)
        text = readField(StringUtil::convert<long>(value.name), &BrandDataObject::name);
    else if (const FilterDataInfo* shown = filterData().find(value))
        text = shown->getLocalizedString();
    StringUtil::truncateString(text, static_cast<int>(maxLength));
    return text;
}

void FilterPillLayout::onTextSizeUpdate()
{
    auto* label = findLabel("txt_label");
    auto* left = find("bg_left");
    auto* middle = findButton("btn_middle");
    auto* cross = findButton("btn_clear");
    if (!label || !left || !middle || !cross)
        return;

    const std::string text = displayText();
    // The pill is exactly as wide as its text: short texts are given no extra room.
    const float width = label->getSizeOfText(text).width;
    const float scale = std::min(label->labelScale, 1.0f);
    const float shownWidth = width * scale;
    const float leftWidth = left->getBoundingBox().size.width;

    middle->setScaleX(shownWidth / middle->getContentSize().width);
    middle->setPositionX(std::floor(left->getPositionX() + leftWidth) - kLeftOverlap);
    middle->removeAllActivateHandlers();
    onSwallowedTap("btn_middle", &FilterPillLayout::selectHandler);

    cross->setPositionX(std::floor(middle->getPositionX() + shownWidth) - kRightOverlap);
    cross->removeAllActivateHandlers();
    setGlyph("btn_clear", "cross");
    onSwallowedTap("btn_clear", &FilterPillLayout::deselectHandler);

    const float height = label->getContentSize().height;
    label->getLbl()->setDimensions({width, height / scale});
    label->getLbl()->setContentSize({width, height});
    label->setContentSize({width, height});
    label->setText(text, Fit::Shrink);
    label->getLbl()->setPositionX(0);
    label->setPositionX(middle->getPositionX() + (kRightOverlap + shownWidth) / 2);

    setContentSize({leftWidth + shownWidth + cross->getBoundingBox().size.width, getContentSize().height});
}

void FilterPillLayout::selectHandler()
{
    selectDelegate(this);
}

void FilterPillLayout::deselectHandler()
{
    if (BuyGarment::bBuying || removed)
        return;
    removed = true;
    deselectDelegate(this);
}

} // namespace velloquin
