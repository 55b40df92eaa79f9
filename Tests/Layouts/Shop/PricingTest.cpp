/*
 * Checks the discount arithmetic and the text of price tags. The tag cases build their expected
 * strings from the same icon lookup that the game uses, so they do not depend on the glyphs'
 * codes.
 */
#include "Layouts/Shop/Pricing.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/Journey.h"

using namespace velloquin;

namespace {

using Pricing = test::DeviceFixture;

TEST_F(Pricing, ADiscountRoundsAsTheServerDoes)
{
    // The reduced price is truncated, not the discount: 999 * 0.8 = 799.2 gives 799, whereas
    // taking off a truncated 199 would leave 800. The largest amount must survive 0 percent, which
    // 32-bit multiplication by 100 or a float would spoil.
    const struct {
        int amount, percent, expected;
    } cases[] = {
        {1250, 20, 1000},          {999, 20, 799}, {100, 0, 100}, {1, 20, 0}, {100, 100, 0}, {10, 30, 7},
        {INT32_MAX, 0, INT32_MAX},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Price{each.amount}.discounted(each.percent).amount, each.expected) << each.amount;
}

TEST_F(Pricing, ATagStrikesTheFullPriceOnlyForARealDiscount)
{
    const std::string cash = HudTopLayout::getFontSymbol("cash");
    const std::string diamond = HudTopLayout::getFontSymbol("diamond");
    const struct {
        Price price;
        std::optional<int> discount;
        std::string expected;
    } cases[] = {
        {{1250, PriceCurrency::Cash}, {}, cash + " $1,250"},
        {{1250, PriceCurrency::Diamonds}, {}, diamond + " 1,250"},
        {{1250, PriceCurrency::Cash}, 20, "<strike_1>" + cash + " $1,250</> " + cash + " $1,000"},
        {{999, PriceCurrency::Diamonds}, 20, "<strike_1>" + diamond + " 999</> " + diamond + " 799"},
        {{1250, PriceCurrency::Cash}, 100, cash + " $1,250"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.price.tagText(each.discount), each.expected);
}

} // namespace
