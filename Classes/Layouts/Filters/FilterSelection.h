// Steps on the filter model that the dressing room's filter list and the refine flyout both take.
#pragma once

#include <string>

namespace velloquin {

class EventDataObject;
struct FilterDataInfo;

namespace filter_selection {

/// The game's own brand.
inline constexpr const char* kHouseBrandId = "261";
/// FilterLayoutController::filteringType once requirements have been applied.
inline constexpr const char* kRequirementType = "Requirement";

/// One of an event's two seasons.
struct EventSeason {
    static EventSeason primaryOf(const EventDataObject* event);
    static EventSeason secondaryOf(const EventDataObject* event);

    bool exists() const { return year > 1900; }
    /// "Fall 2016".
    std::string label() const { return collection + " " + std::to_string(year); }
    /// "2016 Fall".
    std::string valueName() const { return std::to_string(year) + " " + collection; }
    /// Selects it and recomputes.
    void select() const;

    std::string collection;
    int year = 0;
};

/// Whether one of the event's restrictions asks that all garments be of its season.
bool eventRequiresSeason(const EventDataObject& event);
bool isSeasonSelected(const std::string& name);
/// In key order; null when no season is selected.
FilterDataInfo* firstSelectedSeason();
/// Also forgets the season rows last chosen in the panel. It does not recompute.
void deselectSeason(const std::string& name);
/// Selects the season or deselects it, without recomputing, and returns whether it is now selected.
bool toggleSeason(const std::string& name);

/// The first selected value of that name that is no requirement, or null.
FilterDataInfo* selectedValueNamed(const std::string& name);
/// Deselects that value with its sub-values. It does not recompute.
void deselectValueNamed(const std::string& name, const std::string& group);
/// The type whose sub-types are listed: the selected value of that name, or else the "Type" value.
FilterDataInfo* typeNamed(const std::string& name);
/// Flips a value of "Other" and recomputes. False when the model has no such value.
bool toggleOtherValue(const std::string& name);

/// The selected values of a category, sub-values included.
int countInGroup(const std::string& group);
/// Shows the footer of the dressing scene's pull-down while anything is selected.
void updateClosetFooter();
void hideEmptyContentNote();
/// The usage event of a tap during the tutorial.
void logTutorialTap(const std::string& source);

} // namespace filter_selection
} // namespace velloquin
