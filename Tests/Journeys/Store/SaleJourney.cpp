/*
 * Exercises a timed store sale end to end: its popup, discount, purchase, grace period and end,
 * plus the arithmetic behind the discount label. The journeys start the sale through the server's
 * control call and move the server's clock on a second before the game reads it. Most do so before
 * launch, so that the popup is already up when their own steps begin; one starts the sale in a
 * running game and refreshes the user data instead. The rule checks need neither game nor server.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/IAPSaleItem.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Journey.h"

#include <gmock/gmock.h>

#include <limits>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// Left of the sale once the game has launched, a second after it started.
constexpr int kSaleSeconds = 3599;
// Must equal the diamonds written into the account JSON at launch, as the balance after a purchase
// is reckoned from it.
constexpr int kStartingDiamonds = 40;

class SaleJourney : public test::Journey {
protected:
    /// Starts a sale of the 500-diamond pack at 2.99 in place of 4.99, and lets the first tab scene show it.
    void openSale(const test::GameDriver::Device& device = {})
    {
        server.control("start_store_sale",
                       R"({"package_name": "diamonds_t5", "sale_package_name": "diamonds_t5_t3", "seconds": 3600})");
        // A sale runs from the second after its start: launched in the same second, the game would see none.
        server.advanceClock(1);
        game.launch({.device = device, .account = R"({"diamonds": 40})"});
        game.waitForPopup("IAPSalePopup");
    }

    engine::Node& strike() const
    {
        // The lookup gives null when the node is not on screen; throwing ends the test with a
        // reason instead of dereferencing null.
        engine::Node* found = game.find("IAPSaleItem.strike");
        if (!found)
            throw std::runtime_error("No strike");
        return *found;
    }
};

TEST(SaleRules, TheDiscountAndTheStruckCharacters)
{
    // The result is a whole number: 2.99 is 59.92% of 4.99, and the 40.08 left over gives 40.
    EXPECT_EQ(IAPSaleItem::discountPercent(2.99, 4.99), 40);  // 100 - 59.92
    EXPECT_EQ(IAPSaleItem::discountPercent(0.99, 4.99), 80);  // 100 - 19.84
    EXPECT_EQ(IAPSaleItem::discountPercent(9.99, 19.99), 50); // 100 - 49.97
    // Prices that the platform reports wildly apart give a percent that a whole number cannot hold.
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    // The ratio is 1e17, so the percent is about -1e19, far below the range of int: the result is
    // held at its lowest value. The negated price below goes over the top in the same way.
    EXPECT_EQ(IAPSaleItem::discountPercent(1e11, 1e-6), std::numeric_limits<int>::min());
    EXPECT_EQ(IAPSaleItem::discountPercent(kInfinite, 4.99), std::numeric_limits<int>::min());
    EXPECT_EQ(IAPSaleItem::discountPercent(-1e11, 1e-6), std::numeric_limits<int>::max());
    // Infinity divided by infinity is not a number, which no limit can hold, so it has to come out
    // as 0.
    EXPECT_EQ(IAPSaleItem::discountPercent(kInfinite, kInfinite), 0);
    // Both texts are eight characters long. The counts fit leaving out the comma and the points:
    // two of them here give 6, one below gives 7, with the space still counted.
    EXPECT_EQ(IAPSaleItem::struckCharacters("1,999.00"), 6);
    EXPECT_EQ(IAPSaleItem::struckCharacters("4.99 USD"), 7);
}

TEST_F(SaleJourney, TheSaleShowsOnceWithItsDiscountAndBuyingItEndsIt)
{
    openSale();
    EXPECT_EQ(game.text("IAPSaleItem.txt_title"), "40% OFF");
    EXPECT_EQ(game.text("IAPSaleItem.txt_num"), "500 " + localized("diamonds"));
    EXPECT_EQ(game.text("IAPSaleItem.txt_iap_old"), "$4.99 USD");
    EXPECT_EQ(game.text("IAPSaleItem.txt_iap"), "$2.99 USD");
    EXPECT_TRUE(game.showsText("Ends in"));
    EXPECT_GT(strike().getScaleX(), 1.f) << "the strike spans the seven characters of the old price";
    EXPECT_EQ(getPrefsLong("iap_sale_time_ending"),
              readField(HudTopLayout::getCachedUserID(), &UserDataObject::saleData).timeEnding);

    game.tap("IAPSalePopup.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    // The product bought is the sale's own, not the full-price diamonds_t5, though both stand for
    // 500 diamonds.
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t5_t3")));
    EXPECT_TRUE(game.showsText(localized("Purchase Successful")));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["diamonds"].GetInt(), kStartingDiamonds + 500);
    EXPECT_FALSE(hud().getIsSaleActive());

    // A tab scene entered again does not offer the same sale twice.
    SwitchSceneManager::switchScene(SceneType::Events);
    // Gives a second offer time to appear; checked at once, its absence would prove nothing.
    game.settle();
    EXPECT_NE(game.popupName(), "IAPSalePopup");
}

TEST_F(SaleJourney, ATourOnTopHoldsTheSaleBackUntilItHasGone)
{
    game.launch({.account = R"({"diamonds": 40})"});
    hud().showNotificationPopup(nullptr, false);
    game.waitForPopup("TourPopup");
    server.control("start_store_sale",
                   R"({"package_name": "diamonds_t5", "sale_package_name": "diamonds_t5_t3", "seconds": 3600})");
    server.advanceClock(1);
    // The game launched before the sale began, so it has to fetch the user's data again to learn
    // of it.
    hud().updateUserData();
    game.settle();
    // Without an active sale the check below would find the tour on top for the wrong reason.
    ASSERT_TRUE(hud().getIsSaleActive());
    LevelOne::checkAndShowIAPSale();
    game.settle();
    EXPECT_EQ(game.popupName(), "TourPopup");

    sceneStack().popPopup();
    game.waitForNoPopup();
    // Closing the tour does not bring up the sale by itself; entering a tab scene asks again.
    SwitchSceneManager::switchScene(SceneType::Events);
    game.waitForPopup("IAPSalePopup");
}

TEST_F(SaleJourney, TenSecondsAfterTheEndItStillBuysAndThirtyOneAfterItSaysItIsOver)
{
    openSale();
    // 3599 + 10 puts the clock ten seconds past the end: the label already reads expired, yet the
    // tap still buys.
    game.skipTime(kSaleSeconds + 10);
    game.settle();
    EXPECT_EQ(game.text("IAPSaleItem.txt_time"), localized("iap_sale_expired"));
    game.tap("IAPSaleItem.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(1));
    EXPECT_TRUE(game.showsText(localized("Purchase Successful")));
}

TEST_F(SaleJourney, ThirtyOneSecondsAfterTheEndTheSaleIsOverAndItsDialogClosesAll)
{
    openSale();
    game.skipTime(kSaleSeconds + 31);
    game.tap("IAPSaleItem.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("iap_sale_expired_body")));
    // The refusal comes before the platform is asked, so nothing can be charged.
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(0));
    game.tapText(localized("localization_ok"));
    game.waitForNoPopup();
}

TEST_F(SaleJourney, ReadsOnATabletAndTheBackKeyCloses)
{
    openSale({.profile = test::kTablet});
    game.back();
    game.waitForNoPopup();
    // The back key has to be spent on the popup and not leave the game as well.
    EXPECT_FALSE(game.hasExited());
}

} // namespace
} // namespace velloquin
