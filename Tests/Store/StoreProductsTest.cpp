/*
 * Checks the product table of the one shared StoreCheckout: which products it holds, how a sale
 * variant gets its price from its id, and what updates change. The tests read entries through
 * store() and compare single fields with fixed values. They share state, since getInstance() gives
 * them the same store. The test that changes products therefore stands last: an earlier one
 * expects "user_buff_1" with its built-in kind and amount, and nothing here puts those back.
 */
#include "Store/StoreCheckout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>

using namespace velloquin;
using testing::ElementsAre;

namespace {

StoreCheckout& store()
{
    return *StoreCheckout::getInstance();
}

} // namespace

TEST(StoreProducts, HoldTheBuiltInProductsAndASaleVariantForEachTier)
{
    const auto products = store().getProducts();
    EXPECT_EQ(products.size(), 67U);

    std::vector<std::string> firstIds;
    // Has no check for the end of the table, so it relies on there being at least three products.
    // The size check above only records a failure and lets the test go on.
    for (auto product = products.begin(); firstIds.size() < 3; ++product)
        firstIds.push_back(product->first);
    EXPECT_THAT(firstIds, ElementsAre("diamonds_t10", "diamonds_t10_t1", "diamonds_t10_t2"));
    // Ids are ordered as text, not by the numbers in them: "diamonds_t10_t9" comes before
    // "diamonds_t2" because '1' sorts before '2'.
    EXPECT_LT(std::distance(products.begin(), products.find("diamonds_t10_t9")),
              std::distance(products.begin(), products.find("diamonds_t2")));

    int sales = 0;
    for (const auto& [id, product] : products) {
        EXPECT_EQ(product->id, id);
        // Adds 1 for a sale variant and 0 otherwise. With 41 of the 67 products on sale, 26 are
        // regular ones.
        sales += product->isSale;
    }
    EXPECT_EQ(sales, 41);
}

TEST(StoreProducts, ASaleVariantCostsItsTierAndGrantsWhatItsPackGrants)
{
    // The last part of the id names the tier and the rest names the pack: tier 3 costs 2.99, while
    // the pack "diamonds_t5" itself costs 4.99.
    const CurrencyProduct* sale = store().getCurrencyProduct("diamonds_t5_t3");
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->kind, CurrencyTypes::Diamonds);
    EXPECT_EQ(sale->amount, 500);
    EXPECT_TRUE(sale->isSale);
    EXPECT_EQ(sale->priceText, "2.99");
    EXPECT_DOUBLE_EQ(sale->localPrice, 2.99);
    EXPECT_DOUBLE_EQ(sale->defaultPrice, 2.99);

    const CurrencyProduct* regular = store().getCurrencyProduct("diamonds_t5");
    ASSERT_TRUE(regular);
    EXPECT_FALSE(regular->isSale);
    EXPECT_EQ(regular->priceText, "4.99");
    EXPECT_DOUBLE_EQ(regular->defaultPrice, 4.99);
    // A regular product starts with no local price, unlike the sale variant above, whose local
    // price is already set to that of its tier.
    EXPECT_DOUBLE_EQ(regular->localPrice, 0);
    EXPECT_EQ(regular->currencyCode, "USD");
    EXPECT_EQ(regular->currencySymbol, "$");

    // A garment pack has no tiers, and the biggest pack's last tiers go up by ten dollars.
    EXPECT_FALSE(store().getCurrencyProduct("fashion_pack_t5_t1"));
    // The tier's number less a cent is not a rule for the whole range. It holds for tier 50, at
    // 49.99, but would make tier 52 cost 51.99 instead of 59.99.
    EXPECT_FLOAT_EQ(StoreCheckout::getTierSalePrice("diamonds_t60_t52"), 59.99f);
    EXPECT_FLOAT_EQ(StoreCheckout::getTierSalePrice("diamonds_t60_t50"), 49.99f);
    // An id that ends without a tier gives a price of 0.
    EXPECT_FLOAT_EQ(StoreCheckout::getTierSalePrice("diamonds_t60"), 0);
}

TEST(StoreProducts, KnowTheKindOfEachProduct)
{
    struct Case {
        const char* id;
        CurrencyTypes kind;
        int amount;
        double defaultPrice;
    };
    // An ending that looks like a tier does not by itself make a sale variant:
    // "tivro_credit_t9_t1" and "sale_pack_t3_t2" are regular products, though their default prices
    // do match tiers 1 and 2.
    const Case cases[] = {
        {"wallet_buff_tier_7d", CurrencyTypes::WalletBuff, 0, 0},
        {"wallet_buff_tier_1m", CurrencyTypes::WalletBuff, 1, 0},
        {"diamonds_t60", CurrencyTypes::Diamonds, 14000, 99.99},
        {"fashion_pack_t10", CurrencyTypes::GarmentPack, 1, 9.99},
        {"tivro_credit_t9_t1", CurrencyTypes::HairAccessoryCredit, 1, 0.99},
        {"user_package_1", CurrencyTypes::PlayerPackage, 100, 7.99},
        {"tickets_buff_3", CurrencyTypes::TicketBoost, 100, 7.99},
        {"user_buff_1", CurrencyTypes::UserBuff, 100, 9.99},
        {"fh_boost_t3", CurrencyTypes::ClanBoost, 1, 2.99},
        {"sale_pack_t3_t2", CurrencyTypes::SalePack, 1, 1.99},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.id);
        const CurrencyProduct* product = store().getCurrencyProduct(expected.id);
        // Ends the whole test at the first missing product, as the lines below read through the
        // pointer. The trace names the id in the failure.
        ASSERT_TRUE(product);
        EXPECT_EQ(product->kind, expected.kind);
        EXPECT_EQ(product->amount, expected.amount);
        EXPECT_DOUBLE_EQ(product->defaultPrice, expected.defaultPrice);
        EXPECT_FALSE(product->isSale);
    }
    EXPECT_TRUE(store().getCurrencyProduct("wallet_buff_tier_7d")->priceText.empty());
}

TEST(StoreProducts, AnUnknownIdFindsNothingAndAddsNothing)
{
    EXPECT_FALSE(store().getCurrencyProduct(""));
    EXPECT_FALSE(store().getCurrencyProduct(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(store().getCurrencyProduct("diamonds_t7"));
    // An update must look the id up without creating it. An entry added by either call would raise
    // the count above 67.
    store().updateDiamondValue("diamonds_t7", 5);
    store().updatePackageValue("diamonds_t7", 1, 2, 3);
    EXPECT_EQ(store().getProducts().size(), 67U);
}

TEST(StoreProducts, TheServerMayChangeAPacksAmountAndBonus)
{
    store().updateDiamondValue("diamonds_t2", 250);
    store().updatePercentValue("diamonds_t2", 25);
    const CurrencyProduct* pack = store().getCurrencyProduct("diamonds_t2");
    EXPECT_EQ(pack->amount, 250);
    EXPECT_EQ(pack->bonusPercent, 25);

    // The first two values land in the opposite order to the fields' numbers: 7 goes to
    // extraValue2, 8 to extraValue1 and 9 to the amount. The call also turns the product's kind
    // from UserBuff into PlayerPackage.
    store().updatePackageValue("user_buff_1", 7, 8, 9);
    const CurrencyProduct* package = store().getCurrencyProduct("user_buff_1");
    EXPECT_EQ(package->extraValue2, 7);
    EXPECT_EQ(package->extraValue1, 8);
    EXPECT_EQ(package->amount, 9);
    EXPECT_EQ(package->kind, CurrencyTypes::PlayerPackage);
}
