/*
 * Checks how a clan's closets are sorted into garments available, lent out and sleeping, seen by
 * one player. The fixture fills the closets of five members, and build() then derives the lists
 * and counts from them; counts from the server must be set before it.
 */
#include "Layouts/Dressing/ClanCloset.h"

#include "Data/Models/Clans/ClanDataObject.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ClanClosetTest : public testing::Test {
protected:
    static constexpr int kPlayer = 100;

    ClanClosetTest()
    {
        clan.activeUsers = {kPlayer, 1, 2};
        clan.inactiveUsers = {3};
        give(kPlayer, {10, 50});
        give(1, {10, 20});
        give(2, {10, 20});
        give(3, {20, 30});
        give(4, {20, 40}); // Neither active nor inactive.
    }

    void give(int member, const GarmentIds& ids)
    {
        for (const GarmentId id : ids)
            clan.userClosets[member].insert(id);
    }

    ClanDataObject clan;
    ClanCloset closet;
    const GarmentIds catalogue{50, 40, 30, 20, 10, -1};
};

TEST_F(ClanClosetTest, SortsTheMatesGarmentsInTheCataloguesOrder)
{
    // The player's own 10 is not counted, leaving mates 1 and 2. Garment 20 has four owners but
    // two active ones, hence 2 and 4. Garment 40 belongs only to member 4 and is listed nowhere.
    closet.build(&clan, kPlayer, catalogue);

    EXPECT_THAT(closet.available, ElementsAre(20, 10));
    EXPECT_THAT(closet.lentOut, IsEmpty());
    EXPECT_THAT(closet.sleeping, ElementsAre(30));
    EXPECT_EQ(closet.getClanX(10), 2);
    EXPECT_EQ(closet.getClanY(10), 2);
    EXPECT_EQ(closet.getClanX(20), 2);
    EXPECT_EQ(closet.getClanY(20), 4);
}

TEST_F(ClanClosetTest, TheServersCountsOverruleTheClosets)
{
    closet.counts = {{10, 0}, {20, 1}};
    closet.build(&clan, kPlayer, catalogue);

    EXPECT_THAT(closet.available, ElementsAre(20));
    EXPECT_THAT(closet.lentOut, ElementsAre(10));
    EXPECT_TRUE(closet.isLentOut(10));
    EXPECT_FALSE(closet.isLentOut(20));
    EXPECT_EQ(closet.getClanX(20), 1);
}

TEST_F(ClanClosetTest, IsEmptyWithoutAClan)
{
    closet.build(&clan, kPlayer, catalogue);
    // The second build must clear what the first one left.
    closet.build(nullptr, kPlayer, catalogue);

    EXPECT_THAT(closet.available, IsEmpty());
    EXPECT_FALSE(closet.isSleeping(30));
    EXPECT_EQ(closet.getClanY(10), 0);
}

} // namespace
} // namespace velloquin
