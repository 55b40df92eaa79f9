/*
 * Checks how the rules order garment layers and which held layers mask a given one. The tests fill
 * a `DrawRules` with held layers and compare groups and masks, with the flags changed between the
 * steps of the first test.
 */
#include "Avatar/Figure/DrawRules.h"

#include "Avatar/GarmentSlots.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The layer in the higher group masks the other, so tucking must reverse both the comparison and
// the masks.
TEST(DrawRules, TuckingSwapsTheTopAndThePantsAndHidesTheTopsBack)
{
    DrawRules rules{.heldLayers = {kLayerTop, kLayerTopBack, kLayerLoosePants}};
    EXPECT_GT(rules.findGarmentGroup(kLayerTop), rules.findGarmentGroup(kLayerLoosePants));
    EXPECT_THAT(rules.calculateMask(kLayerLoosePants, ""), ElementsAre(kLayerTop));
    EXPECT_THAT(rules.calculateMask(kLayerTop, ""), IsEmpty());

    rules.tucked = true;
    EXPECT_LT(rules.findGarmentGroup(kLayerTop), rules.findGarmentGroup(kLayerLoosePants));
    EXPECT_THAT(rules.calculateMask(kLayerLoosePants, ""), IsEmpty());
    EXPECT_THAT(rules.calculateMask(kLayerTop, ""), ElementsAre(kLayerLoosePants));
    EXPECT_EQ(rules.findGarmentGroup(kLayerTopBack), std::nullopt);

    rules.wearingDress = true;
    // Group 0 is a real group, distinct from the empty optional above; `tucked` is still set here.
    EXPECT_EQ(rules.findGarmentGroup(kLayerTopBack), 0);
}

TEST(DrawRules, OnlyHeldLayersMaskAndSomePiecesTakeOnlyTheFirst)
{
    const DrawRules rules{
        .heldLayers = {kLayerLeggings, kLayerTightPants, kLayerTop, kLayerJacket, kLayerShoesAbovePants}};
    // `ElementsAre` checks the order too, and the held leggings must not appear.
    EXPECT_THAT(rules.calculateMask(kLayerTightPants, ""), ElementsAre(kLayerShoesAbovePants, kLayerTop, kLayerJacket));
    EXPECT_THAT(rules.calculateMask(kLayerBra, ""), ElementsAre(kLayerTop));
    // The jacket is held but left out after the top. The path given matters as well: the other one
    // below yields no mask.
    EXPECT_THAT(rules.calculateMask(kLayerUnderwear, "garment/1/7_base.png"), ElementsAre(kLayerLeggings, kLayerTop));
    EXPECT_THAT(rules.calculateMask(kLayerUnderwear, "underwear_hd.png"), IsEmpty());
}

} // namespace
} // namespace velloquin
