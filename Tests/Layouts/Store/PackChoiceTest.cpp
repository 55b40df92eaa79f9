#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Store/CurrencyProduct.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

using namespace velloquin;
using testing::ElementsAreArray;

namespace {

struct Shelf {
    std::deque<CurrencyProduct> products;

    CurrencyProduct* add(int amount, bool isSale = false, CurrencyTypes kind = CurrencyTypes::Diamonds)
    {
        CurrencyProduct& product = products.emplace_back();
        product.amount = amount;
        product.isSale = isSale;
        product.kind = kind;
        return &product;
    }
};

std::vector<int> amountsOf(const std::vector<CurrencyProduct*>& packs)
{
    std::vector<int> amounts;
    for (const CurrencyProduct* pack : packs)
        amounts.push_back(pack->amount);
    return amounts;
}

} // namespace

TEST(PackChoice, PassesOverTheFirstCoveringPackAndAnchorsOnTheSecond)
{
    struct Case {
        int needed;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        // The anchor is 500: it and every larger pack.
        {0, {500, 1200, 2500, 6500, 14000}},
        {200, {500, 1200, 2500, 6500, 14000}},
        {201, {1200, 2500, 6500, 14000}},
        // The anchor 14000 is among the three largest: those three.
        {3000, {2500, 6500, 14000}},
        // Nothing covers 20000: the three largest.
        {20000, {2500, 6500, 14000}},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.needed);
        Shelf shelf;
        // In the store's order, by id, which is not the order of amounts; a sale tier and a wallet buff among them.
        std::vector<CurrencyProduct*> products = {shelf.add(1200),
                                                  shelf.add(1200, true),
                                                  shelf.add(200),
                                                  shelf.add(2500),
                                                  shelf.add(0, false, CurrencyTypes::WalletBuff),
                                                  shelf.add(500),
                                                  shelf.add(6500),
                                                  shelf.add(14000)};
        EXPECT_THAT(amountsOf(ConversionOutOfDiamondsPopup::choosePacks(products, expected.needed)),
                    ElementsAreArray(expected.chosen));
    }
}
