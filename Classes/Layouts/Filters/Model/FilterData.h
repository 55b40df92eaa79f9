#pragma once

#include "Data/Models/Events/EventRestriction.h"
#include "Data/Models/GarmentBitSet.h"
#include "Layouts/Filters/Model/FilterDataInfo.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class GameJSONValue;
class FilterData;

/// garmentIDPassesFilter for every garment of a long list, asked of one selection that does not change meanwhile.
/// Whether that selection lets every garment through is worked out once: the call compares the whole live set for each
/// garment whose bit is clear, which is every garment of a list shown with nothing selected.
class GarmentFilterTest {
public:
    GarmentFilterTest(const FilterData& filters, bool realFiltering);

    bool passes(std::int64_t garmentId) const
    {
        return (garmentId > 0 && passing_->contains(garmentId)) || passesEveryGarment_;
    }

private:
    const GarmentBitSet* passing_;
    bool passesEveryGarment_;
};

/// The filter model that every garment list shares: categories of values, the player's selection of them, and the
/// set of garments that the selection lets through. Values of one category widen the set; categories narrow it.
///
///     filterData().selectTypeFilter("Dresses", true);
///     if (filterData().garmentIDPassesFilter(id, true)) ...
///
/// Main thread only. Adding and clearing values leaves the set stale until updateFilterCategoryCount().
class FilterData {
public:
    using Selection = std::map<std::string, FilterDataInfo*>;

    static FilterData* singleton();

    // Building.

    /// Builds the categories from the "GetGarments" reply and the garment catalogue, and returns when that is done.
    /// A later call rebuilds them, and empties the selection, only if designer brands have come or gone.
    void setupData(const GameJSONValue& reply);
    /// Refills "Unworn" from that closet. The id is kept, for a rebuild and for getUserGarmentsId().
    void addUnowrnFilterData(std::int64_t userGarmentsId);
    void addPrizeFilterData(const GarmentIds& garmentIds);
    /// The shop catalogue hands over what it sells, in its order, whenever that changes.
    void setShopGarments(GarmentIds garmentIds) { shopGarmentIds_ = std::move(garmentIds); }
    /// Makes a "Challenge" value of each restriction.
    void addEventFilterData(const std::vector<EventRestriction>* restrictions);
    void removeEventFilterData();

    // Looking up. Pointers last until the next rebuild; keep a FilterValueKey instead.

    FilterInfo* getFilterInfo(std::string_view name);
    /// A top-level value.
    FilterDataInfo* getFilterInfoByName(std::string_view value, std::string_view category);
    FilterDataInfo* find(const FilterValueKey& key);
    std::int64_t getUserGarmentsId() const { return userGarmentsId_; }

    /// The shop's garments that are not among `excluded`, which is sorted on the way.
    GarmentIds getShopMinuGarments(GarmentIds& excluded) const;
    /// `ids`, then the shop's garments that the player does not own.
    GarmentIds getShopAndUnwornGarments(GarmentIds ids) const;

    // Selecting. Only those that say so recompute the garment set.

    /// A sub-value brings its parent with it, which recomputes.
    void addToCurrentFilters(const std::string& key, FilterDataInfo* value);
    /// Under its own filter string; null is skipped.
    void select(FilterDataInfo* value);
    /// Deselects the value's sub-values and, unless `mode` is "All", the value.
    void clearFromCurrentFilters(const FilterDataInfo* value, std::string_view mode = {});
    void clearFromCurrentFilters(const FilterInfo* category, bool withValues);
    /// Recomputes.
    void removeFilterByCategory(const std::string& category);
    void selectTypeFilter(const std::string& name, bool recompute);
    /// Recomputes.
    void selectBrandFilter(std::int64_t brandId);
    /// Recomputes.
    void selectSeasonFilter(const std::string& collection, const std::string& year);
    /// Selects the value of an event's restriction and returns its name. It recomputes only when there is none.
    std::string applyEventFilterById(std::int32_t restrictionId);
    /// The handler of a pill's cross. Recomputes.
    void pillDeselectPressed(engine::Node* pill);

    /// Empties the selection and the live set.
    void clearFilterData();
    /// Also forgets the season rows last chosen.
    void resetFilterData();
    /// Empties the selection only.
    void clear();
    void clearCustomFilters() {}
    void clearFilterExceptSeason();

    // The garment set.

    /// Recomputes `filterBitSet` from the selection.
    void updateFilterCategoryCount();
    /// Asks the live set, or else the applied copy. With nothing selected and the live set empty, every id passes.
    bool garmentIDPassesFilter(std::int64_t garmentId, bool realFiltering) const;
    /// Nothing is selected and the live set is empty, so that every id passes garmentIDPassesFilter.
    bool passesEveryGarment() const;

