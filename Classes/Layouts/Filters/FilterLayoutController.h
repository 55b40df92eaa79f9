#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Layouts/Filters/FilterDelegate.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Filters/OneTouchData.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

class DynamicButton;
class EventDataObject;
class PlacableLayout;
class PlacableLayoutWithInfo;
class ScrollCell;
struct FilterDataInfo;

/// The dressing room's filter list: the event's requirements and seasons, the garment types and the groups of values.
///
/// In the classic presentation the rows stand in the closet pull-down, and the player picks values and then applies
/// them. In the one-touch presentation they stand in the garment list itself, and the first tap applies.
class FilterLayoutController : public BaseController, public FilterDelegate {
public:
    // For createBaseFilterLook, in place of a group to open. All three leave the open group as it is.
    static constexpr int kNoScroll = -1;
    static constexpr int kScrollToTypes = -2;
    static constexpr int kRestoreScroll = -3;

    /// Empties the list and the model's selection; the classic presentation then reads back the event's saved one.
    /// `event` may be null and must outlive the controller. Requirements and seasons are listed in dress mode 0 only.
    /// A negative `packId` offers no pack.
    FilterLayoutController(PlacableScrollView* list, const EventDataObject* event, int mode, bool oneTouch,
                           std::int32_t packId);
    /// In an event scene, saves the selection and empties it.
    ~FilterLayoutController() override;

    void initialize() override { clearScrollViewData(); }
    /// Builds the whole list, with the group at that position as the only open one.
    void createBaseFilterLook(int openIndex = kNoScroll);
    void clearScrollViewData();

    // The footer's buttons.
    void clearFilters(engine::Node* sender = nullptr);
    void applyFilters(engine::Node* sender = nullptr);

    /// Recounts, and refreshes the badges, the scene's closet header and footer, and the season rows.
    void updateFilterCategoryCount();
    /// Recounts, and refreshes only the closet header.
    static void updateFilterCategoryCountAnytime();
    /// Shows on each requirement row how far the worn look meets it.
    void checkToUpdateRequirements();

    /// Records a requirement that was applied from outside the list.
    void updateOneTouchState(const std::string& requirementName);
    void resetOneTouchData();
    const OneTouchData& getOneTouchData() const { return oneTouchData; }
    bool isCompact() const { return filterLayoutKind == kCompactFilterLayout; }

    // Shared with the refine flyouts and the dressing room's headers.

    /// With a category: that value of it. With a parent: that sub-value, where "All" means the parent with none of
    /// its sub-values. With neither: any value of that name but a requirement.
    static bool getIsFilterSelected(const std::string& value, const std::string& parent = {},
                                    const std::string& category = {});
    /// Whether it is the only selected top-level value of its category.
    static bool checkIfOnlyTypeSelected(const std::string& value, const std::string& category);
    static bool checkIfSubtypesSelectedForType(const std::string& type);
    /// Newest first.
    static std::vector<std::string> sortSeason(std::vector<std::string> seasons);
    /// By name; the house brand stays first if it is.
    static std::vector<std::string> sortBrands(std::vector<std::string> brandIds);

    /// Shows every row of that value in the same state.
    static void updateTivroCollection(PlacableScrollView* list, const std::string& value, bool selected);
    /// Gives the button the round swatch of a colour, a material or a pattern.
    static void addImageToButton(DynamicButton* button, const std::string& value, const std::string& group);
    /// Hides the alert icons of the layout's footer.
    static void makeAllAlertsInvisible(PlacableLayout* layout);
    /// Fills the badge "count_1" or "count_10" of a newly built header and hides the other.
    static void addRefineCountToHeader(PlacableLayout* header, int count);
    /// Appends the row that offers a garment pack, unless it is sold out.
    static void addGarmentPackLaunchLayout(std::int32_t packId, PlacableScrollView* list);
    /// Whether the pack has enough garments that the player does not own to pick from.
    static bool isOwnedLevelBelowGarmentPackThreshold(std::int32_t packId);

