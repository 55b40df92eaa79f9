#pragma once

#include "Data/Models/DataObject.h"
#include "Data/Models/GarmentBitSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

/// One clan, with its members, their roles and closets, and its rally settings.
class ClanDataObject final : public Model<ClanDataObject> {
public:
    static constexpr std::string_view kKind = "ClanData";

    void init(const GameJSONValue& json, bool isNew) override;

    std::string name;
    bool inviteOnly = false;
    std::int32_t maxClanCapacity = 0;
    std::int32_t closetValue = 0;
    std::int32_t seasonalClosetValue = 0;
    std::int32_t lendCount = 0;
    std::int32_t currentFrenzyId = 0; ///< 0 or less while no rally runs.
    std::int32_t clanFrenzyBoardId = 0;
    std::string clanPhoto;
    std::int32_t clanPhotoVersion = 0;
    std::int32_t defaultFrenzyDifficulty = 0;
    std::int32_t unlockedFrenzyDifficulty = 0;
    std::set<std::int32_t> frenzyUsers;
    std::set<std::int32_t> activeFrenzyUsers;
    std::int32_t fhBoostPurchaseEndTime = 0;
    std::string language;
    std::string region;
    std::string status;

    std::string desc;

    std::vector<std::int32_t> members;    ///< All of "active_users", in the server's order.
    std::set<std::int32_t> activeUsers;   ///< The members whose value is 1.
    std::set<std::int32_t> inactiveUsers; ///< The others.

    std::set<std::int32_t> leaders;
    std::set<std::int32_t> coleaders;
    std::set<std::int32_t> requested; ///< The players who have asked to join.
    std::int32_t pendingLeader = 0;

    std::map<std::int32_t, GarmentBitSet> userClosets; ///< By user id.

private:
    std::span<const ModelField> fields() const override;

    void readMembers(const GameJSONValue& users);
    void readRoles(const GameJSONValue& lists);
};

} // namespace velloquin
