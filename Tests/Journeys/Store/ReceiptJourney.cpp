#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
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
    static constexpr const char* kRefusal =
        R"({"ResponseMetadata": {"status": 1, "title": "NOT NOW", "message": "Try later."}})";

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

    /// The pack of 500 is bought and its receipt refused, so that it stays unfinished; the store is closed again.
    void buyAPackWhoseReceiptIsRefused()
    {
        server.reply("BuyDiamonds", kRefusal);
        buyPack("500");
        game.waitForPopup("ConfirmationPopup");
        game.tapText("OK");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.header.btn");
        game.waitForNoPopup();
        ASSERT_THAT(server.calls("BuyDiamonds"), SizeIs(1));
    }

    /// An earlier run buys the pack of 500 while the server meets every receipt with this fault, and is killed once the
    /// receipt has gone.
    void buyInAKilledEarlierRun(Fault fault)
    {
        game.inEarlierRun([&] {
            launch();
            server.fault("BuyDiamonds", fault, test::TestServer::kAlways);
            buyPack("500");
            game.waitUntil([&] { return !server.calls("BuyDiamonds").empty(); }, "the receipt");
            test::GameDriver::killEarlierRun();
        });
    }
};

TEST_F(ReceiptJourney, AReceiptThatNeverReachedTheServerIsSentAfterTheNextLoginAndGrantedOnce)
{
    buyInAKilledEarlierRun(Fault::Drop);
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
    buyInAKilledEarlierRun(Fault::CutBody);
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

/// An earlier run's receipt, which the server had granted, comes back as taken before while the player buys the same
/// pack from the out-of-diamonds popup, which asks no check first: it is consumed, and the popup stays locked for the
/// purchase that runs, until that purchase's own receipt is granted and thanked for. The receipt went before the
/// purchase started, and its reply came after (where the popup took taps again), or the platform delivered it again
/// while the purchase ran (where it was thanked for as the running purchase's own).
class EarlierGrantDuringAPurchase : public ReceiptJourney, public testing::WithParamInterface<bool> {};

TEST_P(EarlierGrantDuringAPurchase, LeavesThePopupLockedUntilItsOwnReceiptIsGranted)
{
    const bool sentBeforeThePurchase = GetParam();
    buyInAKilledEarlierRun(Fault::CutBody);
    ASSERT_EQ(serverDiamonds(), kStartingDiamonds + 500) << "the server granted it";
    server.clearFaults();
    server.clearJournal();

    launch();
    game.waitUntil([] { return !hasPendingTransactions(); }, "the earlier run's purchase to be consumed");
    game.settle();
    const auto earlier = server.calls("BuyDiamonds");
    ASSERT_THAT(earlier, SizeIs(1));
    // As the platform's native entry does with a purchase that it delivers again.
    const auto deliverAgain = [&] {
        StoreCheckout::getInstance()->completedTransactionGoogle(
            StoreHost::StoreResult::Completed, earlier[0]["sku"].c_str(), earlier[0]["receipt"].c_str(),
            earlier[0]["signature"].c_str(), false);
    };

    auto data = engine::make<ConversionSceneData>();
    data->setText({.title = localized("out_of_diamonds"), .diamondAmount = "150"});
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", data);
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    if (sentBeforeThePurchase) {
        game.holdReply("BuyDiamonds");
        deliverAgain();
    }
    game.tap("PremiumCurrencyLayout.[=500 Diamonds]");
    game.waitUntil([&] { return !game.serviceCalls("startIAP").empty(); }, "the platform's purchase");
    if (sentBeforeThePurchase)
        game.releaseReplies();
    else
        deliverAgain();
    game.settle();

    ASSERT_THAT(server.calls("BuyDiamonds"), SizeIs(2));
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), SizeIs(2));
    EXPECT_THAT(completedPixels(), IsEmpty());
    StoreCheckout& store = *StoreCheckout::getInstance();
    ASSERT_NE(store.getCurrentProduct(), nullptr) << "the purchase still runs";
    EXPECT_EQ(store.getCurrentProduct()->id, "diamonds_t5");
    EXPECT_EQ(game.popupName(), "ConversionOutOfDiamondsPopup");
    EXPECT_NE(store.getLockedPopup(), nullptr) << "the popup that sells stays locked";

    game.script(test::OutsideService::Billing, test::Outcome::Success);
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500 + 500);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t5"));
    EXPECT_EQ(store.getCurrentProduct(), nullptr);
    EXPECT_FALSE(hasPendingTransactions());
}