    /// The number of selected values, not counting sub-types, at the last recount.
    static inline int totalFilterCount = 0;
    /// The value last tapped, or "Requirement".
    static inline std::string filteringType;

    bool getFiltersShowing() const { return filtersShowing; }
    void setFiltersShowing(bool value) { filtersShowing = value; }
    bool getOneTouchFiltering() const { return oneTouchFiltering; }
    void setOneTouchFiltering(bool value) { oneTouchFiltering = value; }
    bool getSeasonOn() const { return seasonOn; }
    void setSeasonOn(bool value) { seasonOn = value; }
    bool getUserSelectedSeason() const { return userSelectedSeason; }
    void setUserSelectedSeason(bool value) { userSelectedSeason = value; }
    bool getUserSelectedSecondarySeason() const { return userSelectedSecondarySeason; }
    void setUserSelectedSecondarySeason(bool value) { userSelectedSecondarySeason = value; }
    const std::string& getSeasonDisplayString() const { return seasonDisplayString; }
    void setSeasonDisplayString(std::string value) { seasonDisplayString = std::move(value); }
    const std::string& getSubfilterParentName() const { return subfilterParentName; }
    void setSubfilterParentName(std::string value) { subfilterParentName = std::move(value); }
    bool getTotalFilters() const { return totalFilters; }
    void setTotalFilters(bool value) { totalFilters = value; }
    bool getUseTopCellIndex() const { return useTopCellIndex; }
    void setUseTopCellIndex(bool value) { useTopCellIndex = value; }
    int getTopCellIndex() const { return topCellIndex; }
    void setTopCellIndex(int value) { topCellIndex = value; }
    bool getShowMoreTypes() const { return showMoreTypes; }
    void setShowMoreTypes(bool value) { showMoreTypes = value; }
    int getShowSubTypesIndex() const { return showSubTypesIndex; }
    void setShowSubTypesIndex(int value) { showSubTypesIndex = value; }
    bool getsubTypesShowing() const { return subTypesShowing; }
    void setsubTypesShowing(bool value) { subTypesShowing = value; }
    const std::string& getsubTypeSelected() const { return subTypeSelected; }
    void setsubTypeSelected(std::string value) { subTypeSelected = std::move(value); }
    int getTotalTypesSelected() const { return totalTypesSelected; }
    void setTotalTypesSelected(int value) { totalTypesSelected = value; }
    const std::string& getSeperatorString() const { return seperatorString; }
    void setSeperatorString(std::string value) { seperatorString = std::move(value); }
    bool getActivatingAllRequirments() const { return activatingAllRequirments; }
    void setActivatingAllRequirments(bool value) { activatingAllRequirments = value; }
    int getNumberOfRequirements() const { return numberOfRequirements; }
    void setNumberOfRequirements(int value) { numberOfRequirements = value; }
    std::int32_t getGarmentPackId() const { return garmentPackId; }
    void setGarmentPackId(std::int32_t value) { garmentPackId = value; }

private:
    using Names = std::vector<std::string>;

    // Building the list.
    void beginList(int openIndex);
    void addEventSections();
    void addSeasonSection();
    /// Returns the cell to scroll to, or -1.
    int addTypesSection(int openIndex);
    /// Returns the cell to scroll to when a group is being opened.
    std::optional<int> addGroups(int openIndex);
    bool hasTopCell() const { return useTopCellIndex && topCellIndex != -1; }
    void addSpacer(float height = 0);
    void addOptionsTitle(const std::string& textKey, const std::string& cellName);
    void addGroupHeader(const std::string& title, int index);
    void removeFilterHeader();
    void createSubFilterLook(const std::string& category, int index);
    void addBasicTypes();
    void addMoreTypes();
    void addMoreLessToggle();
    void addTypesFromVector(const Names& values, int kind);
    void addType2FromVector(const Names& values, int kind);
    void addSubTypes();
    void addSubTypesArrow(int position);
    void addFilterToggle(const std::string& name);
    void unloadCell(ScrollCell* cell);
    void setUpNufStep(PlacableLayout* /*row*/, int /*step*/) {}

