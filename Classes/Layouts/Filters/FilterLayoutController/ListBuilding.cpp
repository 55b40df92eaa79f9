// Building the filter list: its sections, the types and the groups of values.
#include "Data/Models/Events/EventDataObject.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>
#include <optional>

namespace velloquin {

using namespace filter_rows;

namespace {

/// The compact list's last group opens below the fold, so the list moves on by this many cells.
constexpr int kLastGroupScroll = 5;

// Fired once for the finished list and once more for an open group, so a build with an open group
// announces itself twice.
void announceLoaded()
{
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("FilterLayoutController"));
}

} // namespace

// Adds the sections from top to bottom, then scrolls, since the target cells exist only once the
// rows do. The final recount needs the group headers that addGroups creates.
void FilterLayoutController::createBaseFilterLook(int openIndex)
{
    beginList(openIndex);
    if (garmentPackId >= 0)
        addGarmentPackLaunchLayout(garmentPackId, list_);
    if (!isCompact())
        addSpacer();
    addEventSections();
    if (!isCompact())
        addSpacer();

    int scrollTarget = addTypesSection(openIndex);
    // The full one-touch list ends after the types; only the classic and the compact lists have
    // groups.
    if (!oneTouchFiltering || isCompact()) {
        addSpacer();
        // A target from the group being opened wins over the one from the types section.
        scrollTarget = addGroups(openIndex).value_or(scrollTarget);
    }
    addSpacer();

    // Restoring goes to the cell before the remembered one: 12 gives 11, and -1, meaning none, is
    // clamped to 0.
    scrollToCell(*list_, openIndex == kRestoreScroll ? std::max(topCellIndex - 1, 0) : scrollTarget);
    updateFilterCategoryCount();
    announceLoaded();
}

void FilterLayoutController::beginList(int openIndex)
{
    clearScrollViewData();
    filter_selection::hideEmptyContentNote();
    numberOfRequirements = 0;
    filtersShowing = true;
    totalTypesSelected = 0;
    // The special values are all negative and so keep the open group. An openIndex of 1, for
    // example, opens the second entry of categories.
    if (openIndex >= 0)
        showSubTypesIndex = openIndex;
}

// One-touch puts the season above the requirements, the classic list below them. In between, the
// compact list has its "Unworn" toggle, which does not depend on the dress mode or the event.
void FilterLayoutController::addEventSections()
{
    // The one-touch list titles the season even without the event, whose toggles it then lacks.
    if (dressMode == 0 && oneTouchFiltering)
        addSeasonSection();
    if (isCompact()) {
        addFilterToggle(filter_value::kUnworn);
        addSpacer(kSmallGap);
    }
    // Also guards the reads of eventData below.
    if (dressMode != 0 || !eventData)
        return;

    if (!eventData->restrictionFilters.empty()) {
        if (oneTouchFiltering)
            addSpacer(kSmallGap);
        addOptionsTitle("filter_controller_requirements", "filter_controller_requirements");
        addSpacer(kSmallGap);
        addRequirements();
        addSpacer();
    }
    if (!oneTouchFiltering)
        addSeasonSection();
}

void FilterLayoutController::addSeasonSection()
{
    if (!oneTouchFiltering || !isCompact()) {
        addOptionsTitle("new_style_challenge_season", "filter_controller_challenge_season");
        addSpacer(kSmallGap);
    }
    // False without an event, so addOptionsSeason is never reached with a null one.
    if (filter_selection::EventSeason::primaryOf(eventData).exists()) {
        addOptionsSeason();
        addSpacer(kSmallGap);
    }
}

