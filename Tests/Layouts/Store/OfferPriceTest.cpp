#include "Layouts/PopupScenes/Store/OneTimeOfferPopup.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velloquin;

namespace {

struct Case {
    int offerPrice;
    float percent;
    int salePrice;
};

class OneTimeOfferPrice : public testing::TestWithParam<Case> {};

TEST_P(OneTimeOfferPrice, IsTheDiscountedPriceTruncatedOrTheFullPriceBelowOne)
{
    const Case& c = GetParam();
    EXPECT_EQ(OneTimeOfferPopup::salePrice(c.offerPrice, c.percent), c.salePrice);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneTimeOfferPrice,
                         testing::Values(Case{50, 33.5f, 33}, // 50 - 16.75 = 33.25
                                         Case{99, 30, 69},    // 99 - 29.7 = 69.3
                                         Case{100, 30, 70},   // exact
                                         Case{10, 90, 1},     // one diamond left
                                         Case{10, 95, 10},    // 0.5 truncates to 0: the full price
                                         Case{100, 100, 100}, // nothing left
                                         Case{100, 150, 100}, // a negative price
                                         Case{100, -50, 150}, // a markup stays as the rule has it
                                         // Past what a whole number holds, or no number at all.
                                         Case{100, 1e30f, 100}, Case{100, -1e30f, std::numeric_limits<int>::max()},
                                         Case{100, std::numeric_limits<float>::quiet_NaN(), 100},
                                         Case{std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max()}));
} // namespace
