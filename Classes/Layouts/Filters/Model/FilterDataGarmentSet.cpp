// From the selection to the set of garments that pass.
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/GarmentLists.h"
#include "Network/NetworkHost.h"
#include "Utilities/StringUtil.h"

#include <list>
#include <optional>
#include <set>
#include <stdexcept>
#include <typeinfo>

namespace velloquin {

namespace {

/// In the compact dressing room, what is still in the shop counts as unworn too.
bool unwornIncludesShop()
{
    FilteredDressingScene* scene = FilteredDressingScene::current();
    const FilterLayoutController* list = scene ? scene->getFilterLayoutController() : nullptr;
    return list && list->isCompact();
}

} // namespace

void FilterData::updateFilterCategoryCount()
{
    const std::map<std::string, GarmentIds> groups = subValueGroups();
    GarmentIdLists madeLists;
    const CategoryLists lists = categoryLists(groups, madeLists);
    if (!intersectAsBits(lists)) {
        filterBitSet.reset();
        fillBitSet(intersectAsLists(lists));
    }
}

/// By parent name, the garments of its selected sub-values. With all of them selected that is the whole type, which
/// also has the garments without a sub-type.
std::map<std::string, GarmentIds> FilterData::subValueGroups()
{
    std::map<std::string, GarmentIds> groups;
    std::set<std::string> complete;
    for (const auto& [key, value] : currentFilters) {
        if (!value->isSubType || complete.contains(value->parentName))
            continue;
        const auto [group, isNew] = groups.try_emplace(value->parentName);
        if (isNew && value->category == filter_category::kType && checkIfAllTypesSelected(value->parentName)) {
            group->second = getFilterInfoByName(value->parentName, filter_category::kType)->garmentIds;
            complete.insert(value->parentName);
        } else {
            appendIds(group->second, value->garmentIds);
        }
    }
    return groups;
}

/// By category, the lists of garments that its selected values let through; any of them will do. The lists are the
/// values' own, the groups', or made into `madeLists`.
FilterData::CategoryLists FilterData::categoryLists(const std::map<std::string, GarmentIds>& groups,
                                                    GarmentIdLists& madeLists)
{
    CategoryLists lists;
    for (const auto& [key, value] : currentFilters) {
        if (value->isSubType)
            continue;
        std::vector<const GarmentIds*>& ofCategory = lists[value->category];
        if (const auto group = groups.find(value->name); group != groups.end())
            ofCategory.push_back(&group->second);
        else if (value->name == filter_value::kUnworn && unwornIncludesShop())
            ofCategory.push_back(&madeLists.emplace_back(getShopAndUnwornGarments(value->garmentIds)));
        else
            ofCategory.push_back(&value->garmentIds);
    }
    return lists;
}

/// The garments of every category, straight into `filterBitSet`. False, with the set unfinished, when a list holds an
/// id beyond the set: only the lists in their order tell which ids come before it.
bool FilterData::intersectAsBits(const CategoryLists& lists)
{
    filterBitSet.reset();
    GarmentBitSet ofCategory;
    bool isFirst = true;
    for (const auto& [category, idLists] : lists) {
        GarmentBitSet& union_ = isFirst ? filterBitSet : ofCategory;
        union_.reset();
        for (const GarmentIds* ids : idLists) {
            for (const std::int32_t id : *ids) {
                if (id >= kGarmentIdLimit)
                    return false;
                if (id > 0)
                    union_.set(static_cast<std::size_t>(id));
            }
        }
        if (!isFirst)
            filterBitSet &= ofCategory;
        isFirst = false;
    }
    return true;
}

/// The first category's list as it stands, then ascending lists of the ids that each further category also holds.
GarmentIds FilterData::intersectAsLists(const CategoryLists& lists)
{
    std::optional<GarmentIds> passing;
    for (const auto& [category, idLists] : lists) {
        GarmentIds ofCategory;
        for (const GarmentIds* ids : idLists)
            appendIds(ofCategory, *ids);
        passing = passing ? commonIds(*passing, ofCategory) : std::move(ofCategory);
    }
    return passing.value_or(GarmentIds{});
}

void FilterData::fillBitSet(const GarmentIds& ids)
{
    for (const std::int32_t id : ids) {
        try {
            if (id > 0)
                filterBitSet.set(static_cast<std::size_t>(id));
        } catch (const std::out_of_range& error) {
            NetworkHost::current().handleException(StringUtil::format(
                "EXCEPTION: action [e] [FilterData::updateFilterCategoryCount() - filterBitSet.set(%ld)] (%s) type: %s",
                id, error.what(), typeid(error).name()));
            return;
        }
    }
}

bool FilterData::garmentIDPassesFilter(std::int64_t garmentId, bool realFiltering) const
{
    const GarmentBitSet& passing = realFiltering ? filterBitSet : appliedFilterBitSet;
    return (garmentId > 0 && passing.contains(garmentId)) || passesEveryGarment();
}

bool FilterData::passesEveryGarment() const
{
    // Comparing whole sets is a memcmp, several times faster than none(); still, it reads the whole set.
    static const GarmentBitSet kNoGarments;
    return currentFilters.empty() && filterBitSet == kNoGarments;
}

GarmentFilterTest::GarmentFilterTest(const FilterData& filters, bool realFiltering)
    : passing_(realFiltering ? &filters.filterBitSet : &filters.appliedFilterBitSet),
      passesEveryGarment_(filters.passesEveryGarment())
{}

} // namespace velloquin
