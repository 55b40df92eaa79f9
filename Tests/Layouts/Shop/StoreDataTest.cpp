/*
 * Feeds server replies to StoreData and checks the lists and lookups that result. The cases
 * separate what a new reply replaces from what it adds to, and show how loosely typed ids are
 * read. The first flag passed with a reply decides whether it is taken in at all in these tests.
 */
#include "Layouts/Shop/StoreData.h"

#include "Data/Json/GameJSONDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// Holds the edge cases on purpose: a repeated id, ids on both sides of the limit, names out of
// alphabetical order, an empty section and accessory keys that are not plain numbers.
constexpr const char* kReply = R"({
    "GarmentData": [9, 150000, 4, 9, 149999], "RewardItems": [150000, 4], "PurchasableRewardItems": [4],
    "NewestGarments": {"Zips": [9], "Alpaca": []}, "ShopByType": {"Tops": 9, "Bags": 4}, "frenzy_prize_garments": [4],
    "HairAccessoriesBaseRenderUrl": "render", "HairAccessories": {"70x": 0, "none": 5},
    "HairAccessoriesByName": {"Bow": {"hair_accessory_ids": [70], "is_hair_accessory_locked": true}}})";

TEST(StoreData, KeepsTheServersOrderAndDropsIdsBeyondTheCatalogue)
{
    StoreData store;
    store.dataCallbk(parseJson(kReply), true, false);

    // 149999 is the highest id kept here, and the repeated 9 stays. The limit does not apply to
    // the rewards, where 150000 is still found.
    EXPECT_THAT(store.storeGarmentIds, ElementsAre(9, 4, 9, 149999));
    EXPECT_TRUE(store.isInStore(4) && store.isReward(4) && store.isPurchasableReward(4));
    EXPECT_TRUE(!store.isInStore(150000) && store.isReward(150000) && !store.isPurchasableReward(150000));
    EXPECT_THAT(store.newestGarmentSections, ElementsAre(Pair("Zips", ElementsAre(9)), Pair("Alpaca", IsEmpty())));
    EXPECT_THAT(store.shopTypeNames, ElementsAre("Tops", "Bags"));
    // The keys are read by their leading digits, so "70x" gives 70 and "none" gives 0.
    EXPECT_THAT(store.hairAccessoryIds, ElementsAre(70, 0));
    EXPECT_EQ(store.getHairAccessoryStartDate(70), 0);
    // An unknown accessory gets the largest date, which keeps it apart from one that starts at 0.
    EXPECT_EQ(store.getHairAccessoryStartDate(71), INT32_MAX);
    EXPECT_THAT(store.hairToAccessories, IsEmpty()) << "the garment catalogue does not know these accessories";
}

TEST(StoreData, ALaterReplyReplacesTheListsButOnlyAddsToTheAccessoriesAndRallyPrizes)
{
    StoreData store;
    store.dataCallbk(parseJson(kReply), true, false);
    // With the first flag false the empty reply leaves the lists alone. With true, as in the next
    // call, a list that is missing from the reply becomes empty.
    store.dataCallbk(parseJson("{}"), false, false);
    EXPECT_TRUE(store.isInStore(9));

    store.dataCallbk(parseJson(R"({"GarmentData": [5], "frenzy_prize_garments": [5]})"), true, false);
    EXPECT_THAT(store.storeGarmentIds, ElementsAre(5));
    EXPECT_FALSE(store.isReward(4));
    EXPECT_THAT(store.shopTypeNames, IsEmpty());
    // The 4 comes from the first reply and the 5 from this one.
    EXPECT_THAT(store.frenzyPrizeGarmentIds, ElementsAre(4, 5));
    EXPECT_THAT(store.accessoryLockedByName, ElementsAre(Pair("Bow", true)));
    EXPECT_EQ(store.hairAccessoriesBaseRenderUrl, "render");
}

TEST(StoreData, ReadsEveryListWithTheLenientIntegerGetterDroppingNothingButIdsBeyondTheCatalogue)
{
    StoreData store;
    store.dataCallbk(parseJson(R"({
        "GarmentData": [3, "7", 2.9, -4, "x", 4294967296, 150000], "RewardItems": {"b": 6, "a": "5"},
        "FeaturedBrands": 8, "NewestGarments": {"Zips": "9"}, "frenzy_prize_garments": [-1, "2", true],
        "HairAccessoriesByName": {"Bow": {"hair_accessory_ids": ["70", 71.5], "featured_events": null}}})"),
                     true, false);

    // "7" is read as 7 and 2.9 is cut to 2, while "x" and 4294967296, which is 2 to the power of
    // 32, both come out as 0. Only 150000 is dropped.
    EXPECT_THAT(store.storeGarmentIds, ElementsAre(3, 7, 2, -4, 0, 0)) << "a negative id and a 0 are kept";
    EXPECT_THAT(store.rewardItemIds, ElementsAre(5, 6)) << "an object's values count";
    EXPECT_THAT(store.featuredBrandIds, IsEmpty()) << "a lone number is no list";
    EXPECT_THAT(store.newestGarmentSections, ElementsAre(Pair("Zips", IsEmpty())));
    // The prizes come out in ascending order, not in that of the reply, and true is read as 0.
    EXPECT_THAT(store.frenzyPrizeGarmentIds, ElementsAre(-1, 0, 2));
    EXPECT_THAT(store.accessoryIdsByName, ElementsAre(Pair("Bow", ElementsAre(70, 71))));
    EXPECT_THAT(store.accessoryFeaturedEventsByName, ElementsAre(Pair("Bow", IsEmpty())));
}

} // namespace
