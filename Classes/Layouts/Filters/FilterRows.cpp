#include "Layouts/Filters/FilterRows.h"

#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin::filter_rows {

using namespace filter_category;

namespace {

constexpr float kUsualGap = 20;
constexpr int kLargestOneDigitCount = 9;

bool isSelected(const std::string& value)
{
    return FilterLayoutController::getIsFilterSelected(value);
}

/// A press that turns into a drag ends in the button's normal look, which would pass for "not selected".
void cancelCalledOnTypes2(engine::Node* sender, TouchEventType phase)
{
    Row* row = Row::containing(sender);
    if (row && phase == TouchEventType::Cancelled)
        row->showButtonActive(row->typeIndex == Row::kSubType ? row->isSelected : isSelected(row->info));
}

/// For a "btn" whose active look stands for "selected".
void bindStatefulButton(Row& row, const TapHandler& onTap)
{
    if (PlacableSprite* button = row.onTap("btn", onTap))
        button->setActivateTouchHandler(cancelCalledOnTypes2);
}

void showBrandName(Row& row, bool isFirst)
{
    const auto brand = readModel<BrandDataObject>(StringUtil::convert<long>(row.info));
    if (!brand) {
        row.setText("txt_label", "none", Fit::Shrink);
        return;
    }
    std::string text = brand->name;
    if (isFirst && text == "Tivro Collection")
        text = StringUtil::addTagToText(StringUtil::kTagGold, UIHost::current().fontSymbol("star_full")) + " " + text;
    row.setText("txt_label", text, Fit::GrowHeight);
}

std::string toggleLabel(const std::string& value)
{
    if (value == filter_value::kUnworn)
        return localized("refine_filters_unworn");
    if (value == filter_value::kPrizes)
        return localized("refine_filters_prizes");
    return value == filter_value::kActiveWear ? localized("refine_filters_athletic") : value;
}

} // namespace

const Names& basicTypes(bool compact)
{
    static const Names kEveryType{"Dresses",  "Jumpsuits", "Tops",    "Pants",       "Shorts",   "Skirts",
                                  "Shoes",    "Bags",      "Jewelry", "Jackets",     "Sweaters", "Vests",
                                  "Leggings", "Hosiery",   "Socks",   "Accessories", "Swimwear"};
    static const Names kCommonTypes{"Dresses", "Tops", "Pants",   "Shoes",      "Shorts",
                                    "Skirts",  "Bags", "Jewelry", "Accessories"};
    return compact ? kEveryType : kCommonTypes;
}

const Names& moreTypes()
{
    static const Names kTypes{"Hosiery", "Jackets", "Jumpsuits", "Leggings", "Socks", "Sweaters", "Swimwear", "Vests"};
    return kTypes;
}

Names valuesOfGroup(const std::string& group, bool compact)
{
    Names values;
    if (compact && group == kBrand)
        values.push_back(filter_selection::kHouseBrandId);
    if (const FilterInfo* category = filterData().getFilterInfo(group)) {
        for (const auto& [name, value] : category->values)
            values.push_back(name);
    }
    if (group == kBrand)
        return FilterLayoutController::sortBrands(std::move(values));
    return group == kSeason ? FilterLayoutController::sortSeason(std::move(values)) : values;
}

bool isListedAsText(const std::string& group)
{
    return group == kBrand || group == kSeason || group == kOther;
}

Row* createRow(const std::string& layout, const std::string& info, int typeIndex)
{
    Row* row = createLayout<Row>(layout);
    row->info = info;
    row->typeIndex = typeIndex;
    return row;
}

PlacableLayout* createGroupHeader(const std::string& title, int index, bool open, const TapHandler& onTap)
{
    auto* header = createLayout<PlacableLayout>("style_filter_group_header");
    if (auto* button = header->getChildOfType<PlacableButton>()) {
        button->setLabel(title, Fit::Shrink);
        button->setTag(index);
        button->setActivateHandler(onTap);
        if (open)
            button->showActiveState();
    }
    header->setGlyph("icn.txt", open ? "arrow_down" : "arrow_right");
    header->setText("txt_num", "");
    return header;
}

Row* createTypeTile(const std::string& type, int typeIndex, const TapHandler& onTap)
{
    Row* row = createRow("style_filter_type_item_1", type, typeIndex);
    row->showSelected(isSelected(type));
    row->onTap("btn", onTap);
    row->setGlyph("txt_icn", StringUtil::strtolower(type));
    row->setLocalizedText("txt", "filter_" + type, Fit::Shrink);
    return row;
}

Row* createSwatchTile(const std::string& value, const std::string& group, int groupIndex, const TapHandler& onTap)
{
    Row* row = createRow("style_filter_group_item_1", value, groupIndex);
    row->showSelected(isSelected(value));
    row->onTap("img", onTap);
    FilterLayoutController::addImageToButton(row->find<DynamicButton>("img"), value, group);
    row->setLocalizedText("txt", "filter_" + value, Fit::Shrink);
    return row;
}

