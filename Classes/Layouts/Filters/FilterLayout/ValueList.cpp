// The filter panel's value list: building it, filling its cells as they come into view, and refreshing its rows.
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayout/FilterLayoutItem.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

namespace {

constexpr const char* kRowLayout = "filter_list_item";

/// Nothing for a brand that is not cached.
std::optional<std::string> brandName(const FilterDataInfo& value)
{
    // A brand value's name is its id written as text, so "42" looks up the brand with id 42.
    const auto brand = readModel<BrandDataObject>(StringUtil::convert<long>(value.name));
    return brand ? std::optional(brand->name) : std::nullopt;
}

/// The label in a category that has no order of its own.
std::string unorderedLabel(const std::string& name)
{
    static constexpr std::pair<std::string_view, const char*> kTextKeys[] = {
        {filter_value::kDesigner, "designer_filter_name"},
        {filter_value::kUnworn, "unworn"},
        {filter_value::kActiveWear, "active_wear"},
        {filter_value::kPrizes, "prizes"},
    };
    for (const auto& [value, key] : kTextKeys) {
        if (value == name)
            return localized(key);
    }
    // A name outside the table is shown as it stands, untranslated.
    return name;
}

/// In the given order, or else by name.
std::vector<const FilterDataInfo*> inDisplayOrder(const FilterValues& values, const std::vector<std::string>& order)
{
    // A given order also acts as a filter. With the order b, x, a and the values a, b, c, the
    // result is b, a: x has no value and c is not listed.
    std::vector<const FilterDataInfo*> listed;
    for (const std::string& name : order) {
        if (const auto found = values.find(name); found != values.end())
            listed.push_back(found->second.get());
    }
    if (order.empty()) {
        for (const auto& [name, value] : values)
            listed.push_back(value.get());
    }
    return listed;
}

} // namespace

void FilterLayout::showCategoryValues(int index)
{
    const std::vector<FilterInfo>& categories = filterData().categories;
    // An index outside the list, such as the -1 of no selection, empties the value list.
    if (index >= 0 && index < std::ssize(categories))
        addFilterButtons(categories[index], categories[index].name == filter_category::kBrand);
    else
        clearScrollView();
}

void FilterLayout::showSubValues(const FilterDataInfo& value)
{
    addSubFilterButtons(&value);
    showBackBtn(true);
}

// Builds full rows until the list reports that it is full, then adds only placeholders, which
// loadCell fills when they come into view.
void FilterLayout::addFilterButtons(const FilterInfo& category, bool isBrand)
{
    resetPositioning();
    clearScrollView();
    if (!valueList_)
        return;

    // Brand names are read from the model cache throughout the loop, so the read lock is held
    // until the list is complete.
    const ModelsCacheReadLock brandsHoldStill;
    int index = -1;
    for (const FilterDataInfo* value : inDisplayOrder(category.values, category.valueNames)) {
        // Counted before a brand without a name is skipped, so an index is the value's place in
        // the display order. If the second of three is skipped, the rows get 0 and 2.
        ++index;
        if (valueList_->isRowFull()) {
            addLazyRow(*value, index, isBrand);
        } else {
            const auto label = isBrand                       ? brandName(*value)
                               : category.valueNames.empty() ? unorderedLabel(value->name)
                                                             : value->getLocalizedString();
            if (!label)
                continue;
            addItem(kRowLayout, *label, index, handlerFor(*value), value);
        }
        // Must follow the adding of the row, since the key is filed under the last cell: after the
        // fifth row, under 4. Cells filed here can be emptied and filled again.
        cellValues_[valueList_->getRowCount() - 1] = value->key();
    }
}

// The row goes into rows_ without being parsed, so it has no widgets yet. Its text is provisional,
// and addItem sets the real label when the cell loads.
void FilterLayout::addLazyRow(const FilterDataInfo& value, int index, bool isBrand)
{
    FilterLayoutItem* row = getItemLayout(kRowLayout, &value);
    row->text = isBrand ? brandName(value).value_or("") : value.name;
    row->index = index;
    rows_.emplace_back(row);
    valueList_->addPlaceholder({}, value.name);
}

void FilterLayout::addSubFilterButtons(const FilterDataInfo* value)
{
    resetPositioning();
    clearScrollView();
    // Set after clearScrollView, which resets it.
    subListShown_ = true;

    const TapHandler handler{this, &FilterLayout::subItemPressed};
    // The back row and the sub-value rows are all built at once and are not filed in cellValues_,
    // so unloadCell never empties them.
    addBackRow(kRowLayout, UIHost::current().fontSymbol("arrow_left") + " " + localized("back"), handler, value);
    int index = 0;
    for (const FilterDataInfo* subValue : inDisplayOrder(value->subValues, value->subValueNames)) {
        const std::string label = value->subValueNames.empty() ? subValue->getLocalizedString() : subValue->name;
        addItem(kRowLayout, label, index++, handler, subValue);
    }
}

void FilterLayout::addBackRow(const std::string& layout, const std::string& text, const TapHandler& handler,
                              const FilterDataInfo* value)
{
    FilterLayoutItem* row = addItem(layout, text, FilterLayoutItem::kBackRow, handler, value);
    if (!row)
        return;
    row->setisExiting(false);
    row->isBackRow = true;
    // addItem has just appended the row without a cell of its own, so the last cell is the one
    // that holds it.
    valueList_->getLastCell()->setSectionHeader(true);
}

