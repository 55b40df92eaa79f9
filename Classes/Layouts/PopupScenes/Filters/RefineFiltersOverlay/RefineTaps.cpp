// Taps in the refine flyout, and keeping its rows and counts in step with the filter model.
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

using filter_category::kType;
using filter_rows::Row;
using namespace filter_selection;

namespace {

constexpr const char* kAll = "All";

bool isSelected(const std::string& value, const std::string& parent = {}, const std::string& category = {})
{
    return FilterLayoutController::getIsFilterSelected(value, parent, category);
}

/// The type that one touch applied is the flyout's subject, not a refinement of it.
int countRefiningTypes()
{
    return static_cast<int>(std::ranges::count_if(filterData().currentFilters, [](const auto& entry) {
        // Sub-types are left out by their parent name. If one touch applied type A and the player
        // added B with one sub-type, the count is 1.
        const FilterDataInfo& value = *entry.second;
        return value.category == kType && value.parentName.empty() &&
               value.name != FilterLayoutController::filteringType;
    }));
}

} // namespace

int RefineFiltersOverlay::positionOfType(const std::string& type) const
{
    const auto found = std::ranges::find(typesSelected, type);
    return found == typesSelected.end() ? -1 : static_cast<int>(found - typesSelected.begin());
}

Row* RefineFiltersOverlay::typeRow(const std::string& type) const
{
    // Tiles exist only while the type group is open, so callers must expect null.
    const auto found = std::ranges::find_if(typeRows, [&](const Row* row) { return row->info == type; });
    return found == typeRows.end() ? nullptr : found->get();
}

void RefineFiltersOverlay::activateFilterbutton(Node* sender)
{
    // The reference keeps the row alive until its info has been logged, even if the toggle changes
    // the list.
    const engine::Ref<Row> row = Row::containing(sender);
    GuidedFlowManager::fireEvent("REFINE_ITEM_SELECTED", sender);
    if (row) {
        row->typeIndex == Row::kSubType ? toggleSubType(*row) : toggleValueRow(*row);
        logTutorialTap(row->info);
    }
    modifyReset();
}

void RefineFiltersOverlay::toggleSubType(Row& row)
{
    FilterData& model = filterData();
    const std::string& typeName = typesSelected[row.parentTypeIndex];
    const FilterDataInfo* type = typeNamed(typeName);
    FilterDataInfo* subValue = type ? type->findSubValue(row.info) : nullptr;

    // The model is changed according to the row's state before the tap; the row itself is redrawn
    // at the end from the model.
    if (row.isSelected) {
        model.clearFromCurrentFilters(subValue);
    } else {
        // A sub-type can't be selected without its type, so the type is selected first and
        // counted.
        if (!isSelected(typeName)) {
            model.selectTypeFilter(typeName, true);
            ++totalTypesSelected;
        }
        // The key joins both names, so equally named sub-types of two types stay separate entries.
        // activateAllSubTypesOnOff() builds its keys the same way.
        model.addToCurrentFilters(typeName + row.info, subValue);
    }
    model.updateFilterCategoryCount();
    updateFilterCategoryCount();
    // Redraws the whole section, as one sub-type also affects the "All" row and the type's own
    // tile.
    updateSubtypesSelectedStates(row.parentTypeIndex);
}

void RefineFiltersOverlay::toggleValueRow(Row& row)
{
    FilterData& model = filterData();
    // Type tiles have a negative typeIndex; any other value is a position in the group list, such
    // as 2 for brand in the compact layout.
    const bool isType = row.typeIndex < 0;
    const std::string group = isType ? kType : categories[row.typeIndex];

    // The row flips first, and everything below reads row.isSelected as the new state.
    row.showSelected(!row.isSelected);
    totalFilters = row.isSelected || !totalFilters;
    if (isType)
        totalTypesSelected += row.isSelected ? 1 : -1;
    if (row.isSelected)
        model.select(model.getFilterInfoByName(row.info, group));
    else
        deselectValueNamed(row.info, group);

    updateFilterCategoryCount();
    model.updateFilterCategoryCount();
    // A type that wasn't chosen when the flyout opened has no section, so there is nothing more to
    // redraw.
    if (const int position = positionOfType(row.info); position >= 0)
        updateBasicTypesSubTypesSelectedstate(position);
    if (row.info == kHouseBrandId)
        FilterLayoutController::updateTivroCollection(getScrollView(), row.info, row.isSelected);
}