INSTANTIATE_TEST_SUITE_P(ReceiptJourney, EarlierGrantDuringAPurchase, testing::Bool(), [](const auto& info) {
    return info.param ? "SentBeforeThePurchase" : "DeliveredAgainDuringIt";
});

/// A receipt that the server refused stays unfinished, and the platform delivers it again while the player buys another
/// pack from the out-of-diamonds popup: the server refuses it once more, and says so, but the purchase that runs goes
/// on with its popup locked, where the refusal ended it while the platform still had it, and the popup took a second
/// purchase beside it.
TEST_F(ReceiptJourney, AnEarlierReceiptRefusedDuringAPurchaseLeavesThatPurchaseRunning)
{
    launch();
    ASSERT_NO_FATAL_FAILURE(buyAPackWhoseReceiptIsRefused());
    const auto refused = server.calls("BuyDiamonds");

    auto data = engine::make<ConversionSceneData>();
    data->setText({.title = localized("out_of_diamonds"), .diamondAmount = "150"});
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", data);
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    game.tap("PremiumCurrencyLayout.[=1,200 Diamonds]");
    game.waitUntil([&] { return game.serviceCalls("startIAP").size() == 2; }, "the platform's purchase");
    server.reply("BuyDiamonds", kRefusal);
    StoreCheckout::getInstance()->completedTransactionGoogle(StoreHost::StoreResult::Completed,
                                                             refused[0]["sku"].c_str(), refused[0]["receipt"].c_str(),
                                                             refused[0]["signature"].c_str(), false);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Try later."));
    StoreCheckout& store = *StoreCheckout::getInstance();
    ASSERT_NE(store.getCurrentProduct(), nullptr) << "the purchase still runs";
    EXPECT_EQ(store.getCurrentProduct()->id, "diamonds_t10");
    EXPECT_NE(store.getLockedPopup(), nullptr) << "the popup that sells stays locked";
    game.tapText("OK");
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_NE(store.getLockedPopup(), nullptr);

    game.script(test::OutsideService::Billing, test::Outcome::Success);
    expectSuccessDialog();
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(2));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t10"));
    EXPECT_EQ(store.getCurrentProduct(), nullptr);
    EXPECT_TRUE(hasPendingTransactions()) << "the refused one is still to be finished";
}