FilterLayoutItem* FilterLayout::getItemLayout(const std::string& layout, const FilterDataInfo* value)
{
    return engine::create<FilterLayoutItem>(layout, value);
}

TapHandler FilterLayout::handlerFor(const FilterDataInfo& value)
{
    return {this, value.subValues.empty() ? &FilterLayout::filterPressed : &FilterLayout::subFilterPressed};
}

// Without a cell, a row is appended to the list; with one, the row waiting for that cell's value
// is filled and put back. Null is returned only when there is no value list.
FilterLayoutItem* FilterLayout::addItem(const std::string& layout, const std::string& text, int index,
                                        const TapHandler& handler, const FilterDataInfo* value, ScrollCell* cell)
{
    if (!valueList_)
        return nullptr;

    // A cell's row is found by its value: its text so far may be the name, which the label need not equal.
    const auto waiting = std::ranges::find_if(
        rows_, [&](const FilterLayoutItem* row) { return cell && value && row->standsFor(value->key()); });
    FilterLayoutItem* row =
        waiting != rows_.end() ? waiting->get() : rows_.emplace_back(getItemLayout(layout, value)).get();
    row->index = index;
    row->text = text;
    // The row's height and widgets are used below, so it has to be parsed by now.
    row->parseIfEmpty();
    row->setPosition(rowPosition_);
    // Each row starts where the one before it ended: with rows 80 high, every next one sits 80
    // lower.
    rowPosition_.y -= row->getContentSize().height;
    if (cell)
        cell->loadCellData(row);
    else
        valueList_->addRow(row, value ? value->name : text);

    row->setChildEnabled("btn", true);
    row->setText("btn", text, Fit::Shrink);
    row->setChildToggled("btn", false);
    row->onSwallowedTap("btn", handler);
    // The cross and the menu arrow are set up only for the standard row layout.
    if (layout != kRowLayout)
        return row;

    const bool selected = filterData().isFilterSelected(value);
    if (engine::Node* menu = row->findOptional("menu")) {
        row->setGlyph("menu", "arrow_right");
        menu->setTag(FilterLayoutItem::kMenuTag);
        menu->setVisible(!selected);
    }
    row->setGlyph("selected", "cross");
    // A reused row may still carry the handler from its last filling; without this, one tap could
    // clear twice.
    row->removeTapHandlers("selected");
    row->onSwallowedTap("selected", {this, &FilterLayout::clearFilterItem});
    row->showCross(selected);
    return row;
}

void FilterLayout::loadCell(ScrollCell* cell)
{
    const auto mapped = cellValues_.find(cell->index);
    // A cell that still has its row is left alone, and so is one without a filed value, such as a
    // back row.
    if (cell->getChildrenCount() > 0 || mapped == cellValues_.end())
        return;
    const FilterDataInfo* value = filterData().find(mapped->second);
    if (!value)
        return;

    const auto label = value->category == filter_category::kBrand ? brandName(*value) : value->getLocalizedString();
    if (label)
        addItem(kRowLayout, *label, cell->index, handlerFor(*value), value, cell);
    // Parsing leaves a row unselected, so the glyphs are set again from the model.
    updateSelectedItems();
}

// Only cells that loadCell can fill again are emptied. Their rows stay in rows_ and are found
// there by value.
void FilterLayout::unloadCell(ScrollCell* cell)
{
    if (cellValues_.contains(cell->index))
        cell->removeAllChildren();
}

void FilterLayout::updateSelectedItems()
{
    for (FilterLayoutItem* row : rows_) {
        // Rows that are still placeholders have no widgets to update.
        if (!row->hasPlacedElement("btn"))
            continue;
        const bool selected = filterData().isFilterSelected(row->getValue());
        selected ? row->selectButton() : row->unselectButton();
        row->showMenu(true);
        if (row->layoutName != "filter_menu")
            row->showCross(selected);
    }
    if (!rows_.empty())
        rows_.front()->showCross(false);
    highlightSelectedCategories();
}

// Changes the glyph alone, not the model, so the next updateSelectedItems sets it back to what the
// model says.
void FilterLayout::makeSubFilterShowSelected(const std::string& text)
{
    for (FilterLayoutItem* row : rows_) {
        if (row->text == text)
            row->selectButton();
    }
}

void FilterLayout::clearScrollView()
{
    if (!valueList_)
        return;
    subListShown_ = false;
    // The keys go before the cells, so a cell callback during the clearing finds nothing to fill
    // or empty.
    cellValues_.clear();
    removeFilterItems();
    valueList_->clearData();
    engine::textureCache().removeUnusedTextures();
}

void FilterLayout::removeFilterItems()
{
    // rows_ is empty before the first row is touched, so nothing called from the loop can meet a
    // row on its way out.
    for (FilterLayoutItem* row : std::exchange(rows_, {})) {
        if (auto* button = row->findOptional<PlacableButton>("btn")) {
            // A leaving row stays alive for a while, so its button must no longer react to taps.
            button->setIsTouchEnabled(false);
            button->removeAllActivateHandlers();
        }
        row->setisExiting(true);
        // Its own tap may be what clears the list.
        row->addDelayedRelease();
    }
}

} // namespace velloquin
