/*
 * Merges the closets of the clan's members into one lending stock and tells how many copies are
 * free. build() asks getClanX(), which reads counts first, so the counts must be filled before
 * build(); a later change to them leaves the three lists as they were.
 */
#include "Layouts/Dressing/ClanCloset.h"

#include "Data/Models/Clans/ClanDataObject.h"

#include <algorithm>

namespace velloquin {

void ClanCloset::build(const ClanDataObject* clan, std::int32_t playerId, const GarmentIds& catalogue)
{
    clear();
    memberClosets_.clear();
    activeMembers_.clear();
    if (!clan)
        return;
    memberClosets_ = clan->userClosets;
    memberClosets_.erase(playerId);
    activeMembers_ = clan->activeUsers;

    GarmentBitSet ofActive;
    GarmentBitSet ofInactive;
    for (const auto& [member, closet] : memberClosets_) {
        // A member listed as both active and inactive counts as active.
        if (activeMembers_.contains(member))
            ofActive |= closet;
        else if (clan->inactiveUsers.contains(member))
            ofInactive |= closet;
    }

    for (const GarmentId id : catalogue) {
        // Without an entry in counts, getClanX() finds at least one active owner here, so only an
        // entry of 0 or less puts a garment into lentOut.
        if (ofActive.contains(id))
            (getClanX(id) > 0 ? available : lentOut).push_back(id);
        else if (ofInactive.contains(id))
            sleeping.push_back(id);
    }
    sleepingSet_.insert(sleeping.begin(), sleeping.end());
}

// The counts, the closets and the active members stay, so getClanX() still answers afterwards.
void ClanCloset::clear()
{
    available.clear();
    lentOut.clear();
    sleeping.clear();
    sleepingSet_.clear();
}

int ClanCloset::getClanX(GarmentId id) const
{
    if (const auto count = counts.find(id); count != counts.end())
        return count->second;
    return static_cast<int>(std::ranges::count_if(memberClosets_, [&](const auto& member) {
        return activeMembers_.contains(member.first) && member.second.contains(id);
    }));
}

int ClanCloset::getClanY(GarmentId id) const
{
    return static_cast<int>(
        std::ranges::count_if(memberClosets_, [id](const auto& member) { return member.second.contains(id); }));
}

bool ClanCloset::isLentOut(GarmentId id) const
{
    return !lentOut.empty() && counts.contains(id) && counts.at(id) == 0;
}

} // namespace velloquin
