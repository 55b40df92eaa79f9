// Choosing and dropping filter values, and what can be asked about the selection.
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterPillLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <set>

namespace velloquin {

using namespace filter_category;

void FilterData::addToCurrentFilters(const std::string& key, FilterDataInfo* value)
{
    if (key.empty() || !value)
        return;
    // The parent has to be selected too, because categoryLists() reaches a sub-value's garments
    // through its parent: "DressesMaxi" counts once "TypeDresses" is there. The recomputation here
    // runs before the sub-value is added, so the caller still has to recompute for it.
    if (value->isSubType && !currentFilters.contains(value->category + value->parentName))
        selectTypeFilter(value->parentName, true);
    currentFilters[key] = value;
    filterAddedHandler(value);
}

void FilterData::select(FilterDataInfo* value)
{
    if (value)
        addToCurrentFilters(value->getFilterString(), value);
}

// The handler runs first, so it is called while the value is still in the selection. It also runs
// for a value that was not selected, where the erase does nothing.
void FilterData::deselect(const FilterDataInfo& value)
{
    filterRemovedHandler(value.name);
    currentFilters.erase(value.getFilterString());
}

template <class Predicate>
void FilterData::deselectIf(Predicate shouldGo)
{
    // The loop runs over a copy, because erasing the current entry of the map being walked would
    // invalidate the iterator. The key also belongs to the copy and so outlives the erased entry.
    for (const auto& [key, value] : Selection(currentFilters)) {
        if (shouldGo(*value)) {
            filterRemovedHandler(value->name);
            currentFilters.erase(key);
        }
    }
}

void FilterData::clearFromCurrentFilters(const FilterDataInfo* value, std::string_view mode)
{
    if (!value)
        return;
    if (mode != "All")
        deselect(*value);
    // Sub-values left behind without their parent would no longer count in the garment set, and
    // yet would keep the selection from being empty.
    for (const auto& [name, subValue] : value->subValues)
        deselect(*subValue);
}

void FilterData::clearFromCurrentFilters(const FilterInfo* category, bool withValues)
{
    if (!category)
        return;
    filterRemovedHandler(category->name);
    currentFilters.erase(category->name);
    if (!withValues)
        return;

    for (const auto& [name, value] : category->values) {
        if (currentFilters.empty())
            return;
        // The check spares the handler calls for values that are not selected, which the overload
        // for a single value does make.
        if (isFilterSelected(value.get()))
            deselect(*value);
        for (const auto& [subName, subValue] : value->subValues) {
            if (isFilterSelected(subValue.get()))
                deselect(*subValue);
        }
    }
}

void FilterData::removeFilterByCategory(const std::string& category)
{
    currentFilters.erase(category);
    filterRemovedHandler(category);
    deselectIf([&](const FilterDataInfo& value) { return value.category == category; });
    updateFilterCategoryCount();
}

void FilterData::selectTypeFilter(const std::string& name, bool recompute)
{
    select(getFilterInfoByName(name, kType));
    if (recompute)
        updateFilterCategoryCount();
}

void FilterData::selectBrandFilter(std::int64_t brandId)
{
    select(getFilterInfoByName(std::to_string(brandId), kBrand));
    updateFilterCategoryCount();
}

void FilterData::selectSeasonFilter(const std::string& collection, const std::string& year)
{
    // Season values are named year first, so "Fall" and "2016" look for "2016 Fall".
    select(getFilterInfoByName(year + " " + collection, kSeason));
    updateFilterCategoryCount();
}

std::string FilterData::applyEventFilterById(std::int32_t restrictionId)
{
    const auto known = eventRestrictionNames.find(restrictionId);
    const std::string name = known == eventRestrictionNames.end() ? "" : known->second;
    // Categories are tried in order, and the first value of that name is taken, whether or not it
    // is in "Challenge".
    for (const FilterInfo& category : categories) {
        if (FilterDataInfo* value = category.findValue(name)) {
            select(value);
            return name;
        }
    }
    updateFilterCategoryCount();
    return {};
}

void FilterData::pillDeselectPressed(engine::Node* node)
{
    const auto* pill = dynamic_cast<FilterPillLayout*>(node);
    if (!pill)
        return;
    // The pill holds a key, not a pointer, and a null from find() is skipped. Dropping Maxi leaves
    // Dresses selected, and with no other sub-value chosen the whole type passes again.
    clearFromCurrentFilters(find(pill->getValueKey()));
    updateFilterCategoryCount();
    selectionRefreshHandler();
}

void FilterData::clearFilterData()
{
    clear();
    // Bits left here would keep passesEveryGarment() false, so that the old result still applied
    // with nothing selected. The applied copy is not touched.
    filterBitSet.reset();
    usedFilterActive = false;
    FilterLayout::setIsDefaultFilterSelected(false);
}

void FilterData::resetFilterData()
{
    seasonCategoryIndex = 1;
    selectedSeasonId = -1;
    selectedSeasonSubId = -1;
    clearFilterData();
}

void FilterData::clear()
{
    filtersClearedHandler();
    currentFilters.clear();
}

void FilterData::clearFilterExceptSeason()
{
    deselectIf([](const FilterDataInfo& value) { return value.category != kSeason; });
}

bool FilterData::isFilterSelected(const FilterDataInfo* value) const
{
    return value && currentFilters.contains(value->getFilterString());
}

bool FilterData::checkForCategoryIndexInFilters(int index) const
{
    return std::ranges::any_of(currentFilters, [&](const auto& entry) { return entry.second->categoryIndex == index; });
}

bool FilterData::checkForAllCategoryIndexesInFilters(int index) const
{
    return std::ranges::all_of(currentFilters, [&](const auto& entry) { return entry.second->categoryIndex == index; });
}

bool FilterData::checkIfAllTypesSelected(const std::string& parentName)
{
    const FilterDataInfo* type = getFilterInfoByName(parentName, kType);
    // subValueGroups() dereferences the type after a true answer, so an unknown type must give
    // false.
    if (!type)
        return false;
    // Entries are matched by address, whatever key they are stored under. A type without
    // sub-values counts as fully selected.
    return std::ranges::all_of(type->subValues, [&](const auto& subValue) {
        return std::ranges::any_of(currentFilters,
                                   [&](const auto& entry) { return entry.second == subValue.second.get(); });
    });
}

void FilterData::getFilterText(std::vector<std::string>* out) const
{
    std::set<std::string> listed;
    for (const auto& [key, value] : currentFilters) {
        // Keys come in ascending order, so "DressesMaxi" enters Dresses here before "TypeDresses"
        // is reached, and the parent is left out. Several sub-values of one parent are each
        // listed.
        const bool isNew = listed.insert(value->isSubType ? value->parentName : value->name).second;
        if (!value->isSubType && !isNew)
            continue;
        std::string text = value->name;
        if (value->category == kBrand)
            text = readField(StringUtil::convert<long>(value->name), &BrandDataObject::name, value->name);
        out->push_back(StringUtil::strtolower(text));
    }
}

std::vector<std::string> FilterData::getCurrentSeasonKey() const
{
    std::vector<std::string> seasons;
    bool previousSeasonsNarrowed = false;
    for (const auto& [key, value] : currentFilters) {
        if (value->category != kSeason)
            continue;
        // A narrower choice replaces the general one: its key starts with "Previous Seasons" and
        // sorts before "SeasonPrevious Seasons", so the flag is set by the time the parent comes.
        if (value->isSubType)
            previousSeasonsNarrowed |= value->parentName == filter_value::kPreviousSeasons;
        else if (previousSeasonsNarrowed && value->name == filter_value::kPreviousSeasons)
            continue;
        seasons.push_back(value->name);
    }
    return seasons;
}

std::string FilterData::generateCachedFilterBitSetDataKey() const
{
    std::string text;
    // The map's order makes the text independent of the order of choosing. Maxi of Dresses adds
    // "Maxi#!#Dresses#!#Type#!#".
    for (const auto& [key, value] : currentFilters) {
        for (const std::string& part : {value->name, value->parentName, value->category})
            text += part + "#!#";
    }
    return text;
}

bool FilterData::removeFromCurrenFilterByCategory(const FilterDataInfo* value) const
{
    return !removalText_.empty() && value->category == removalText_;
}

bool FilterData::removeFromCurrenFilterByName(const FilterDataInfo* value) const
{
    return !removalText_.empty() && value->name == removalText_;
}

} // namespace velloquin
