// What taps on the filter panel do, and the calls through which its owner drives it.
#include "Avatar/Avatar.h"
#include "Avatar/Garment.h"
#include "Layouts/Filters/FilterDelegate.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayout/FilterCategoryItem.h"
#include "Layouts/Filters/FilterLayout/FilterLayoutItem.h"
#include "Layouts/Filters/FilterPillLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"

namespace velloquin {

using engine::Node;

namespace {

/// Beyond the position of any real category.
constexpr int kUsedCategoryIndex = 500;
// Positions in the model's category list, compared with the selected index in backPressed. They
// must follow any change in the order of that list.
constexpr int kSeasonPosition = 1;
constexpr int kTypePosition = 3;

// Finds the item that a tapped widget sits in. Only the direct parent is tried; a null sender or a
// parent of another type gives null.
template <class Item>
Item* itemOf(Node* sender)
{
    return sender ? dynamic_cast<Item*>(sender->getParent()) : nullptr;
}

bool isPopupOpen()
{
    return sceneStack().getPopupCount() > 0;
}

} // namespace

bool FilterLayout::isSeasonCategory() const
{
    return selectedCategoryIndex_ == filterData().seasonCategoryIndex;
}

// While the panel is open the request is only noted, and playHideEffect passes it to the owner
// once. A closed panel refilters at once.
void FilterLayout::refilterNowOrOnClose()
{
    if (!owner_)
        return;
    if (open_)
        refilterPending_ = true;
    else
        owner_->refilter();
}

// The common end of the tap handlers that change the model's selection: the counts, the rows and
// the owner's results are brought up to date in turn.
void FilterLayout::selectionChanged()
{
    filterData().updateFilterCategoryCount();
    updateSelectedItems();
    refilterNowOrOnClose();
}

void FilterLayout::categoryPressed(Node* sender)
{
    // A real tap comes from a widget inside the item, while forceActivateCategoryFilter passes the
    // item itself, so both are tried.
    auto* button = dynamic_cast<FilterCategoryItem*>(sender);
    if (!button)
        button = itemOf<FilterCategoryItem>(sender);
    if (button && acceptsTaps())
        selectCategory(button->index);
}

// Changes what the panel lists, not what is selected, except that an active "Wearing" filter is
// dropped first, as it does not combine with ordinary values.
void FilterLayout::selectCategory(int index)
{
    if (filterData().usedFilterActive)
        clearUsedFilter();
    selectedCategoryIndex_ = index;
    selectedValueIndex_ = -1;
    showCategoryValues(index);
    showBackBtn(false);
    selectCategoryButton();
    updateSelectedItems();
}

void FilterLayout::filterPressed(Node* sender)
{
    if (auto* row = itemOf<FilterLayoutItem>(sender); row && acceptsTaps() && !isPopupOpen())
        processFilterPressed(row);
}

void FilterLayout::processFilterPressed(FilterLayoutItem* row)
{
    FilterData& model = filterData();
    selectedValueIndex_ = row->index;
    model.selectedSeasonSubId = -1;
    // The back row that arrives here is that of the "Wearing" list. It empties the value list and
    // changes no filter.
    if (row->index == FilterLayoutItem::kBackRow) {
        clearScrollView();
        setupCategoryBtns();
        return;
    }

    // Rows with this handler have no sub-values, so no season remains as the parent of a sub-list.
    if (isSeasonCategory())
        model.selectedSeasonId = -1;
    FilterDataInfo* value = row->getValue();
    if (model.isFilterSelected(value))
        model.clearFromCurrentFilters(value);
    else
        model.select(value);
    selectionChanged();
}

// Handles a value that has sub-values. A tap on the menu arrow of a selected value deselects it;
// any other tap selects it if needed and opens its sub-list, so a second tap on the row itself
// keeps the selection.
void FilterLayout::subFilterPressed(Node* sender)
{
    const auto* row = itemOf<FilterLayoutItem>(sender);
    FilterDataInfo* value = row ? row->getValue() : nullptr;
    if (!value || isPopupOpen())
        return;

    FilterData& model = filterData();
    if (model.usedFilterActive)
        clearUsedFilter();
    selectedValueIndex_ = row->index;
    if (isSeasonCategory())
        model.selectedSeasonId = row->index;

    if (model.isFilterSelected(value) && sender->getTag() == FilterLayoutItem::kMenuTag) {
        model.clearFromCurrentFilters(value);
    } else {
        if (!model.isFilterSelected(value))
            model.select(value);
        // This throws away the tapped row, so the row's index has to be read before it. The value
        // comes from the model, not from the row.
        showSubValues(*value);
    }
    selectionChanged();
}

void FilterLayout::subItemPressed(Node* sender)
{
    const auto* row = itemOf<FilterLayoutItem>(sender);
    if (!row || !open_)
        return;

    FilterData& model = filterData();
    if (model.usedFilterActive)
        clearUsedFilter();
    selectedSubValueIndex_ = row->index;
    FilterDataInfo* value = row->getValue();
    if (row->index == FilterLayoutItem::kBackRow) {
        // The back row carries the parent value, whose category leads to the list one level up. If
        // the model no longer has that value, the current category is shown.
        selectCategory(value ? value->categoryIndex : selectedCategoryIndex_);
        return;
    }

    // Read before the toggle, because the season's sub-id below depends on it: tapping unselected
    // row 2 stores 2, and tapping it again stores -1.
    const bool wasSelected = model.isFilterSelected(value);
    if (wasSelected)
        model.clearFromCurrentFilters(value);
    else
        model.select(value);
    if (isSeasonCategory())
        model.selectedSeasonSubId = wasSelected ? -1 : row->index;
    selectionChanged();
}

void FilterLayout::clearFilterItem(Node* sender)
{
    const auto* row = itemOf<FilterLayoutItem>(sender);
    if (!row)
        return;
    filterData().clearFromCurrentFilters(row->getValue());
    selectionChanged();
}

void FilterLayout::removeCategory(Node* sender)
{
    const auto* button = itemOf<FilterCategoryItem>(sender);
    if (!button || !acceptsTaps())
        return;

    // Compared by pointer, as "Wearing" is not one of the model's categories.
    if (button == wearingButton_) {
        removedWearingFilter();
    } else {
        filterData().removeFilterByCategory(button->categoryName);
        // The list shown is that of the selected category, which need not be the one just removed:
        // crossing out category 0 while 3 is on view keeps 3 on view.
        showCategoryValues(selectedCategoryIndex_);
        showBackBtn(false);
        selectCategoryButton();
    }
    selectionChanged();
}

// Replaces all other selections with one made-up value that holds the ids of the garments the
// avatar has on now. The ids are collected afresh on each tap, so a changed outfit counts only
// after another tap.
void FilterLayout::usedSelected()
{
    const Avatar* avatar = open_ && owner_ ? owner_->getAvatar() : nullptr;
    if (!avatar)
        return;
    selectedCategoryIndex_ = -1;
    clearFilters();

    FilterData& model = filterData();
    FilterDataInfo& used = model.usedFilterInfo;
    used.category = used.name = filter_value::kUsed;
    used.isSubType = false;
    used.categoryIndex = kUsedCategoryIndex;
    used.garmentIds.clear();
    for (const Garment* garment : avatar->getGarments())
        used.garmentIds.push_back(garment->id);
    // The model's own object is passed, so the pointer stays good after this call. The earlier
    // clearing must come before it, or it would wipe this selection.
    model.select(&used);
    model.usedFilterActive = true;

    selectionChanged();
    // The list was emptied above, so this row is all it shows. It has no value, and a tap on it
    // goes to the back branch of processFilterPressed.
    addBackRow("filter_list_item_cat", "back", {this, &FilterLayout::filterPressed}, nullptr);
}

// Leaves the recount and the refilter to removeCategory, which ends in selectionChanged.
void FilterLayout::removedWearingFilter()
{
    FilterData& model = filterData();
    model.currentFilters.erase(model.usedFilterInfo.getFilterString());
    model.usedFilterActive = false;
}

// Empties the model's whole selection, not just "Wearing", so callers run it before they select
// anything new.
void FilterLayout::clearUsedFilter()
{
    FilterData& model = filterData();
    model.clear();
    model.filterBitSet.reset();
    model.usedFilterActive = false;
    refilterNowOrOnClose();
}

// Does not refilter; both callers see to that themselves.
void FilterLayout::clearFilters()
{
    filterData().clearFilterData();
    clearScrollView();
    highlightSelectedCategories();
}

void FilterLayout::clearPressed(Node*)
{
    selectedCategoryIndex_ = selectedValueIndex_ = selectedSubValueIndex_ = -1;
    clearFilters();
    if (!open_)
        disableTouchOnCloseOfFilters();
    selectCategoryButton();
    selectDefaultFilter();
    showBackBtn(false);
    // Goes to the owner at once, even with the panel open, where a single changed value would wait
    // for the close.
    if (owner_)
        owner_->refilter();
    clearHorizontalScrollView();
    setupCategoryBtns();
}

void FilterLayout::backPressed()
{
    if (!open_)
        return;
    const FilterInfo* category = nullptr;
    if (selectedCategoryIndex_ == kTypePosition)
        category = filterData().getFilterInfo(filter_category::kType);
    else if (selectedCategoryIndex_ == kSeasonPosition)
        category = filterData().getFilterInfo(filter_category::kSeason);

    if (category)
        addFilterButtons(*category, false);
    else
        showCategoryValues(selectedCategoryIndex_);
    showBackBtn(false);
    updateSelectedItems();
}

void FilterLayout::closePressed()
{
    playHideEffect();
}

void FilterLayout::pillSelectPressed(Node* node)
{
    if (getisAnimating())
        return;
    if (!open_)
        openHandler(node);

    const auto* pill = dynamic_cast<FilterPillLayout*>(node);
    const FilterDataInfo* value = pill ? filterData().find(pill->getValueKey()) : nullptr;
    // Nothing to do if the list on view is already the right one, in both category and level.
    if (!value || (selectedCategoryIndex_ == value->categoryIndex && subListShown_ == value->isSubType))
        return;

    // A sub-value is shown in its parent's sub-list, and a type value opens its own. If the parent
    // cannot be found, the list on view stays.
    if (value->isSubType || value->category == filter_category::kType) {
        const std::string& typeName = value->isSubType ? value->parentName : value->name;
        if (const FilterDataInfo* type = filterData().getFilterInfoByName(typeName, value->category)) {
            selectedCategoryIndex_ = type->categoryIndex;
            showSubValues(*type);
        }
    } else {
        selectedCategoryIndex_ = value->categoryIndex;
        showCategoryValues(selectedCategoryIndex_);
        showBackBtn(false);
    }
    selectCategoryButton();
    updateSelectedItems();
}

// Matches the label on the button, not the category's name. The forced_ flag is up only for the
// length of the call.
void FilterLayout::forceActivateCategoryFilter(const std::string& label)
{
    for (FilterCategoryItem* button : categoryButtons_) {
        if (!button || button->getText("btn") != label)
            continue;
        forced_ = true;
        categoryPressed(button);
        forced_ = false;
    }
}

void FilterLayout::forceActivateSubFilter(const std::string& text)
{
    // Works on a copy, because a matching back row clears rows_ in the middle of the loop.
    for (FilterLayoutItem* row : std::vector(rows_)) {
        if (row->text != text)
            continue;
        forced_ = true;
        processFilterPressed(row);
        forced_ = false;
    }
}

// Brings up the value's category, and its sub-list if asked, without selecting the value itself.
// An unknown name leaves the list as it is, but the owner may still be told to refilter.
void FilterLayout::externallyApplyCategory(const std::string& valueName, const std::string& categoryName,
                                           bool openSubList, bool refilter)
{
    if (const FilterDataInfo* value = filterData().getFilterInfoByName(valueName, categoryName)) {
        selectCategory(value->categoryIndex);
        if (openSubList)
            showSubValues(*value);
        filterData().updateFilterCategoryCount();
    }
    updateSelectedItems();
    if (!open_)
        disableTouchOnCloseOfFilters();
    if (refilter && owner_)
        owner_->refilter();
}

} // namespace velloquin
