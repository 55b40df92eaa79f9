// From the selection to the set of garments that pass.
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/GarmentLists.h"
#include "Network/NetworkHost.h"
#include "Utilities/StringUtil.h"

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
    std::optional<GarmentIds> passing;
    for (auto& [category, ids] : categoryUnions())
        passing = passing ? commonIds(*passing, ids) : std::move(ids);

    filterBitSet.reset();
    if (passing)
        fillBitSet(*passing);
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

/// By category, the garments of any of its selected values.
std::map<std::string, GarmentIds> FilterData::categoryUnions()
{
    const auto groups = subValueGroups();
    std::map<std::string, GarmentIds> unions;
    for (const auto& [key, value] : currentFilters) {
        if (value->isSubType)
            continue;
        GarmentIds& ids = unions[value->category];
        if (const auto group = groups.find(value->name); group != groups.end())
            appendIds(ids, group->second);
        else if (value->name == filter_value::kUnworn && unwornIncludesShop())
            appendIds(ids, getShopAndUnwornGarments(value->garmentIds));
        else
            appendIds(ids, value->garmentIds);
    }
    return unions;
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
    if (garmentId > 0 && passing.contains(garmentId))
        return true;
    // Comparing whole sets is a memcmp, several times faster than none(), and lists ask this for every garment.
    static const GarmentBitSet kNoGarments;
    return currentFilters.empty() && filterBitSet == kNoGarments;
}

} // namespace velloquin
