#include "Layouts/Dressing/BeautyRules.h"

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

} // namespace
} // namespace velloquin