/// A receipt that the server refused stays unfinished, and the platform delivers it again while the player buys another
/// pack from the out-of-diamonds popup, where the server now grants it: it is thanked for, over the popup that sells,
/// and the purchase that runs goes on with that popup locked beneath the thanks, where the thanks for the earlier
/// receipt ended it while the platform still had it, ran its success and took the popup away.
TEST_F(ReceiptJourney, AnEarlierReceiptGrantedDuringAPurchaseLeavesThatPurchaseRunning)
{
    launch();
    ASSERT_NO_FATAL_FAILURE(buyAPackWhoseReceiptIsRefused());
    const auto refused = server.calls("BuyDiamonds");

    int exits = 0;
    auto data = engine::make<ConversionSceneData>();
    data->setText({.title = localized("out_of_diamonds"), .diamondAmount = "150"});
    data->exitHandler = [&exits](engine::Node*) { ++exits; };
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", data);
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    game.tap("PremiumCurrencyLayout.[=1,200 Diamonds]");
    game.waitUntil([&] { return game.serviceCalls("startIAP").size() == 2; }, "the platform's purchase");
    StoreCheckout& store = *StoreCheckout::getInstance();
    const PopupScene* locked = store.getLockedPopup();
    ASSERT_NE(locked, nullptr);
    StoreCheckout::getInstance()->completedTransactionGoogle(StoreHost::StoreResult::Completed,
                                                             refused[0]["sku"].c_str(), refused[0]["receipt"].c_str(),
                                                             refused[0]["signature"].c_str(), false);
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t5"));
    ASSERT_NE(store.getCurrentProduct(), nullptr) << "the purchase still runs";
    EXPECT_EQ(store.getCurrentProduct()->id, "diamonds_t10");
    EXPECT_EQ(store.getLockedPopup(), locked) << "the popup that sells stays locked";
    game.tapText("OK");
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_EQ(exits, 0) << "the popup that sells stays";
    EXPECT_EQ(store.getLockedPopup(), locked);

    game.script(test::OutsideService::Billing, test::Outcome::Success);
    expectSuccessDialog();
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(2));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500 + 1200);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t5", "diamonds_t10"));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(store.getCurrentProduct(), nullptr);
    EXPECT_EQ(store.getLockedPopup(), nullptr);
    EXPECT_FALSE(hasPendingTransactions());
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

/// A receipt that never reaches the server ends in the connection error, whose restart takes every screen away, the
/// store that sold the pack with them: the next pack is bought, where every pack's button did nothing until the next
/// launch, and the unfinished one is finished from the store and granted once.
TEST_F(ReceiptJourney, AReceiptLostToARestartLeavesTheStoreBuyingAndIsFinishedOnce)
{
    launch();
    server.fault("BuyDiamonds", Fault::Drop, test::TestServer::kAlways);
    buyPack("500");
    game.waitFor("[=Connection Error]");
    server.clearFaults();
    game.tapText("Restart");
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the start of the reload");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the end of the reload");
    game.settle();
    ASSERT_EQ(serverDiamonds(), kStartingDiamonds) << "the receipt never reached the server";
    ASSERT_TRUE(hasPendingTransactions());

    buyPack("1,200");
    expectSuccessDialog();
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t5"), ElementsAre("diamonds_t10")));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t10"));

    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("iap_alert.btn");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200 + 500);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t10", "diamonds_t5"));
    EXPECT_FALSE(hasPendingTransactions());
}

/// The answer that grants a receipt dies on its way, and the request goes again: the server, which had granted it,
/// says so, and the purchase is thanked for once, with the diamonds that it brought shown, where the wallet showed
/// the diamonds from before it until the player's data next came.
TEST_F(ReceiptJourney, AGrantWhoseAnswerIsCutIsAskedAgainAndShowsWhatItBrought)
{
    launch();
    server.fault("BuyDiamonds", Fault::CutBody);
    buyPack("500");
    expectSuccessDialog();
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(2));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_EQ(game.diamondsShown(), kStartingDiamonds + 500);
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t5"));
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), SizeIs(1));
    EXPECT_FALSE(hasPendingTransactions());
}

/// A server notice in place of the receipt's answer tells the player why: the purchase ends there, unconsumed, as a
/// refused one does, where the store that sold it stayed locked with its close button off, and every purchase screen
/// did nothing until the next launch. It is finished later from the store, and granted once.
TEST_F(ReceiptJourney, AReceiptThatAServerNoticeAnsweredEndsThePurchaseAndIsFinishedLaterOnce)
{
    launch();
    server.order("BuyDiamonds", 2, R"({"title": "Notice", "message": "The store is resting", "button_text": "OK"})");
    buyPack("500");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(game.alert().has_value());
    EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup") << "the notice is said once";
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds);
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), IsEmpty());
    EXPECT_TRUE(hasPendingTransactions());

    game.tap("IAPPlusEarnPopup.header.btn");
    game.waitForNoPopup();
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("iap_alert.btn");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    expectSuccessDialog();
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(2));
    EXPECT_THAT(completedPixels(), ElementsAre("diamonds_t5"));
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
