// The refine flyout's toggles for the event's season and its secondary season.
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/FilterSelection.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

using filter_rows::Row;
using namespace filter_selection;

namespace {

Row* createSeasonToggle(const EventSeason& season, const TapHandler& onTap)
{
    return filter_rows::createToggle("style_filter_group_toggle", season.valueName(), season.label(), onTap);
}

} // namespace

void RefineFiltersOverlay::addOptionsSeason()
{
    // The secondary season is offered only below a primary one, so an event without a primary
    // season gets neither toggle.
    const EventSeason season = EventSeason::primaryOf(eventData);
    if (!season.exists())
        return;

    Row* row = createSeasonToggle(season, {this, &RefineFiltersOverlay::activteChangeSeason});
    row->isSeason = true;
    row->isSeasonToggle = true;
    const FilterDataInfo* selected = firstSelectedSeason();
    // The toggle is on only if the first selected season is the event's own; another selected
    // season leaves it off.
    seasonOn = selected && selected->name == row->info;
    row->showButtonActive(seasonOn);

    lockSeasonAsNeeded(row);
    // Repeats the player's tap when the toggle was left on but the model no longer has the season
    // first. This happens before any group header exists, so the count update inside the tap
    // writes no numbers yet.
    if (!seasonOn && userSelectedSeason)
        activteChangeSeason(row->find("btn"));
    getScrollView()->addData(row);
    if (EventSeason::secondaryOf(eventData).exists())
        addOptionsSecondarySeason();
}

void RefineFiltersOverlay::addOptionsSecondarySeason()
{
    Row* row = createSeasonToggle(EventSeason::secondaryOf(eventData),
                                  {this, &RefineFiltersOverlay::activteChangeSecondarySeason});
    row->isSecondarySeasonToggle = true;
    const bool selected = isSeasonSelected(row->info);
    row->showButtonActive(selected);
    getScrollView()->addData(row);
    // The tap handler flips the state, so it may only run when the season isn't selected;
    // otherwise it would switch off what should be restored.
    if (userSelectedSecondarySeason && !selected)
        activteChangeSecondarySeason(row->find("btn"));
}

void RefineFiltersOverlay::lockSeasonAsNeeded(Row* row)
{
    // Reads through eventData without a null check, so it is called only once the event's primary
    // season is known to exist.
    if (!eventRequiresSeason(*eventData))
        return;
    // Selected before the toggle is locked, as the player can't turn it on afterwards.
    if (!isSeasonSelected(row->info))
        EventSeason::primaryOf(eventData).select();
    filter_rows::lockToggle(*row);
}

void RefineFiltersOverlay::activteChangeSeason(engine::Node* sender)
{
    Row* row = Row::containing(sender);
    // A sender outside any row changes nothing and only refreshes the season rows.
    if (!row) {
        updateAllSeasons();
        return;
    }

    seasonOn = !seasonOn;
    // A selected season is taken out first, whichever way the toggle goes, and is selected again
    // below only if the toggle is now on. From on, seasonOn becomes false and the season stays
    // out; from off, it is selected.
    if (isSeasonSelected(row->info)) {
        filterData().clearCustomFilters();
        deselectSeason(row->info);
        filterData().updateFilterCategoryCount();
    }
    userSelectedSeason = seasonOn;
    row->showSelected(seasonOn);
    if (seasonOn)
        EventSeason::primaryOf(eventData).select();
    updateFilterCategoryCount();
    modifyReset();
}

void RefineFiltersOverlay::activteChangeSecondarySeason(engine::Node* sender)
{
    Row* row = Row::containing(sender);
    if (!row)
        return;
    // Shows the coming state, so it must run before toggleSeason() changes the model. The value
    // returned by toggleSeason() is kept so that a rebuilt list can restore it.
    row->showButtonActive(!isSeasonSelected(row->info));
    userSelectedSecondarySeason = toggleSeason(row->info);
    filterData().updateFilterCategoryCount();
    updateFilterCategoryCount();
    modifyReset();
}

void RefineFiltersOverlay::updateAllSeasons()
{
    // Rows read the flag, not the model, so seasonOn must be up to date before this is called.
    filter_rows::refreshSeasonRows(*getScrollView(), seasonOn);
}

} // namespace velloquin
