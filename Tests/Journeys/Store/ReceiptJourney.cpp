#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Journey.h"

#include <algorithm>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Fault = test::TestServer::Fault;

/// The road of a receipt when the game cannot finish it at once: killed, refused, deferred, or on Amazon.
class ReceiptJourney : public test::Journey {
protected:
    static constexpr int kStartingDiamonds = 40;

    void launch(const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = R"({"diamonds": 40})"});
    }

    void buyPack(const std::string& title)
    {
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.scrollTo("PremiumCurrencyLayout.[=" + title + "]");
        game.tap("PremiumCurrencyLayout.[=" + title + "]");
    }

    int serverDiamonds() const { return server.account()["diamonds"].GetInt(); }

    std::vector<std::string> completedPixels() const
    {
        std::vector<std::string> products;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_taken"] == "iap_client_completed")
                products.push_back(pixel["product_id"]);
        }
        return products;
    }

    /// Runs until the success dialog shows, or fails.
    void expectSuccessDialog()
    {
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    }
};

TEST_F(ReceiptJourney, AReceiptThatNeverReachedTheServerIsSentAfterTheNextLoginAndGrantedOnce)
{
    game.inEarlierRun([&] {
        launch();
        server.fault("BuyDiamonds", Fault::Drop, test::TestServer::kAlways);
        buyPack("500");
        game.waitUntil([&] { return !server.calls("BuyDiamonds").empty(); }, "the receipt");
        test::GameDriver::killEarlierRun();
    });
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds) << "the dropped receipt was never served";
    server.clearFaults();
    server.clearJournal();

    launch();
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(1));
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), SizeIs(1));
    EXPECT_FALSE(hasPendingTransactions());
}

TEST_F(ReceiptJourney, AGrantWhoseAnswerWasLostIsConsumedSilentlyOnTheNextLaunch)
{
    game.inEarlierRun([&] {
        launch();
        server.fault("BuyDiamonds", Fault::CutBody, test::TestServer::kAlways);
        buyPack("500");
        game.waitUntil([&] { return !server.calls("BuyDiamonds").empty(); }, "the receipt");
        test::GameDriver::killEarlierRun();
    });
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500) << "the server granted it";
    server.clearFaults();

    launch();
    game.waitUntil([] { return !hasPendingTransactions(); }, "the purchase to be consumed");
    game.settle();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_EQ(game.diamondsShown(), kStartingDiamonds + 500);
    EXPECT_EQ(game.popupName(), "") << "a receipt taken before shows no dialog";
    EXPECT_THAT(completedPixels(), IsEmpty());
}

TEST_F(ReceiptJourney, ReceiptsRepliedToInOneFrameAreEachBookedToTheirOwnProduct)
{
    game.inEarlierRun([&] {
        launch();
        server.reply("BuyDiamonds", R"({"ResponseMetadata": {"status": 1}})", 3);
        for (const char* pack : {"200", "500", "1,200"}) {
            buyPack(pack);
            game.settle();
            ASSERT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr) << "a refusal ends the purchase";
            game.tap("IAPPlusEarnPopup.header.btn");
            game.waitForNoPopup();
        }
        test::GameDriver::killEarlierRun();
    });
    ASSERT_THAT(server.calls("BuyDiamonds"), SizeIs(3));
    server.clearJournal();

    launch();
    game.waitUntil([] { return !hasPendingTransactions(); }, "the purchases to be consumed");
    game.settle();
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(3));
    EXPECT_THAT(completedPixels(), UnorderedElementsAre("diamonds_t2", "diamonds_t5", "diamonds_t10"));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 200 + 500 + 1200);
}

TEST_F(ReceiptJourney, APendingPaymentIsRefusedUntilTheBankApprovesIt)
{
    launch();
    game.script(test::OutsideService::Billing, test::Outcome::Deferred);
    buyPack("500");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Your payment has not been approved yet"));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds);
    EXPECT_TRUE(hasPendingTransactions());
    game.tapText("OK");
    game.settle();

    game.phone().approvePendingPayments();
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_FALSE(hasPendingTransactions());
}

TEST_F(ReceiptJourney, AnAmazonPurchaseIsValidatedByItsReceiptIdAndConsumedByIt)
{
    launch({.javaOptions = {"-Dtivro.amazon=true"}});
    buyPack("1,200");
    expectSuccessDialog();
    const auto receipts = server.calls("BuyDiamonds");
    ASSERT_THAT(receipts, SizeIs(1));
    EXPECT_EQ(receipts[0]["marketplace"], "amazon");
    EXPECT_FALSE(receipts[0].has("signature"));
    EXPECT_THAT(receipts[0]["amzuser"], testing::StartsWith("amzn1.account."));
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), ElementsAre(ElementsAre(receipts[0]["receipt"])));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200);
}

} // namespace
} // namespace velloquin
