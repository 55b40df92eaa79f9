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

GarmentIds idsWithout(GarmentIds list, const GarmentIds& excluded)
{
    // A bit test for each id, where a search of the excluded took some twenty steps: an event's rule that names what a
    // garment must not be takes the shop's 150,000 garments without those of the value.
    IdSet leftOut;
    for (const std::int32_t id : excluded)
        leftOut.insert(id);
    std::erase_if(list, [&](std::int32_t id) { return leftOut.contains(id); });
    return list;
}

void sortIds(GarmentIds& ids)
{
    // Below this a sort costs less than reading every garment's bit.
    constexpr std::size_t kLongList = 10'000;
    if (std::ranges::is_sorted(ids))
        return;
    if (ids.size() < kLongList) {
        std::ranges::sort(ids);
        return;
    }
    // The shop's garments less a rule's are some 100,000 ids in the shop's order: one walk over their bits puts them
    // in order, where a sort compared each id some seventeen times. A set cannot count an id listed twice, so such a
    // list is sorted instead.
    IdSet listed;
    for (const std::int32_t id : ids) {
        if (listed.contains(id)) {
            std::ranges::sort(ids);
            return;
        }
        listed.insert(id);
    }
    ids = listed.ascending();
}

} // namespace velloquin