// Lists the basic types, then the further ones where they are wanted. One-touch shows those
// without asking and so needs no more/less toggle; the compact list never shows them.
int FilterLayoutController::addTypesSection(int openIndex)
{
    addOptionsTitle("new_style_challenge_types", "filter_controller_challenge_types");
    addSpacer(kSmallGap);
    addSpacer(kSmallGap);
    addBasicTypes();

    int scrollTarget = -1;
    if ((showMoreTypes || oneTouchFiltering) && !isCompact()) {
        addMoreTypes();
        // Any openIndex but kNoScroll yields a target here: the cell before the remembered top
        // cell, or before the last cell added so far if none is remembered. addGroups may still
        // replace it.
        if (openIndex != kNoScroll)
            scrollTarget = (hasTopCell() ? topCellIndex : list_->getLastCell()->index) - 1;
    }
    if (!oneTouchFiltering)
        addMoreLessToggle();
    return scrollTarget;
}

// Adds a header for each group and, under the open one, its values. The result is empty unless
// openIndex names a group, so a group that merely stays open through a rebuild causes no
// scrolling.
std::optional<int> FilterLayoutController::addGroups(int openIndex)
{
    std::optional<int> scrollTarget;
    const int groupCount = static_cast<int>(categories.size());
    for (int index = 0; index < groupCount; ++index) {
        addGroupHeader(categories[index], index);
        // Fetched before the group's values are added, while the header is still the last cell.
        ScrollCell* headerCell = list_->getLastCell();
        // Without a remembered top cell, the target is the cell before the header. With one at 10
        // it is 9, except for the last group of the compact list, where it is 10 + 5 = 15.
        if (index == openIndex && !hasTopCell())
            scrollTarget = headerCell->index - 1;
        else if (index == openIndex)
            scrollTarget = isCompact() && index == groupCount - 1 ? topCellIndex + kLastGroupScroll : topCellIndex - 1;

        if (index == showSubTypesIndex) {
            headerCell->setSectionHeader(true);
            createSubFilterLook(categories[index], index);
        }
    }
    return scrollTarget;
}

void FilterLayoutController::addSpacer(float height)
{
    filter_rows::addSpacer(*list_, height);
}

void FilterLayoutController::addOptionsTitle(const std::string& textKey, const std::string& cellName)
{
    auto* title = createLayout<PlacableLayout>("style_title");
    title->setLocalizedText("txt", textKey, Fit::Shrink);
    list_->addRow(title, cellName);
}

void FilterLayoutController::addGroupHeader(const std::string& title, int index)
{
    const bool open = index == showSubTypesIndex;
    PlacableLayout* header =
        createGroupHeader(title, index, open, {this, &FilterLayoutController::activateDropDownFilters});
    // The open header is held twice: here because it can leave its cell, and in groupHeaders so
    // that its badge is updated like the others.
    if (open) {
        filterHeader = header;
        header->setisExiting(false);
    }
    groupHeaders.emplace_back(header);
    list_->addRow(header);
}

// The group's index is passed on as the kind of its rows, which is how they find their category
// again.
void FilterLayoutController::createSubFilterLook(const std::string& category, int index)
{
    const Names values = valuesOfGroup(category, isCompact());
    if (isListedAsText(category))
        addType2FromVector(values, index);
    else
        addTypesFromVector(values, index);
    announceLoaded();
}

void FilterLayoutController::addBasicTypes()
{
    const Names& types = basicTypes(isCompact());
    shownTypes = {types.begin(), types.end()};
    addTypesFromVector(types, Row::kBasicType);
}

void FilterLayoutController::addMoreTypes()
{
    addTypesFromVector(moreTypes(), Row::kMoreType);
}

void FilterLayoutController::addMoreLessToggle()
{
    auto* row = createLayout<PlacableLayout>("style_filter_type_more");
    row->setLocalizedText("btn", showMoreTypes ? "new_style_show_less_types2" : "new_style_show_more_types2",
                          Fit::Shrink, TextFlags::UpperCase);
    row->onTap("btn", {this, &FilterLayoutController::activateShowMoreOrLess});
    list_->addData(row);
}

