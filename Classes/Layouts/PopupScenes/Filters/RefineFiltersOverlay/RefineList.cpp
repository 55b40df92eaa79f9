// Building the refine flyout's list.
#include "Data/Models/Game/Feature.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

using namespace filter_rows;

// Rebuilds the whole list from the model. An openIndex of 0 or more opens that group; a negative
// one leaves showSubTypesIndex as it is, so the group that was open stays open.
void RefineFiltersOverlay::createBaseFilterLook(int openIndex)
{
    filtersShowing = true;
    clearScrollViewData();
    filter_selection::hideEmptyContentNote();
    // Starts from zero because addTypesFromVector() counts the selected type tiles again as it
    // creates them.
    totalTypesSelected = 0;
    if (openIndex >= 0)
        showSubTypesIndex = openIndex;

    // The compact layout puts the season and unworn toggles above the groups. The other layout has
    // no season toggles and puts unworn below the groups.
    if (isCompact()) {
        addOptionsSeason();
        addFilterToggle(filter_value::kUnworn);
    }
    // Sections come before groups: they set subTypesShowing, which tells addTypesFromVector() to
    // remember the tiles of the types that have a section.
    addSubTypeSections();
    const int scrollTarget = addGroups(openIndex);
    if (!isCompact())
        addFilterToggle(filter_value::kUnworn);
    if (!isCompact() || isFeatureOn(Feature::ShowFilterPrizes))
        addFilterToggle(filter_value::kPrizes);
    if (!isCompact())
        addFilterToggle(filter_value::kActiveWear);
    addSpacer(*getScrollView());

    const bool restores = openIndex == FilterLayoutController::kRestoreScroll;
    // Restoring goes to the cell before the remembered top cell, but not below 0: a topCellIndex
    // of 7 gives 6, and the unset value -1 gives 0.
    scrollToCell(*getScrollView(), restores ? std::max(topCellIndex - 1, 0) : scrollTarget);
    // Needs the group headers in place, since it writes a number on each of them.
    updateFilterCategoryCount();
    listBuilt = true;
}

void RefineFiltersOverlay::clearScrollViewData()
{
    // The kept header and the row references are let go before the base class empties the scroll
    // view, so later updates can't reach rows of the old list.
    removeFilterHeader();
    groupHeaders.clear();
    typeRows.clear();
    // One empty section per chosen type, so that addSubTypes() can index by position even if an
    // earlier type got no rows.
    subTypeRows.assign(typesSelected.size(), {});
    RefineFlyout::clearScrollViewData();
}

void RefineFiltersOverlay::removeFilterHeader()
{
    releaseKeptHeader(filterHeader);
}

void RefineFiltersOverlay::addSubTypeSections()
{
    for (const std::string& type : typesSelected) {
        // Compares addresses, not names, so a divider goes before each section except the first.
        if (&type != &typesSelected.front())
            addSeperatorDivider();
        addSubTypes(type);
        subTypesShowing = true;
    }
}

void RefineFiltersOverlay::addSeperatorDivider()
{
    getScrollView()->addRow(createLayout<PlacableLayout>("style_filter_divider"));
}

void RefineFiltersOverlay::addSubTypes(const std::string& type)
{
    const FilterDataInfo* value = filter_selection::typeNamed(type);
    // The type's section then stays empty, which the update methods accept because they only loop
    // over it.
    if (!value)
        return;

    const int position = positionOfType(type);
    const auto add = [&](Row* row) {
        // Tells toggleSubType() which type the row belongs to, as the same sub-type name may occur
        // under several types.
        row->parentTypeIndex = position;
        addToBlock(*getScrollView(), row, kSubTypes);
        subTypeRows[position].emplace_back(row);
    };

    // A language that joins the two words differently has an entry for the whole phrase.
    const std::string phrase = localized("filter_All") + " " + localized("filter_" + type);
    // The "All" row must be added first: the update methods recognise it as the front of the
    // section, not by its text.
    add(createSubTypeRow("All - " + type, LocalizationManager::mgr.findString(phrase).value_or(phrase),
                         FilterLayoutController::getIsFilterSelected("All", type),
                         {this, &RefineFiltersOverlay::activateAllTypesbutton}));
    // activateAllTypesbutton() finds the type through this tag alone.
    subTypeRows[position].front()->find("btn")->setTag(position);

    for (const auto& [name, subValue] : value->subValues) {
        add(createSubTypeRow(name, localized("filter_" + name), FilterLayoutController::getIsFilterSelected(name, type),
                             {this, &RefineFiltersOverlay::activateFilterbutton}));
    }
}