    // Questions about the selection.

    bool isFilterSelected(const FilterDataInfo* value) const;
    bool checkForCategoryIndexInFilters(int index) const;
    /// True also when nothing is selected.
    bool checkForAllCategoryIndexesInFilters(int index) const;
    /// Whether every sub-type of that type is selected.
    bool checkIfAllTypesSelected(const std::string& parentName);
    /// Appends a lower-case text for each selected value, leaving out a parent that a sub-value has spoken for.
    void getFilterText(std::vector<std::string>* out) const;
    std::vector<std::string> getCurrentSeasonKey() const;
    std::string generateCachedFilterBitSetDataKey() const;
    /// Restrictions are selected through their "Challenge" values, never by id.
    bool isEventRestrictionSelected(std::int32_t /*id*/) const { return false; }
    bool removeFromCurrenFilterByCategory(const FilterDataInfo* value) const;
    bool removeFromCurrenFilterByName(const FilterDataInfo* value) const;

    static bool designerBrandExists();
    /// Spring 100 to Winter 400; 0 for any other collection.
    static int getSeasonPriority(std::string_view collection);
    static bool sortByName(const std::string& a, const std::string& b);
    /// Takes brand ids. It is false whenever either brand is not cached, so it is no order for std::sort.
    static bool sortByBrandName(const std::string& a, const std::string& b);

    bool isLoaded = false;
    /// `usedFilterInfo` is selected.
    bool usedFilterActive = false;
    /// Set by the scene that has installed an event's values; the panel then offers "Challenge".
    bool eventFiltersActive = false;
    std::vector<FilterInfo> categories;
    /// The selection, by filter string.
    Selection currentFilters;
    /// What the avatar wears, as a value outside the categories. The panel fills it.
    FilterDataInfo usedFilterInfo;
    int seasonCategoryIndex = -1;
    /// The season rows last chosen in the panel.
    int selectedSeasonId = -1;
    int selectedSeasonSubId = -1;
    std::vector<EventRestriction> eventRestrictions;

    GarmentBitSet filterBitSet;
    /// The dressing room copies `filterBitSet` here when it applies filters, so that its list holds still meanwhile.
    GarmentBitSet appliedFilterBitSet;

    // Called inside each change, before the set is recomputed. The pill bar sets the first three, the panel the last.
    Delegate<void(FilterDataInfo*)> filterAddedHandler;
    Delegate<void(const std::string&)> filterRemovedHandler;
    Delegate<void()> filtersClearedHandler;
    Delegate<void()> selectionRefreshHandler;

private:
    static void getStringValuesFromArray(const GameJSONValue& json, std::string_view key,
                                         std::vector<std::string>& out);
    static void getIntValuesFromArray(const GameJSONValue& json, std::string_view key, GarmentIds& out);
    static void getSubTypes(const GameJSONValue& reply, FilterDataInfo& value);
    static void readServerValues(const GameJSONValue& reply, FilterInfo& category, int categoryIndex);

    void tearDown();
    void createCategories(const GameJSONValue& reply);
    void runLoaders(const GarmentIds& garmentIds);
    void orderValues();
    int indexOf(const FilterInfo* category) const { return static_cast<int>(category - categories.data()); }

    GarmentIds garmentsMeeting(const EventRestriction& restriction);
    FilterInfo* categoryOfField(const std::string& field);
    const FilterDataInfo* findConditionValue(const RestrictionCondition& condition);
    /// True when the exclusion has left `ids` a complete list.
    bool excludeConditionValue(const RestrictionCondition& condition, bool hasList, GarmentIds& ids);

    void deselect(const FilterDataInfo& value);
    template <class Predicate>
    void deselectIf(Predicate shouldGo);
    using CategoryLists = std::map<std::string, std::vector<const GarmentIds*>>;
    using GarmentIdLists = std::list<GarmentIds>;
    std::map<std::string, GarmentIds> subValueGroups();
    CategoryLists categoryLists(const std::map<std::string, GarmentIds>& groups, GarmentIdLists& madeLists);
    bool intersectAsBits(const CategoryLists& lists);
    static GarmentIds intersectAsLists(const CategoryLists& lists);
    void fillBitSet(const GarmentIds& ids);

    std::map<std::int32_t, std::string> eventRestrictionNames;
    /// The category of each garment field that a restriction can name.
    std::map<std::string, std::string> garmentFieldCategories;
    bool designerBrandsPresent = false;
    std::int64_t userGarmentsId_ = -1;
    GarmentIds shopGarmentIds_;
    std::string removalText_;
};

inline FilterData& filterData()
{
    return *FilterData::singleton();
}

} // namespace velloquin