// A negative kind marks type tiles; any other is a position in categories. The tiles are added one
// by one, and each finished line is followed by a gap.
void FilterLayoutController::addTypesFromVector(const Names& values, int kind)
{
    const TapHandler onTap{this, &FilterLayoutController::activateFilterbutton};
    // The tag marks the rows as one block of the list. Basic types get kNoBlock, the tag for rows
    // that belong to none.
    const int blockTag = kind >= 0 ? kGroupValues : kind == Row::kMoreType ? kMoreTypes : kNoBlock;
    int expandedPosition = -1;

    for (std::size_t position = 0; position < values.size(); ++position) {
        const std::string& value = values[position];
        Row* row =
            kind < 0 ? createTypeTile(value, kind, onTap) : createSwatchTile(value, categories[kind], kind, onTap);
        if (auto* button = row->findOptional<PlacableButton>("btn"))
            button->longTouchEnabled = !oneTouchFiltering;
        // Counts only selected basic types; beginList sets the total back to 0 for each build.
        if (kind == Row::kBasicType && row->isSelected)
            ++totalTypesSelected;
        // Only noted here. The sub-types have to wait until the line of tiles is complete, or they
        // would split it.
        if (subTypesShowing && value == subTypeSelected) {
            expandedTypeRow = row;
            expandedPosition = static_cast<int>(position);
        }
        addToBlock(*list_, row, blockTag, value);

        if (!endsLine(position, values.size()))
            continue;
        if (expandedPosition >= 0) {
            // The exchange resets the position to -1, so the sub-types follow only the line that
            // holds the expanded type and are not repeated after later lines.
            addSubTypesArrow(std::exchange(expandedPosition, -1));
            addSubTypes();
        }
        filter_rows::addSpacer(*list_, kSmallGap, blockTag);
    }
}

// Serves two kinds of rows. For kSubType the values are sub-types of subTypeSelected; otherwise
// kind must be a valid position in categories.
void FilterLayoutController::addType2FromVector(const Names& values, int kind)
{
    const TapHandler onTap{this, &FilterLayoutController::activateFilterbutton};
    for (const std::string& value : values) {
        if (kind == Row::kSubType) {
            // Asked with the parent, because the name "All" is selected when the parent is
            // selected without any of its sub-values.
            const bool selected = getIsFilterSelected(value, subTypeSelected);
            subTypeRows.emplace_back(createSubTypeRow(value, localized("filter_" + value), selected, onTap));
            addToBlock(*list_, subTypeRows.back(), kSubTypes);
        } else {
            // Compares addresses, which works because value refers to the element itself; with a
            // copy no row would ever be the first.
            const bool isFirst = &value == &values.front();
            addToBlock(*list_, createTextRow(value, categories[kind], kind, isFirst, onTap), kGroupValues);
        }
    }
}

void FilterLayoutController::addSubTypes()
{
    Names names;
    // If no type has that name, the list of names stays empty and no rows are added.
    if (const FilterDataInfo* type = filter_selection::typeNamed(subTypeSelected)) {
        for (const auto& [name, subValue] : type->subValues)
            names.push_back(name);
    }
    addType2FromVector(names, Row::kSubType);
}

// Shows just the arrow below the expanded tile. The children are numbered from 1: with three tiles
// per line, position 4 is column 1 and shows "arw_2".
void FilterLayoutController::addSubTypesArrow(int position)
{
    auto* row = createLayout<PlacableLayout>("style_filter_type_arrow");
    for (int column = 0; column < kTilesPerLine; ++column)
        row->setChildVisible("arw_" + std::to_string(column + 1), column == position % kTilesPerLine);
    list_->addData(row);
}

void FilterLayoutController::addFilterToggle(const std::string& name)
{
    // Going back from the garments empties the selection, but "Unworn" is meant to stay on.
    if (isCompact() && oneTouchData.unwornApplied && name == filter_value::kUnworn && !getIsFilterSelected(name))
        filterData().select(filterData().getFilterInfoByName(name, filter_category::kOther));
    // Created after the reselection above, so the model is already up to date when the row is
    // built.
    list_->addData(createValueToggle(name, {this, &FilterLayoutController::activateToggleFilter}));
}

} // namespace velloquin