int RefineFiltersOverlay::addGroups(int openIndex)
{
    int scrollTarget = -1;
    for (int index = 0; index < std::ssize(categories); ++index) {
        addGroupHeader(categories[index], index);
        // Taken before the group's values are added, because after that the last cell is no longer
        // the header's.
        ScrollCell* headerCell = getScrollView()->getLastCell();
        // The target is one cell before the remembered top cell, or before the header if none is
        // remembered. With the header in cell 9 the list scrolls to 8; with a topCellIndex of 5 it
        // scrolls to 4.
        if (index == openIndex)
            scrollTarget = (useTopCellIndex && topCellIndex != -1 ? topCellIndex : headerCell->index) - 1;
        if (index == showSubTypesIndex) {
            headerCell->setSectionHeader(true);
            createSubFilterLook(categories[index], index);
        }
    }
    return scrollTarget;
}

void RefineFiltersOverlay::addGroupHeader(const std::string& category, int index)
{
    const bool open = index == showSubTypesIndex;
    PlacableLayout* header =
        createGroupHeader(category, index, open, {this, &RefineFiltersOverlay::activateDropDownFilters});
    if (open) {
        // Only the open group's header is kept by itself, for clearScrollViewData() to release
        // before the next build.
        filterHeader = header;
        header->setisExiting(false);
    }
    // Added for every group, open or not, so that groupHeaders[i] matches categories[i] when the
    // counts are written.
    groupHeaders.emplace_back(header);
    getScrollView()->addRow(header);
}

void RefineFiltersOverlay::createSubFilterLook(const std::string& category, int index)
{
    // Types are drawn with the negative kBasicType as their kind. The other groups pass their
    // index, which is also how a tapped row finds its category again.
    if (category == filter_category::kType) {
        addBasicTypes();
        if (!isCompact())
            addMoreTypes();
    } else if (isListedAsText(category)) {
        addType2FromVector(valuesOfGroup(category, isCompact()), index);
    } else {
        addTypesFromVector(valuesOfGroup(category, isCompact()), index);
    }
}

void RefineFiltersOverlay::addBasicTypes()
{
    addTypesFromVector(basicTypes(isCompact()), Row::kBasicType);
}

void RefineFiltersOverlay::addMoreTypes()
{
    addTypesFromVector(moreTypes(), Row::kBasicType);
}

void RefineFiltersOverlay::addTypesFromVector(const Names& values, int kind)
{
    const TapHandler onTap{this, &RefineFiltersOverlay::activateFilterbutton};
    // Values of a colour-like group are tagged as a block, and activateDropDownFilters() uses that
    // tag to work out the top cell. Type tiles carry no block tag.
    const int blockTag = kind >= 0 ? kGroupValues : kNoBlock;
    for (std::size_t position = 0; position < values.size(); ++position) {
        const std::string& value = values[position];
        Row* row =
            kind < 0 ? createTypeTile(value, kind, onTap) : createSwatchTile(value, categories[kind], kind, onTap);
        // Basic and further types both pass through here, so the total adds up over the two calls.
        if (kind < 0 && row->isSelected)
            ++totalTypesSelected;
        // Only tiles whose type has a section are remembered, since only they must follow taps on
        // sub-types.
        if (subTypesShowing && positionOfType(value) >= 0)
            typeRows.emplace_back(row);
        addToBlock(*getScrollView(), row, blockTag, row->layoutName);
        // The gap closes each finished line of tiles and takes the same block tag as the tiles, so
        // it belongs to the same block.
        if (endsLine(position, values.size()))
            addSpacer(*getScrollView(), kSmallGap, blockTag);
    }
}

void RefineFiltersOverlay::addType2FromVector(const Names& values, int kind)
{
    for (const std::string& value : values) {
        // The address comparison marks the first row of the group for createTextRow(). The kind is
        // a valid index here because types don't come this way.
        Row* row = createTextRow(value, categories[kind], kind, &value == &values.front(),
                                 {this, &RefineFiltersOverlay::activateFilterbutton});
        addToBlock(*getScrollView(), row, kGroupValues);
    }
}

void RefineFiltersOverlay::addFilterToggle(const std::string& name)
{
    // Toggles stand alone in the list, outside every group and block.
    getScrollView()->addData(createValueToggle(name, {this, &RefineFiltersOverlay::activateToggleFilter}));
}

} // namespace velloquin
