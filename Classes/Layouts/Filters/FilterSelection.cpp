/*
 * Reads and changes the shared filter model for the filter widgets. Questions walk currentFilters,
 * the model's map of selected values, while changes look a value up by name and category and hand
 * it to the model's own select and clear calls. The season and value deselectors leave recomputing
 * to their caller, whereas toggleOtherValue recomputes itself. The footer and note helpers work on
 * the current dressing scene and do nothing when another scene is showing.
 */
#include "Layouts/Filters/FilterSelection.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Platform/Pixlog.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>

namespace velloquin::filter_selection {

using namespace filter_category;

namespace {

template <class Predicate>
FilterDataInfo* firstSelected(Predicate matches)
{
    // When several selected values match, the one whose key comes first in the map wins.
    for (const auto& [key, value] : filterData().currentFilters) {
        if (matches(*value))
            return value;
    }
    return nullptr;
}

void forgetSeasonRows()
{
    filterData().selectedSeasonId = -1;
    filterData().selectedSeasonSubId = -1;
}

} // namespace

EventSeason EventSeason::primaryOf(const EventDataObject* event)
{
    // Without an event the year stays 0, which exists() rejects because it is not above 1900.
    return event ? EventSeason{event->collection, event->year} : EventSeason{};
}

EventSeason EventSeason::secondaryOf(const EventDataObject* event)
{
    return event ? EventSeason{event->secondaryCollection, event->secondaryYear} : EventSeason{};
}

void EventSeason::select() const
{
    filterData().selectSeasonFilter(collection, std::to_string(year));
}

bool eventRequiresSeason(const EventDataObject& event)
{
    // One restriction of type All that names the season is enough. A restriction of another type
    // does not count, even if it names the season.
    return std::ranges::any_of(event.restrictionFilters, [](const EventRestriction& restriction) {
        return restriction.type == EventRestriction::Type::All &&
               std::ranges::count(restriction.conditions, kSeason, &RestrictionCondition::name) > 0;
    });
}

bool isSeasonSelected(const std::string& name)
{
    return FilterLayoutController::getIsFilterSelected(name, {}, kSeason);
}

FilterDataInfo* firstSelectedSeason()
{
    return firstSelected([](const FilterDataInfo& value) { return value.category == kSeason; });
}

void deselectSeason(const std::string& name)
{
    forgetSeasonRows();
    filterData().clearFromCurrentFilters(filterData().getFilterInfoByName(name, kSeason));
}

bool toggleSeason(const std::string& name)
{
    if (isSeasonSelected(name))
        deselectSeason(name);
    else
        filterData().select(filterData().getFilterInfoByName(name, kSeason));
    // Asks the model again after the change, so the answer is what is really selected and not what
    // was intended.
    return isSeasonSelected(name);
}

FilterDataInfo* selectedValueNamed(const std::string& name)
{
    // Challenge values sit in the same map. Without the category test one of the same name could
    // be returned, and deselectValueNamed would then clear it.
    return firstSelected(
        [&](const FilterDataInfo& value) { return value.name == name && value.category != kChallenge; });
}

void deselectValueNamed(const std::string& name, const std::string& group)
{
    // The group takes no part in the lookup. It only decides whether the remembered season rows go
    // too, and they stay when nothing of that name was selected.
    const FilterDataInfo* value = selectedValueNamed(name);
    if (value && group == kSeason)
        forgetSeasonRows();
    filterData().clearFromCurrentFilters(value);
}

FilterDataInfo* typeNamed(const std::string& name)
{
    // An empty parentName marks a top-level value, so a selected sub-type that shares the name is
    // passed over.
    FilterDataInfo* selected = firstSelected([&](const FilterDataInfo& value) {
        return value.name == name && value.parentName.empty() && value.category != kSeason &&
               value.category != kChallenge;
    });
    return selected ? selected : filterData().getFilterInfoByName(name, kType);
}

bool toggleOtherValue(const std::string& name)
{
    FilterData& model = filterData();
    FilterDataInfo* value = model.getFilterInfoByName(name, kOther);
    // Leaves before anything changes, so an unknown name touches neither the selection nor the
    // counts.
    if (!value)
        return false;
    if (FilterLayoutController::getIsFilterSelected(name))
        model.clearFromCurrentFilters(value);
    else
        model.select(value);
    model.updateFilterCategoryCount();
    return true;
}

int countInGroup(const std::string& group)
{
    // Sub-values made by the loaders carry their parent's category, so a type and two of its
    // sub-types in the map count as 3.
    return static_cast<int>(std::ranges::count_if(filterData().currentFilters,
                                                  [&](const auto& entry) { return entry.second->category == group; }));
}

void updateClosetFooter()
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    const std::string buttonSet = "filter_closet.pulldown.pulldown_footer.btn_set_2";
    engine::Node* buttons = scene ? scene->asLayout().findOptional(buttonSet) : nullptr;
    if (!buttons)
        return;

    // Reads the stored total, so the model must have been recomputed before this is called.
    const bool anySelected = FilterLayoutController::totalFilterCount > 0;
    buttons->setVisible(anySelected);
    // Each suffix is joined to the set's path to give the full path of a button. Touch follows
    // visibility, so a hidden button takes no taps either.
    for (const char* name : {".btn_1", ".btn_2"}) {
        if (auto* button = scene->asLayout().findOptional<PlacableButton>(buttonSet + name)) {
            button->setVisible(anySelected);
            button->setIsTouchEnabled(anySelected);
        }
    }
}

void hideEmptyContentNote()
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    if (engine::Node* note = scene ? scene->asLayout().findOptional("content_empty") : nullptr)
        note->setVisible(false);
}

void logTutorialTap(const std::string& source)
{
    if (UIHost::current().isUserInTutorial())
        Pixlog::logEvent("filters_tap", {{"type", "nuf_action"}, {"source", source}});
}

} // namespace velloquin::filter_selection
