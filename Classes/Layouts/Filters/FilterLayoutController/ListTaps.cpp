// Taps on the filter list's types, values, toggles and group headers.
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;
using engine::Ref;
using filter_rows::Row;
using namespace filter_selection;

std::string FilterLayoutController::groupOf(const Row& row) const
{
    return row.typeIndex >= 0 ? categories[row.typeIndex] : std::string();
}

FilterDataInfo* FilterLayoutController::subTypeValue(const std::string& name) const
{
    const FilterDataInfo* type = typeNamed(subTypeSelected);
    return type ? type->findSubValue(name) : nullptr;
}

void FilterLayoutController::activateFilterbutton(Node* sender)
{
    if (const auto* button = dynamic_cast<PlacableButton*>(sender); button && button->longTouchFired) {
        activateLongPress(sender);
        return;
    }

    const Ref<Row> row = Row::containing(sender);
    if (row && row->hasPlacedElement("txt"))
        filteringType = row->info;
    if (row && row->typeIndex == Row::kSubType) {
        toggleSubType(*row);
        return;
    }

    if (row && !row->isSelected)
        selectValueOf(*row);
    if (row && FilteredDressingScene::current())
        toggleValueRow(*row);
    GuidedFlowManager::fireEvent("FILTER_BTN_TAP", sender);
    if (row && oneTouchFiltering)
        applyInOneTouch(*row);
}

void FilterLayoutController::toggleSubType(Row& row)
{
    FilterData& model = filterData();
    if (row.isSelected) {
        model.clearFromCurrentFilters(subTypeValue(row.info));
        checkIfNoSubfiltersDeselectMain(subTypeSelected);
    } else {
        if (!getIsFilterSelected(subTypeSelected)) {
            model.selectTypeFilter(subTypeSelected, true);
            ++totalTypesSelected;
            if (expandedTypeRow)
                expandedTypeRow->showSelected(true);
        }
        model.addToCurrentFilters(subTypeSelected + row.info, subTypeValue(row.info));
    }

    model.updateFilterCategoryCount();
    row.showSelected(!row.isSelected);
    updateFilterCategoryCount();
    logTutorialTap(row.info);
}

void FilterLayoutController::selectValueOf(const Row& row)
{
    FilterData& model = filterData();
    if (row.typeIndex >= 0) {
        model.select(model.getFilterInfoByName(row.info, groupOf(row)));
        return;
    }
    model.selectTypeFilter(row.info, false);
    ++totalTypesSelected;
    activateAllSubTypesOnOff(row.info, true);
}

void FilterLayoutController::toggleValueRow(Row& row)
{
    row.showSelected(!row.isSelected);
    totalFilters = row.isSelected || !totalFilters;
    if (!row.isSelected) {
        deselectValueNamed(row.info, groupOf(row));
        if (row.typeIndex < 0) {
            --totalTypesSelected;
            activateAllSubTypesOnOff(row.info, false);
        }
    }
    updateFilterCategoryCount();
    filterData().updateFilterCategoryCount();
    logTutorialTap(row.info);
}

void FilterLayoutController::applyInOneTouch(const Row& row)
{
    if (row.typeIndex == Row::kBasicType) {
        oneTouchData.typeApplied = true;
        oneTouchData.typeName = row.info;
    } else if (groupOf(row) == filter_category::kColor) {
        oneTouchData.colorApplied = true;
        oneTouchData.colorName = row.info;
        oneTouchData.displayName = row.getText("txt");
    } else if (groupOf(row) == filter_category::kBrand) {
        oneTouchData.brandApplied = true;
        oneTouchData.brandId = row.info;
        oneTouchData.displayName =
            readField(StringUtil::convert<long>(row.info), &BrandDataObject::name, oneTouchData.displayName);
    }
    clearScrollViewData();
    applyFilters();
}

void FilterLayoutController::activateLongPress(Node* sender)
{
    const Row* row = Row::containing(sender);
    if (!row)
        return;
    subTypesShowing = !(subTypesShowing && row->info == subTypeSelected);
    subTypeSelected = subTypesShowing ? row->info : "";
    rememberScrollPosition(filter_rows::kSubTypes);
    createBaseFilterLook(kRestoreScroll);
}

void FilterLayoutController::activateAllSubTypesOnOff(const std::string& typeName, bool on)
{
    const FilterDataInfo* type = typeNamed(typeName);
    if (oneTouchFiltering || !type)
        return;
    for (const auto& [name, subValue] : type->subValues) {
        if (on)
            filterData().addToCurrentFilters(typeName + name, subValue.get());
        else
            filterData().clearFromCurrentFilters(subValue.get());
    }
    if (typeName == subTypeSelected) {
        for (Row* row : subTypeRows)
            row->showSelected(on);
    }
}

void FilterLayoutController::checkIfNoSubfiltersDeselectMain(const std::string& type)
{
    const FilterDataInfo* value = selectedValueNamed(type);
    if (!value || checkIfSubtypesSelectedForType(type))
        return;
    filterData().clearFromCurrentFilters(value);
    for (Row* row : filter_rows::rowsIn(*list_)) {
        if (row->info == type && row->typeIndex != Row::kSubType)
            row->showSelected(false);
    }
    updateFilterCategoryCount();
}

void FilterLayoutController::activateToggleFilter(Node* sender)
{
    Row* row = Row::containing(sender);
    if (!row)
        return;
    if (toggleOtherValue(row->info)) {
        const bool on = getIsFilterSelected(row->info);
        row->showButtonActive(on);
        if (row->info == filter_value::kUnworn)
            oneTouchData.unwornApplied = on;
    }
    updateFilterCategoryCount();
}

void FilterLayoutController::activateDropDownFilters(Node* sender)
{
    const int group = sender->getTag();
    rememberScrollPosition(filter_rows::kGroupValues);
    if (group == showSubTypesIndex) {
        showSubTypesIndex = -1;
        createBaseFilterLook(kRestoreScroll);
    } else {
        createBaseFilterLook(group);
    }
    logTutorialTap(categories[group]);
}

void FilterLayoutController::activateShowMoreOrLess()
{
    showMoreTypes = !showMoreTypes;
    rememberScrollPosition(filter_rows::kMoreTypes);
    createBaseFilterLook(numberOfRequirements > 0 || !oneTouchFiltering ? kScrollToTypes : kNoScroll);
}

void FilterLayoutController::rememberScrollPosition(int blockTag)
{
    if (useTopCellIndex)
        filter_rows::noteTopCell(*list_, blockTag, topCellIndex);
}

} // namespace velloquin