void RefineFiltersOverlay::activateAllTypesbutton(Node* sender)
{
    const int position = sender->getTag();
    const std::string& type = typesSelected[position];
    // Tapping a selected "All" deselects the type itself, not just its sub-types.
    if (isSelected(kAll, type)) {
        deselectValueNamed(type, kType);
    } else {
        filterData().selectTypeFilter(type, true);
        // "All" means the type without single sub-types, so those are cleared. The type must be
        // selected first, because the lookup in activateAllSubTypesOnOff() finds only selected
        // types and otherwise returns without doing anything.
        activateAllSubTypesOnOff(false, position);
        totalFilters = true;
    }
    updateSubtypesSelectedStates(position);
    updateFilterCategoryCount();
    filterData().updateFilterCategoryCount();
    modifyReset();
}

void RefineFiltersOverlay::activateAllSubTypesOnOff(bool on, int typePosition)
{
    const FilterDataInfo* type = selectedValueNamed(typesSelected[typePosition]);
    if (!type)
        return;
    for (const auto& [name, subValue] : type->subValues) {
        if (on)
            filterData().addToCurrentFilters(type->name + name, subValue.get());
        else
            filterData().clearFromCurrentFilters(subValue.get());
    }
}

void RefineFiltersOverlay::activateToggleFilter(Node* sender)
{
    if (Row* row = Row::containing(sender)) {
        // The button is redrawn only when the toggle reports success, and takes its state from the
        // model instead of assuming it flipped.
        if (toggleOtherValue(row->info))
            row->showButtonActive(isSelected(row->info));
        updateFilterCategoryCount();
    }
    modifyReset();
}

void RefineFiltersOverlay::activateDropDownFilters(Node* sender)
{
    const int group = sender->getTag();
    // Must be noted before the rebuild, which discards the cells it is measured from.
    if (useTopCellIndex)
        filter_rows::noteTopCell(*getScrollView(), filter_rows::kGroupValues, topCellIndex);
    // Tapping the open group closes it. The index is reset by hand because a rebuild that restores
    // the scroll position doesn't touch it. Tapping another group replaces the index, so at most
    // one group is open: with 2 open, a tap on 4 closes 2.
    if (group == showSubTypesIndex) {
        showSubTypesIndex = -1;
        createBaseFilterLook(FilterLayoutController::kRestoreScroll);
    } else {
        createBaseFilterLook(group);
    }
}

void RefineFiltersOverlay::updateSubtypesSelectedStates(int typePosition)
{
    const std::string& type = typesSelected[typePosition];
    const Rows& section = subTypeRows[typePosition];
    for (Row* row : section)
        row->showSelected(isSelected(row == section.front() ? kAll : row->info, type));
    if (Row* row = typeRow(type))
        row->showSelected(isSelected(type));
}

/// After a tap on the type itself, its "All" row simply follows the type.
void RefineFiltersOverlay::updateBasicTypesSubTypesSelectedstate(int typePosition)
{
    const std::string& type = typesSelected[typePosition];
    const Rows& section = subTypeRows[typePosition];
    // The category is given for the front row, so that a value of the same name in another group
    // isn't taken for the type.
    for (Row* row : section)
        row->showSelected(row == section.front() ? isSelected(type, {}, kType) : isSelected(row->info, type));
}

void RefineFiltersOverlay::updateFilterCategoryCount()
{
    // Loops over the headers, not the categories, because this also runs during a build, before
    // the headers have been added.
    for (std::size_t i = 0; i < groupHeaders.size(); ++i) {
        const int count = categories[i] == kType ? countRefiningTypes() : countInGroup(categories[i]);
        filter_rows::updateNumber(*groupHeaders[i], count);
    }

    // Read before the recount, which overwrites the shared total. The footer buttons are refreshed
    // only when the total moves between none and some: 0 to 1 refreshes them, 3 to 4 doesn't.
    const bool wasEmpty = getTotalFilterCount() < 1;
    updateFilterCategoryCountAnytime();
    updateClosetFooter();
    updateAllSeasons();
    if (wasEmpty != (getTotalFilterCount() < 1))
        updateFooterButtons(false);
}

} // namespace velloquin
