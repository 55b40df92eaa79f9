// The filter list's toggles for the event's season and its secondary season.
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

using filter_rows::Row;
using namespace filter_selection;

namespace {

constexpr float kGapBetweenToggles = 30;

const char* toggleLayout(bool compact)
{
    return compact ? "style_filter_group_toggle" : "style_filter_toggle";
}

} // namespace

// Builds the toggle, brings it in line with the current selection and then adds it to the list.
// The callers check that the primary season exists, so the event is not null here. One-touch also
// copies the season's name, collection and year into oneTouchData.
void FilterLayoutController::addOptionsSeason()
{
    const EventSeason season = EventSeason::primaryOf(eventData);
    seasonDisplayString = season.label();
    const TapHandler onTap{this, &FilterLayoutController::activteChangeSeason};
    Row* row = oneTouchFiltering || isCompact()
                   ? filter_rows::createToggle(toggleLayout(isCompact()), season.valueName(), season.label(), onTap)
                   : createRequirementRow(season.valueName(), season.label(), onTap);
    row->isSeason = true;
    row->isSeasonToggle = true;

    // Only the first selected season counts: if another season comes first, the toggle shows as
    // off even when the event's own is selected as well.
    const FilterDataInfo* selected = firstSelectedSeason();
    seasonOn = selected && selected->name == row->info;
    // The flag is only ever raised here, so a rebuild with an emptied selection does not clear it.
    oneTouchData.seasonApplied |= seasonOn;
    row->showAlert(seasonOn);

    if (oneTouchFiltering) {
        oneTouchData.seasonName = season.valueName();
        oneTouchData.seasonCollection = season.collection;
        oneTouchData.seasonYear = season.year;
        lockSeasonAsNeeded(row);
        // Replays the player's earlier tap after a rebuild. The handler flips seasonOn, so calling
        // it while the season is already on would turn it off.
        if (!seasonOn && userSelectedSeason)
            activteChangeSeason(row->find("btn"));
    }
    list_->addData(row);

    if (oneTouchFiltering && EventSeason::secondaryOf(eventData).exists()) {
        if (!isCompact())
            addSpacer(kGapBetweenToggles);
        addOptionsSecondarySeason();
    }
}

void FilterLayoutController::addOptionsSecondarySeason()
{
    const EventSeason season = EventSeason::secondaryOf(eventData);
    oneTouchData.secondarySeasonName = season.valueName();
    oneTouchData.secondarySeasonCollection = season.collection;
    oneTouchData.secondarySeasonYear = season.year;

    Row* row = filter_rows::createToggle(toggleLayout(isCompact()), season.valueName(), season.label(),
                                         {this, &FilterLayoutController::activteChangeSecondarySeason});
    row->isSecondarySeasonToggle = true;
    const bool selected = isSeasonSelected(row->info);
    oneTouchData.secondarySeasonApplied |= selected;
    // The look follows the remembered choice, not the selection; the replay below then selects the
    // season if the two differ. It runs only when the season is not selected, because the handler
    // toggles and would otherwise drop it.
    row->showButtonActive(userSelectedSecondarySeason);
    list_->addData(row);
    if (userSelectedSecondarySeason && !selected)
        activteChangeSecondarySeason(row->find("btn"));
}

// For an event that requires its season, selects it if it is not selected yet and locks the
// toggle. For other events it changes nothing.
void FilterLayoutController::lockSeasonAsNeeded(Row* row)
{
    if (!eventRequiresSeason(*eventData))
        return;
    if (!isSeasonSelected(row->info)) {
        EventSeason::primaryOf(eventData).select();
        oneTouchData.seasonApplied = true;
    }
    filter_rows::lockToggle(*row);
}

// Also called directly by addOptionsSeason, with the row's button as sender. seasonOn is flipped
// first because dropSeasonsForToggle reads the new state to choose what to remove.
void FilterLayoutController::activteChangeSeason(engine::Node* sender)
{
    if (Row* row = Row::containing(sender)) {
        seasonOn = !seasonOn;
        dropSeasonsForToggle(row->info);
        userSelectedSeason = seasonOn;
        row->showSelected(seasonOn);
        if (seasonOn) {
            // Has to follow dropSeasonsForToggle, which can reset this flag to false.
            oneTouchData.seasonApplied = true;
            EventSeason::primaryOf(eventData).select();
        }
    }
    updateFilterCategoryCount();
}

/// One-touch drops the event's own season. The classic toggle stands for the whole group: going on it replaces the
/// first selected season, and going off it drops them all.
void FilterLayoutController::dropSeasonsForToggle(const std::string& eventSeason)
{
    const FilterDataInfo* first = firstSelectedSeason();
    // Returning here leaves seasonApplied as it was, since nothing is removed.
    if (!first || (oneTouchFiltering && !isSeasonSelected(eventSeason)))
        return;

    if (!oneTouchFiltering && !seasonOn) {
        filterData().removeFilterByCategory(filter_category::kSeason);
    } else {
        // With seasons A and B selected, A first, the classic toggle going on removes A and keeps
        // B; going off takes the branch above and removes both.
        deselectSeason(oneTouchFiltering ? eventSeason : first->name);
        filterData().updateFilterCategoryCount();
    }
    oneTouchData.seasonApplied = false;
}

void FilterLayoutController::activteChangeSecondarySeason(engine::Node* sender)
{
    Row* row = Row::containing(sender);
    if (!row)
        return;
    // Painted with the opposite of the present state, so it must come before toggleSeason changes
    // that state.
    row->showButtonActive(!isSeasonSelected(row->info));
    userSelectedSecondarySeason = oneTouchData.secondarySeasonApplied = toggleSeason(row->info);
    filterData().updateFilterCategoryCount();
    updateFilterCategoryCount();
}

void FilterLayoutController::updateAllSeasons()
{
    filter_rows::refreshSeasonRows(*list_, seasonOn);
}

} // namespace velloquin
