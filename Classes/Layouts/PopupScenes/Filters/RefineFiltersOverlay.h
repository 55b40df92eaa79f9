#pragma once

#include "Layouts/PopupScenes/Filters/RefineFlyout.h"

#include <string>
#include <vector>

namespace velloquin {

class EventDataObject;
class PlacableLayoutWithInfo;
struct OneTouchData;

/// The flyout in which the player refines what one touch has filtered: sub-types, the groups of values and the
/// toggles. Every tap changes the filter model at once; closing in any way applies the selection.
///
///     auto* overlay = engine::create<RefineFiltersOverlay>();
///     overlay->eventData = event;
///     overlay->setShowReset(refining);
///     presentFlyout(overlay);
class RefineFiltersOverlay : public RefineFlyout {
public:
    RefineFiltersOverlay();
    ~RefineFiltersOverlay() override;

    void applyFilters(engine::Node* sender) override;
    /// Returns to what the one-touch list applied.
    void resetFilters(engine::Node* sender) override;
    void activateCloseBtn(engine::Node* sender) override;
    void closeRefineFiltersOverlay() { close(); }
    void onExit() override;

    static int getTotalFilterCount();
    static void setTotalFilterCount(int count);
    static void updateFilterCategoryCountAnytime();

    bool getSeasonOn() const { return seasonOn; }
    void setSeasonOn(bool value) { seasonOn = value; }
    bool getUserSelectedSeason() const { return userSelectedSeason; }
    void setUserSelectedSeason(bool value) { userSelectedSeason = value; }
    bool getUserSelectedSecondarySeason() const { return userSelectedSecondarySeason; }
    void setUserSelectedSecondarySeason(bool value) { userSelectedSecondarySeason = value; }
    bool getUseTopCellIndex() const { return useTopCellIndex; }
    void setUseTopCellIndex(bool value) { useTopCellIndex = value; }
    int getTopCellIndex() const { return topCellIndex; }
    void setTopCellIndex(int value) { topCellIndex = value; }
    int getShowSubTypesIndex() const { return showSubTypesIndex; }
    void setShowSubTypesIndex(int value) { showSubTypesIndex = value; }
    bool getsubTypesShowing() const { return subTypesShowing; }
    void setsubTypesShowing(bool value) { subTypesShowing = value; }
    int getTotalTypesSelected() const { return totalTypesSelected; }
    void setTotalTypesSelected(int value) { totalTypesSelected = value; }

    /// The dressing scene's event, or null.
    const EventDataObject* eventData = nullptr;

    /// Something was changed since the last reset.
    static inline bool canReset = false;
    /// From the first list build until the flyout leaves the scene.
    static inline bool filtersShowing = false;

private:
    using Names = std::vector<std::string>;
    using Rows = std::vector<engine::Ref<PlacableLayoutWithInfo>>;

    std::string title() const override;
    bool hasChangesToReset() const override { return canReset; }
    bool isCompact() const;
    void populateTypesSelected();

    // Building the list.
    void createBaseFilterLook(int openIndex) override;
    void clearScrollViewData() override;
    void removeFilterHeader();
    void addSubTypeSections();
    void addSeperatorDivider();
    void addSubTypes(const std::string& type);
    /// Returns the cell to scroll to, or -1.
    int addGroups(int openIndex);
    void addGroupHeader(const std::string& category, int index);
    void createSubFilterLook(const std::string& category, int index);
    void addBasicTypes();
    void addMoreTypes();
    void addTypesFromVector(const Names& values, int kind);
    void addType2FromVector(const Names& values, int kind);
    void addFilterToggle(const std::string& name);

    // Taps.
    void activateFilterbutton(engine::Node* sender);
    void toggleSubType(PlacableLayoutWithInfo& row);
    void toggleValueRow(PlacableLayoutWithInfo& row);
    void activateAllTypesbutton(engine::Node* sender);
    void activateAllSubTypesOnOff(bool on, int typePosition);
    void activateToggleFilter(engine::Node* sender);
    void activateDropDownFilters(engine::Node* sender);
    void restoreOneTouchSelection(const OneTouchData& applied);
    void modifyReset();

    // Keeping the rows in step with the model.
    void updateFilterCategoryCount();
    void updateSubtypesSelectedStates(int typePosition);
    void updateBasicTypesSubTypesSelectedstate(int typePosition);
    PlacableLayoutWithInfo* typeRow(const std::string& type) const;
    /// The position in `typesSelected`, or -1.
    int positionOfType(const std::string& type) const;

    // The event's seasons.
    void addOptionsSeason();
    void addOptionsSecondarySeason();
    void lockSeasonAsNeeded(PlacableLayoutWithInfo* row);
    void activteChangeSeason(engine::Node* sender);
    void activteChangeSecondarySeason(engine::Node* sender);
    void updateAllSeasons();

    int filterLayoutKind = 0;
    /// The groups, in display order.
    Names categories;
    /// The types that get a section of sub-types: those chosen when the flyout opened.
    Names typesSelected;

    bool seasonOn = false;
    /// That toggle was left on, so a rebuilt list turns it on again.
    bool userSelectedSeason = false;
    bool userSelectedSecondarySeason = false;
    bool useTopCellIndex = true;
    int topCellIndex = -1;
    /// The open group, or -1.
    int showSubTypesIndex = -1;
    bool subTypesShowing = false;
    int totalTypesSelected = 0;

    // The current list.
    bool listBuilt = false;
    /// The open group's header, which moves between its cell and the top of the list.
    engine::Ref<PlacableLayout> filterHeader;
    std::vector<engine::Ref<PlacableLayout>> groupHeaders;
    /// The rows of the types that have a section.
    Rows typeRows;
    /// For each entry of `typesSelected`, its section.
    std::vector<Rows> subTypeRows;
};

} // namespace velloquin