Row* createTextRow(const std::string& value, const std::string& group, int groupIndex, bool isFirst,
                   const TapHandler& onTap)
{
    Row* row = createRow("style_filter_group_item_2", value, groupIndex);
    bindStatefulButton(*row, onTap);
    if (PlacableButton* button = row->findButton("btn"))
        button->returnToNormalAfterTap = false;
    row->showSelected(isSelected(value));

    row->isSeason = group == kSeason;
    if (group == kBrand)
        showBrandName(*row, isFirst);
    else
        row->setText("txt_label", row->isSeason ? value : localized("filter_" + value), Fit::Shrink);
    return row;
}

Row* createSubTypeRow(const std::string& info, const std::string& label, bool selected, const TapHandler& onTap)
{
    Row* row = createRow("style_filter_type_item_2", info, Row::kSubType);
    bindStatefulButton(*row, onTap);
    row->showSelected(selected);
    row->setText("txt_label", label, Fit::Shrink);
    return row;
}

Row* createToggle(const std::string& layout, const std::string& info, const std::string& label, const TapHandler& onTap)
{
    Row* row = createRow(layout, info);
    row->setText("txt", label, Fit::Shrink);
    bindStatefulButton(*row, onTap);
    return row;
}

Row* createValueToggle(const std::string& value, const TapHandler& onTap)
{
    Row* row = createToggle("style_filter_group_toggle", value, toggleLabel(value), onTap);
    row->showButtonActive(isSelected(value));
    return row;
}

void lockToggle(Row& row)
{
    PlacableButton* button = row.findButton("btn");
    if (!button)
        return;
    button->showDisabledState();
    row.setGlyph("btn", "lock");
    button->removeAllActivateHandlers();
    button->removeAllActivateTouchHandlers();
}

void showSwatch(DynamicButton* button, const std::string& file)
{
    // The server may add values after this package was made.
    if (!button || !engine::fileUtils().isFileExist(file))
        return;
    if (engine::Texture* texture = engine::textureCache().addImage(file)) {
        button->fadeInOnLoad = false;
        button->swapTexture(texture);
        button->createCircleShader();
    }
}

std::string swatchFile(const std::string& group, const std::string& name)
{
    std::string stem = StringUtil::strtolower("filter_" + group + "_" + name);
    std::ranges::replace(stem, ' ', '_');
    return stem + ".jpeg";
}

void addSpacer(PlacableScrollView& list, float height, int blockTag)
{
    const float onPhone = height == 0 ? kUsualGap : height;
    const float scaled = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? onPhone : 2 * onPhone);
    PlacableLayout* spacer = PlacableLayout::createBaseSpacer(list.getContentSize().width, scaled);
    spacer->setVisible(false);
    addToBlock(list, spacer, blockTag);
}

void addToBlock(PlacableScrollView& list, PlacableLayout* row, int blockTag, const std::string& cellName)
{
    ScrollCell* cell = list.addData(row, false, {}, false, cellName);
    if (blockTag != kNoBlock)
        cell->setTag(blockTag);
}

void releaseKeptHeader(engine::Ref<PlacableLayout>& header)
{
    if (!header)
        return;
    header->setisExiting(true);
    // Somebody else has emptied the list, and the header took no notice then.
    if (!header->getParent())
        header->onExit();
    header.reset();
}

void updateNumber(PlacableLayout& header, int count)
{
    const bool twoDigits = count > kLargestOneDigitCount;
    header.setText(twoDigits ? "count_10.txt" : "count_1.txt", count > 0 ? std::to_string(count) : "", Fit::Shrink);
    header.setChildVisible("count_1", count > 0 && !twoDigits);
    header.setChildVisible("count_10", twoDigits);
}

std::vector<engine::Ref<Row>> rowsIn(const PlacableScrollView& list)
{
    std::vector<engine::Ref<Row>> rows;
    for (const ScrollCell* cell : list.getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* row = dynamic_cast<Row*>(child))
                rows.emplace_back(row);
        }
    }
    return rows;
}

void refreshSeasonRows(const PlacableScrollView& list, bool& seasonOn)
{
    for (Row* row : rowsIn(list)) {
        if (!row->isSeason)
            continue;
        row->showSelected(isSelected(row->info));
        row->showButtonActive(row->isSelected);
        if (row->isSeasonToggle && row->hasAlert())
            seasonOn = row->isSelected;
    }
}

void noteTopCell(const PlacableScrollView& list, int blockTag, int& topCellIndex)
{
    // Cells count from 0 here, so the first cell is a place to come back to like any other.
    const std::vector<ScrollCell*> visible = list.getVisibleCells();
    if (visible.empty())
        return;
    topCellIndex = visible.front()->index;
    while (topCellIndex > 0 && list.getCellAtIndex(topCellIndex)->getTag() == blockTag)
        --topCellIndex;
}

void scrollToCell(PlacableScrollView& list, int index)
{
    if (index < 0)
        return;
    list.moveCellToVisibility(0, true, false);
    list.moveCellToVisibility(index, true, true);
}

} // namespace velloquin::filter_rows
