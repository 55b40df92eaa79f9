// A player's standing in a house, and when a house is full, from the house's and the player's models.
#include "Layouts/Clans/ClanCodes.h"

#include "Data/Models/Clans/ClanDataObject.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace velloquin;
using clans::Role;

ClanDataObject house()
{
    ClanDataObject clan;
    clan.id = 40;
    clan.leaders = {7};
    clan.coleaders = {8, 9};
    clan.pendingLeader = 9;
    clan.members = {7, 8, 9, 10};
    clan.maxClanCapacity = 5;
    return clan;
}

TEST(ClanCodes, TheStandingComesFromTheRoleSetsAndThePlayersOwnClan)
{
    const ClanDataObject clan = house();
    struct Case {
        std::int32_t viewer;
        std::int64_t clanId;
        std::int64_t pendingClanId;
        Role role;
        bool pendingLeader;
    };
    const Case cases[] = {
        {7, 40, 0, Role::Leader, false},
        {8, 40, 0, Role::CoLeader, false},
        {9, 40, 0, Role::CoLeader, true},
        {10, 40, 0, Role::Member, false},
        // Only the low 32 bits of the player's clan id count.
        {10, 40 + (std::int64_t{1} << 32), 0, Role::Member, false},
        {11, 41, 40, Role::MemberOfAnotherClan, false},
        {11, 0, 40, Role::Applicant, false},
        {11, -1, 0, Role::Clanless, false},
        // A leader's id in a house that is not the player's gives no rank there.
        {7, 41, 0, Role::MemberOfAnotherClan, false},
    };
    for (const Case& c : cases) {
        const clans::Standing standing = clans::standingOf(c.viewer, c.clanId, c.pendingClanId, 40, &clan);
        EXPECT_EQ(standing.role, c.role) << c.viewer << " in " << c.clanId;
        EXPECT_EQ(standing.isPendingLeader, c.pendingLeader) << c.viewer;
    }
    EXPECT_EQ(clans::standingOf(7, 40, 0, 40, nullptr).role, Role::Member);
}

TEST(ClanCodes, AHouseIsFullAtItsCapacityAndItsLeaderIsTheSmallestId)
{
    ClanDataObject clan = house();
    EXPECT_FALSE(clans::isFull(clan));
    clan.members.push_back(11);
    EXPECT_TRUE(clans::isFull(clan));
    clan.leaders = {12, 5};
    EXPECT_EQ(clans::leaderOf(clan), 5);
    clan.leaders.clear();
    EXPECT_EQ(clans::leaderOf(clan), 0);
    EXPECT_TRUE(clans::mayJoinByLevel(2, 2));
    EXPECT_FALSE(clans::mayJoinByLevel(1, 2));
    EXPECT_EQ(clans::languageIndex("de"), 4);
    EXPECT_EQ(clans::languageIndex("nl"), -1);
}

} // namespace
} // namespace test
