#pragma once

#include "Data/Models/GarmentBitSet.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <map>
#include <set>

namespace velloquin {

class ClanDataObject;

/// The closets of the player's clan mates taken together, and how many copies of each garment can be borrowed.
class ClanCloset {
public:
    /// Free copies in the current event, by garment. The server names only those that differ from the closets.
    using Counts = std::map<GarmentId, int>;

    /// Sorts the garments of `catalogue` into the three lists, keeping its order. `clan` may be null. The player's own
    /// closet takes no part.
    void build(const ClanDataObject* clan, std::int32_t playerId, const GarmentIds& catalogue);
    /// Empties the three lists.
    void clear();

    /// Free copies.
    int getClanX(GarmentId id) const;
    /// Members who have the garment, active or not.
    int getClanY(GarmentId id) const;
    bool isSleeping(GarmentId id) const { return sleepingSet_.contains(id); }
    /// The server has said that no copy is free.
    bool isLentOut(GarmentId id) const;

    Counts counts;
    /// Active members have these, and a copy is free.
    GarmentIds available;
    /// Active members have these, but every copy is on loan.
    GarmentIds lentOut;
    /// Only inactive members have these.
    GarmentIds sleeping;

private:
    std::map<std::int32_t, GarmentBitSet> memberClosets_;
    std::set<std::int32_t> activeMembers_;
    std::set<GarmentId> sleepingSet_;
};

} // namespace velloquin
