#include "Layouts/Filters/Model/GarmentLists.h"

#include "Data/Models/GarmentBitSet.h"

#include <algorithm>
#include <set>

namespace velloquin {

namespace {

/// A set of any ids. Real garments take a bit each, which spares the sorting of catalogue-sized lists.
class IdSet {
public:
    void insert(std::int32_t id)
    {
        if (isGarmentId(id))
            garments_.insert(id);
        else
            strays_.insert(id);
    }

    bool contains(std::int32_t id) const { return isGarmentId(id) ? garments_.contains(id) : strays_.contains(id); }

    GarmentIds ascending() const
    {
        const auto firstTooLarge = strays_.lower_bound(0);
        GarmentIds ids(strays_.begin(), firstTooLarge);
        for (std::int32_t id = 0; id < kGarmentIdLimit; ++id) {
            if (garments_.contains(id))
                ids.push_back(id);
        }
        ids.insert(ids.end(), firstTooLarge, strays_.end());
        return ids;
    }

private:
    static bool isGarmentId(std::int32_t id) { return id >= 0 && id < kGarmentIdLimit; }

    GarmentBitSet garments_;
    std::set<std::int32_t> strays_;
};

} // namespace

void appendIds(GarmentIds& list, const GarmentIds& more)
{
    list.insert(list.end(), more.begin(), more.end());
}

GarmentIds commonIds(const GarmentIds& first, const GarmentIds& second)
{
    IdSet inFirst;
    for (const std::int32_t id : first)
        inFirst.insert(id);

    IdSet inBoth;
    for (const std::int32_t id : second) {
        if (inFirst.contains(id))
            inBoth.insert(id);
    }
    return inBoth.ascending();
}

GarmentIds idsWithout(GarmentIds list, const GarmentIds& sortedExcluded)
{
    // A bit test for each id, where a search of the excluded took some twenty steps: an event's rule that names what a
    // garment must not be takes the shop's 150,000 garments without those of the value.
    IdSet excluded;
    for (const std::int32_t id : sortedExcluded)
        excluded.insert(id);
    std::erase_if(list, [&](std::int32_t id) { return excluded.contains(id); });
    return list;
}

} // namespace velloquin
