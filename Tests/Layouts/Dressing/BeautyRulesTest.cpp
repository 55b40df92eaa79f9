#include "Layouts/Dressing/BeautyRules.h"

#include "Tests/Support/FilterWorld.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

TEST(BeautyRules, StyleNamesAreSortedAndJoined)
{
    EXPECT_EQ(joinStyleNames({}), " ");
    EXPECT_EQ(joinStyleNames({"Bob"}), "Bob");
    EXPECT_EQ(joinStyleNames({"Crop", "Bob"}), "Bob & Crop");
    EXPECT_EQ(joinStyleNames({"Bob", "Crop", "Bun"}), "Bob, Bun & Crop");
}

TEST(BeautyRules, AMakeupLookIsFoundForEachSkinUpToTheLastIdOfTheCatalogue)
{
    test::installCatalogue({
        {.id = 4, .superType = "makeup", .name = "Rose Petal", .skinColor = "_fair"},
        {.id = 5, .superType = "garment", .name = "Rose Petal", .skinColor = "_dark"},
        {.id = 6, .superType = "makeup", .name = "Smoky Night", .skinColor = "_tan"},
        {.id = 9, .superType = "makeup", .name = "Rose Petal", .skinColor = "_tan"},
    });
    const struct {
        GarmentId makeup;
        const char* skin;
        GarmentId variant;
    } cases[] = {
        {4, "_tan", 9},           // the newest variant has the catalogue's last id
        {9, "_fair", 4},          // and back again
        {4, "_dark", kNoGarment}, // a garment of that name is no makeup
        {6, "_fair", kNoGarment}, // the look has no variant for that skin
        {7, "_tan", kNoGarment},  // an id that the catalogue does not know
    };
    for (const auto& [makeup, skin, variant] : cases)
        EXPECT_EQ(makeupVariantForSkin(makeup, skin), variant) << makeup << skin;
}

} // namespace
} // namespace velloquin