    // Taps on types, values and groups.
    void activateFilterbutton(engine::Node* sender);
    void toggleSubType(PlacableLayoutWithInfo& row);
    void selectValueOf(const PlacableLayoutWithInfo& row);
    void toggleValueRow(PlacableLayoutWithInfo& row);
    void applyInOneTouch(const PlacableLayoutWithInfo& row);
    void activateLongPress(engine::Node* sender);
    void activateAllSubTypesOnOff(const std::string& typeName, bool on);
    void checkIfNoSubfiltersDeselectMain(const std::string& type);
    void activateToggleFilter(engine::Node* sender);
    void activateDropDownFilters(engine::Node* sender);
    void activateShowMoreOrLess();
    void rememberScrollPosition(int blockTag);
    std::string groupOf(const PlacableLayoutWithInfo& row) const;
    FilterDataInfo* subTypeValue(const std::string& name) const;

    // The event's seasons.
    void addOptionsSeason();
    void addOptionsSecondarySeason();
    void lockSeasonAsNeeded(PlacableLayoutWithInfo* row);
    void activteChangeSeason(engine::Node* sender);
    void dropSeasonsForToggle(const std::string& eventSeason);
    void activteChangeSecondarySeason(engine::Node* sender);
    void updateAllSeasons();

    // The event's requirements.
    void addRequirements();
    void addSeperatorSpacer();
    /// False for a requirement that only repeats the season toggle.
    bool addIndividualRequirmentModule(const FilterDataInfo& value);
    static PlacableLayoutWithInfo* createRequirementRow(const std::string& info, const std::string& text,
                                                        const TapHandler& onTap);
    static void setRequirementButtonState(PlacableLayoutWithInfo& row, bool pressed);
    static void touchReqFilterbutton(engine::Node* sender, TouchEventType phase);
    void activateReqFilterbutton(engine::Node* sender);
    void toggleRequirement(PlacableLayoutWithInfo& row, std::int32_t restrictionId);
    void activateAllReqFilterbutton();
    void applyRequirements();
    void updateRestrictionsAfterAvatarLoads();
    bool listShowsGarments() const;

    void saveFiltersToLocalData();
    void loadFiltersFromLocalData();

    engine::Ref<PlacableScrollView> list_;
    int filterLayoutKind = 0;
    /// Noted at the start: when the controller goes, another scene may already be the current one.
    bool savesSelection_ = false;
    const EventDataObject* eventData;
    int dressMode;
    bool oneTouchFiltering;
    std::int32_t garmentPackId;
    /// The groups, in display order.
    Names categories;
    /// Between the fields of the saved selection.
    std::string seperatorString = "~`*";

    /// The list holds the filter rows rather than garments.
    bool filtersShowing = false;
    OneTouchData oneTouchData;
    bool seasonOn = false;
    /// The player left that toggle on, so a rebuilt list turns it on again.
    bool userSelectedSeason = false;
    bool userSelectedSecondarySeason = false;
    /// "Fall 2016".
    std::string seasonDisplayString;
    bool activatingAllRequirments = false;
    bool totalFilters = false;
    int totalTypesSelected = 0;
    std::string subfilterParentName;

    // What is open, which outlasts a rebuild.
    bool useTopCellIndex = true;
    int topCellIndex = -1;
    bool showMoreTypes = false;
    /// The open group, or -1.
    int showSubTypesIndex = -1;
    bool subTypesShowing = false;
    /// The type whose sub-types are listed.
    std::string subTypeSelected;

    // The current list.
    int numberOfRequirements = 0;
    std::set<std::string> shownTypes;
    /// The open group's header, which moves between its cell and the top of the list.
    engine::Ref<PlacableLayout> filterHeader;
    std::vector<engine::Ref<PlacableLayout>> groupHeaders;
    engine::Ref<PlacableLayoutWithInfo> expandedTypeRow;
    std::vector<engine::Ref<PlacableLayoutWithInfo>> subTypeRows;
};

} // namespace velloquin
