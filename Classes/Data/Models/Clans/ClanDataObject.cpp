/*
 * Reads a clan in two passes: the key table fills the plain fields, then init() handles the parts
 * that need rules of their own. Members and roles arrive as JSON objects keyed by user id, so the
 * ids are parsed from the member names. The same object can be read again, so the list readers
 * clear or replace what they held before.
 */
#include "Data/Models/Clans/ClanDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

namespace {

// Takes the ids from the keys and ignores the values. The set merges duplicates and sorts the ids,
// so the order of the JSON is lost here.
std::set<std::int32_t> readUserIds(const GameJSONValue& users)
{
    std::set<std::int32_t> ids;
    for (const auto& [name, value] : users.members())
        ids.insert(leadingInteger(name));
    return ids;
}

} // namespace

std::span<const ModelField> ClanDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"name", &Self::name},
        {"invite_only", &Self::inviteOnly},
        {"max_clan_capacity", &Self::maxClanCapacity},
        {"closet_value", &Self::closetValue},
        {"seasonal_closet_value", &Self::seasonalClosetValue},
        {"lend_count", &Self::lendCount},
        {"current_frenzy_id", &Self::currentFrenzyId},
        {"clan_frenzy_board_id", &Self::clanFrenzyBoardId},
        {"clan_photo", &Self::clanPhoto, When::Present},
        {"clan_photo_version", &Self::clanPhotoVersion, When::Present},
        {"default_frenzy_difficulty", &Self::defaultFrenzyDifficulty, When::Present},
        {"unlocked_frenzy_difficulty", &Self::unlockedFrenzyDifficulty, When::Present},
        {"frenzy_users", &Self::frenzyUsers, When::Present},
        {"active_frenzy_users", &Self::activeFrenzyUsers, When::Present},
        {"fh_boost_purchase_end_time", &Self::fhBoostPurchaseEndTime},
        {"language", &Self::language, When::Present},
        {"region", &Self::region, When::Present},
        {"status", &Self::status, When::Present},
    };
    return kFields;
}

void ClanDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    desc = json["desc"].IsString() ? json["desc"].GetString() : std::string();
    // Without this object the earlier members stay as they were, and the same goes for the roles
    // below. The description above is instead reset to empty when it is not a string.
    if (json["active_users"].IsObject())
        readMembers(json["active_users"]);
    if (json["user_lists"].IsObject())
        readRoles(json["user_lists"]);
    userClosets = GarmentBitSet::readById(json["user_closets"]);
}

void ClanDataObject::readMembers(const GameJSONValue& users)
{
    members.clear();
    activeUsers.clear();
    inactiveUsers.clear();
    for (const auto& [name, activity] : users.members()) {
        // For {"12": 1, "15": 0}, members becomes 12, 15, with 12 in activeUsers and 15 in
        // inactiveUsers.
        members.push_back(leadingInteger(name));
        (activity.GetInt() == 1 ? activeUsers : inactiveUsers).insert(members.back());
    }
}

void ClanDataObject::readRoles(const GameJSONValue& lists)
{
    leaders = readUserIds(lists["leader"]);
    coleaders = readUserIds(lists["coleader"]);
    requested = readUserIds(lists["requested"]);
    // Reset first, so that an empty list clears an earlier candidate. With several entries the
    // last one wins.
    pendingLeader = 0;
    for (const auto& [name, value] : lists["pending_leader"].members())
        pendingLeader = leadingInteger(name);
}

} // namespace velloquin
