#include "Controllers/Store/PremiumPurchaseController.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopupSceneData.h"
#include "Network/ActionDataManager.h"
#include "Platform/Services/AppStore.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Editions.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <functional>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class PremiumStoreJourney : public test::Journey {
protected:
    explicit PremiumStoreJourney(int interfaceVersion = 3) : Journey({.interfaceVersion = interfaceVersion}) {}

    static constexpr int kStartingDiamonds = 40;

    /// The store's data with a player pack among the offers, one pack of diamonds and one special.
    static constexpr const char* kStoreWithAPlayerPack = R"({
        "value_pack": [{"type": 1, "title": "STYLIST PACK", "sub_title": "1,000 diamonds",
                        "package_name": "user_package_1"}],
        "diamond_data": [{"type": 1, "title": "200", "sub_title": "DIAMONDS", "package_name": "diamonds_t2"}],
        "specials": [{"type": 1, "title": "SMALL PACK", "sub_title": "300 diamonds", "package_name": "sale_pack_t3_t2"}]
    })";

    void openStore(const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = R"({"diamonds": 40})"});
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
    }

    IAPPlusEarnPopup& store() const
    {
        auto* popup = sceneStack().currentPopupAs<IAPPlusEarnPopup>();
        if (!popup)
            throw std::runtime_error("The store is not on top");
        return *popup;
    }

    int serverDiamonds() const { return server.account()["diamonds"].GetInt(); }

    std::vector<std::string> storePixels(const std::string& step) const
    {
        std::vector<std::string> products;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_item"] == "iap_events" && pixel["action_taken"] == step)
                products.push_back(pixel["product_id"]);
        }
        return products;
    }

    /// Taps the pack whose title shows that many diamonds.
    void tapPack(const std::string& title)
    {
        game.scrollTo("PremiumCurrencyLayout.[=" + title + "]");
        game.tap("PremiumCurrencyLayout.[=" + title + "]");
    }

    /// The receipt of the pack of 500 has gone a second time, `after` what dropped the first: the purchase is granted
    /// and consumed once, and the store buys again.
    void expectTheReceiptSentAgainAndConsumedOnce(const char* after)
    {
        game.waitUntil([] { return !hasPendingTransactions(); }, "the purchase to be consumed");
        game.settle();
        EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(2)) << "the receipt again, " << after;
        EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
        EXPECT_EQ(game.diamondsShown(), kStartingDiamonds + 500);
        EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), SizeIs(1));
        EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr) << "the store buys again";
    }

    /// The store, whose first ask for its data went unanswered, has asked a second time and built its list from the
    /// reply: a pack is bought.
    void expectTheListBuiltFromASecondAsk()
    {
        game.waitUntil([this] { return store().getPremiumPurchaseController() != nullptr; }, "the store's rows");
        EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(2));
        tapPack("500");
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    }

    /// In the open store, a notice on another call drops the check that `tap` asks for: the check ends without a word,
    /// and nothing is bought.
    void dropTheCheckByANoticeOnAnotherCall(const std::function<void()>& tap)
    {
        openStore();
        test::noticeOnAnotherCallDuring(game, server, tap);
        ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
        EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
        EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup");
    }
};

TEST_F(PremiumStoreJourney, APackIsCheckedBoughtValidatedAndConsumedOnce)
{
    openStore();
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(1));
    EXPECT_TRUE(game.showsText("SPECIALS"));
    EXPECT_TRUE(game.showsText("$9.99 USD"));

    tapPack("1,200");
    game.waitForPopup("ConfirmationPopup");
    ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    EXPECT_EQ(server.calls("CanPurchaseIAP")[0]["iap_name"], "diamonds_t10");
    ASSERT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t10")));
    const auto receipts = server.calls("BuyDiamonds");
    ASSERT_THAT(receipts, SizeIs(1));
    EXPECT_EQ(receipts[0]["marketplace"], "google");
    EXPECT_EQ(receipts[0]["sku"], "diamonds_t10");

    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_FALSE(sceneStack().getPopupStack().front().instance) << "the dialog replaces the store";
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200);
    const auto consumed = game.serviceCalls("consumeCompletePurchase");
    ASSERT_THAT(consumed, SizeIs(1));
    EXPECT_THAT(consumed[0], ElementsAre(testing::Not(IsEmpty())));
    EXPECT_THAT(storePixels("iap_clicked"), ElementsAre("diamonds_t10"));
    EXPECT_THAT(storePixels("iap_client_completed"), ElementsAre("diamonds_t10"));
    EXPECT_THAT(game.serviceCalls("adjustTrackRevenue"), SizeIs(1));
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);

    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
    EXPECT_EQ(game.diamondsShown(), kStartingDiamonds + 1200);
    EXPECT_FALSE(hasPendingTransactions());
}

TEST_F(PremiumStoreJourney, AReceiptWhoseReplyTheReturnFromTheBackgroundDropsGoesAgainAndIsConsumedOnce)
{
    openStore();
    tapPack("500");
    game.waitUntil([&] { return !game.serviceCalls("startIAP").empty(); }, "the platform's purchase");
    // The return empties the client's queues, where the reply that grants the receipt waits.
    game.background();
    game.foreground();
    expectTheReceiptSentAgainAndConsumedOnce("after the return's first poll");
    // The grant whose answer was lost is still thanked for: the player paid, and waits on it.
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
}

/// A server notice on another screen's call drops the receipt's callback while the receipt waits in the client's queue
/// behind that call, and no return follows: the receipt goes again, and the purchase ends as it would have, granted,
/// consumed and thanked for once, where the store stayed locked until the next launch.
TEST_F(PremiumStoreJourney, AReceiptThatANoticeOnAnotherCallDroppedGoesAgainAndIsConsumedOnce)
{
    openStore();
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    tapPack("500");
    game.waitUntil([&] { return !game.serviceCalls("startIAP").empty(); }, "the platform's purchase");
    test::noticeOnAnotherCallDuring(game, server, [&] {
        game.script(test::OutsideService::Billing, test::Outcome::Success);
        game.waitUntil([] { return ActionDataManager::singleton()->isActionRunning("BuyDiamonds"); }, "the receipt");
        EXPECT_THAT(server.calls("BuyDiamonds"), IsEmpty()) << "the receipt waits behind the other screen's call";
    });
    expectTheReceiptSentAgainAndConsumedOnce("after the notice");
    EXPECT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_EQ(sceneStack().getPopupCount(), 1) << "thanked for once";

    // The buttons are back: the next pack is checked and bought.
    tapPack("2,500");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(2));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500 + 2500);
}

/// The back key closes the store whatever it waits for. The pack whose check was out goes with the list, and nothing
/// that keeps the list's controller calls into it afterwards; a purchase already out ends as it would have.
TEST_F(PremiumStoreJourney, ClosingTheStoreWhileAPackIsCheckedOrBoughtLeavesNothingOfItBehind)
{
    openStore();
    game.holdReply("CanPurchaseIAP");
    tapPack("500");
    server.awaitCalls("CanPurchaseIAP");
    const engine::Ref<PremiumPurchaseController> rows = store().getPremiumPurchaseController();
    ASSERT_NE(rows->getBuyDiamondsNode(), nullptr);
    game.back();
    game.waitForNoPopup();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(rows->getBuyDiamondsNode(), nullptr) << "the row has gone with the store";
    rows->onApplicationWillEnterForeground();
    game.background();
    game.foreground();
    game.settle();
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1)) << "a row that has gone asks nothing again";
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());

    // Closed while the platform's purchase is out, the store still has it granted, once, and thanked for.
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    tapPack("500");
    game.waitUntil([&] { return !game.serviceCalls("startIAP").empty(); }, "the platform's purchase");
    game.back();
    game.waitForNoPopup();
    game.script(test::OutsideService::Billing, test::Outcome::Success);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(1));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
}

/// Closed by the back key while a check that `tap` asks for is out, the store slides out, and the reply that comes
/// meanwhile starts no purchase: the platform's purchase came up over the screen that the player had gone back to.
void expectNoPurchaseFromACheckLandingAsTheStoreSlidesOut(test::GameDriver& game, test::TestServer& server,
                                                          const std::function<void()>& tap)
{
    game.holdReply("CanPurchaseIAP");
    tap();
    server.awaitCalls("CanPurchaseIAP");
    ASSERT_TRUE(test::answerAsThePopupSlidesOut(game, [&game] { game.back(); }));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(PremiumStoreJourney, AStoreClosedWhileAPackIsCheckedStartsNoPurchaseWhenTheReplyComesAsItSlidesOut)
{
    openStore();
    expectNoPurchaseFromACheckLandingAsTheStoreSlidesOut(game, server, [&] { tapPack("500"); });
}

TEST_F(PremiumStoreJourney, AStoreClosedWhileAnOfferIsCheckedStartsNoPurchaseWhenTheReplyComesAsItSlidesOut)
{
    server.reply("GetPremiumStoreData", kStoreWithAPlayerPack);
    openStore();
    expectNoPurchaseFromACheckLandingAsTheStoreSlidesOut(game, server, [&] { game.tapText("$7.99 USD"); });
}

/// A server that answers the store's data with notices is not asked again and again, an alert each time: the store
/// waits, and asks again when the game returns from the background.
TEST_F(PremiumStoreJourney, AStoreDataThatAServerNoticeAnsweredIsAskedForAgainOnTheReturnAndTheListIsBuilt)
{
    game.launch({.account = R"({"diamonds": 40})"});
    server.order("GetPremiumStoreData", 2, R"({"title": "Notice", "message": "The store is restocking",
        "button_text": "OK"})",
                 2);
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(game.alert().has_value()) << "the store asked again into the notice";
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(1));
    EXPECT_EQ(store().getPremiumPurchaseController(), nullptr);

    server.clearFaults();
    game.background();
    game.foreground();
    expectTheListBuiltFromASecondAsk();
}

/// A server notice on another call drops the store's data, and no return follows: the data is asked for again as after
/// a failure, and the list is built, where the store stayed empty for good.
TEST_F(PremiumStoreJourney, AStoreDataThatANoticeOnAnotherCallDroppedIsAskedForAgainAndTheListIsBuilt)
{
    game.launch({.account = R"({"diamonds": 40})"});
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("HudTopLayout.btn"); });
    expectTheListBuiltFromASecondAsk();
}

TEST_F(PremiumStoreJourney, AvailableFalseBuysNothingAndUnlocksTheList)
{
    openStore();
    server.reply("CanPurchaseIAP", R"({"available": false})");
    tapPack("500");
    game.settle();
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup");

    // The list takes taps again: the next pack is checked.
    tapPack("2,500");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t20")));
}

/// A server notice on another call drops the check of a pack of diamonds, or of an offer, and no return follows whose
/// hook would ask again: the check ends as a failed one without a word, and the store takes taps again, where its list
/// stayed locked for good.
TEST_F(PremiumStoreJourney, APacksCheckThatANoticeOnAnotherCallDroppedUnlocksTheStore)
{
    ASSERT_NO_FATAL_FAILURE(dropTheCheckByANoticeOnAnotherCall([&] { tapPack("500"); }));
    tapPack("2,500");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t20")));
}

TEST_F(PremiumStoreJourney, AnOffersCheckThatANoticeOnAnotherCallDroppedUnlocksTheStore)
{
    server.reply("GetPremiumStoreData", kStoreWithAPlayerPack);
    ASSERT_NO_FATAL_FAILURE(dropTheCheckByANoticeOnAnotherCall([&] { game.tapText("$7.99 USD"); }));
    game.tapText("$7.99 USD");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(2));
}

TEST_F(PremiumStoreJourney, ACancelledPurchaseUnlocksTheStore)
{
    openStore();
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    tapPack("500");
    game.settle();
    ASSERT_THAT(game.serviceCalls("startIAP"), SizeIs(1));
    EXPECT_FALSE(store().getIAPScrollView()->getCells().empty());
    EXPECT_NE(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);

    game.script(test::OutsideService::Billing, test::Outcome::Cancel);
    game.settle();
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
    EXPECT_THAT(server.calls("BuyDiamonds"), IsEmpty());
    game.tap("IAPPlusEarnPopup.header.btn");
    game.waitForNoPopup();
}

TEST_F(PremiumStoreJourney, ARefusedReceiptIsFinishedLaterFromTheStoreAndGrantedOnce)
{
    openStore();
    server.reply("BuyDiamonds", R"({"ResponseMetadata": {"status": 1, "title": "NOT NOW", "message": "Try later."}})");
    tapPack("500");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Try later."));
    EXPECT_THAT(storePixels("iap_client_failed"), ElementsAre("diamonds_t5"));
    EXPECT_THAT(game.serviceCalls("consumeCompletePurchase"), IsEmpty());
    EXPECT_TRUE(hasPendingTransactions());
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_TRUE(game.isShown("HudTopLayout.currency.icn_alert"));
    game.tap("IAPPlusEarnPopup.header.btn");
    game.waitForNoPopup();

    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("iap_alert.btn");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 500);
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(2));
    EXPECT_FALSE(hasPendingTransactions());
}

TEST_F(PremiumStoreJourney, AGiftIsClaimedOnceAndItsThanksStandInPlaceOfTheStoreThatNoLongerOffersIt)
{
    openStore();
    game.tapText("COLLECT");
    game.waitForPopup("ConfirmationPopup");
    ASSERT_THAT(server.calls("ClaimGift"), SizeIs(1));
    EXPECT_EQ(server.calls("ClaimGift")[0]["product_id"], "gift_welcome");
    EXPECT_TRUE(game.showsText("GIFT COLLECTED"));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 25);
    EXPECT_FALSE(sceneStack().getPopupByName("IAPPlusEarnPopup")) << "the thanks replace the store";
    const std::size_t inboxes = server.calls("GetUserInbox").size();
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_FALSE(sceneStack().getPopupByName("ConfirmationPopup"));
    EXPECT_THAT(server.calls("GetUserInbox"), SizeIs(inboxes + 1)) << "the inbox is asked for again";
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(2)) << "the store comes back as it opens, anew";
    EXPECT_FALSE(game.showsText("FREE GIFT")) << "a gift that is collected is no longer offered";

    // A list from before the claim still offers the gift: the store takes taps, and a second claim is refused in a
    // dialog over it.
    game.back();
    server.reply("GetPremiumStoreData", R"({"value_pack": [{"type": 16, "title": "FREE GIFT",
        "sub_title": "25 diamonds from the team, once", "desc_txt_2": "COLLECT", "package_name": "gift_welcome"}]})");
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tapText("COLLECT");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("You have collected this gift."));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 25);
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_THAT(server.calls("ClaimGift"), SizeIs(2));
}

TEST_F(PremiumStoreJourney, AGiftClaimThatAServerNoticeAnsweredGivesTheStoreBackToClaimAgain)
{
    openStore();
    server.order("ClaimGift", 2, R"({"title": "Notice", "message": "Gifts are resting", "button_text": "OK"})");
    game.tapText("COLLECT");
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup") << "the notice is said once";
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds);
    // The store's rows take taps again, and the gift is claimed once.
    game.tapText("COLLECT");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("GIFT COLLECTED"));
    EXPECT_THAT(server.calls("ClaimGift"), SizeIs(2));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 25);
}

TEST_F(PremiumStoreJourney, AnOffersPlayerPackCheckNamesAndBuysItsOwnProductAndIsSentAgainAfterTheBackground)
{
    // The player pack of the offers sells another product than the one of the specials.
    server.reply("GetPremiumStoreData", kStoreWithAPlayerPack);
    openStore();
    game.holdReply("CanPurchaseIAP");
    game.tapText("$7.99 USD");
    server.awaitCalls("CanPurchaseIAP");
    // The check that the background cut short is asked again, for the same row.
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));

    const auto checks = server.calls("CanPurchaseIAP");
    ASSERT_THAT(checks, SizeIs(2));
    for (const auto& check : checks) {
        EXPECT_EQ(check["iap_name"], "user_package_1");
        EXPECT_EQ(check["type"], "promo");
    }
    EXPECT_THAT(storePixels("promo_clicked"), ElementsAre("user_package_1"));
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("user_package_1")));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1000);
}

/// The same check, cut short by a trip to the background from which the player comes back without a network: the
/// store hears of the return only once the network is back, and asks again then.
TEST_F(PremiumStoreJourney, ACheckThatAnOfflineReturnCutShortIsSentAgainOnceTheNetworkIsBack)
{
    openStore();
    game.holdReply("CanPurchaseIAP");
    tapPack("1,200");
    server.awaitCalls("CanPurchaseIAP");
    game.goOffline();
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitFor("[=Internet Unavailable]");
    game.advance(1);
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));

    game.goOnline();
    game.advance(60);
    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
    ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(2)) << "the store's list would stay locked for good";
    EXPECT_EQ(server.calls("CanPurchaseIAP")[1]["iap_name"], "diamonds_t10");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_EQ(serverDiamonds(), kStartingDiamonds + 1200);
}

TEST_F(PremiumStoreJourney, RowsThatNameNoProductAreLeftOutAndAPackOfAnotherKindChecksWhatItBuys)
{
    server.reply("GetPremiumStoreData", R"({
        "value_pack": [{"type": 1, "title": "NAMELESS OFFER", "sub_title": "no product", "package_name": ""},
                       {"type": 0, "title": "VALUE PACK", "sub_title": "1,200 diamonds",
                        "package_name": "diamonds_t10"}],
        "diamond_data": [{"type": 1, "title": "200", "sub_title": "DIAMONDS", "package_name": "diamonds_t2"},
                         {"type": 1, "title": "DOUBLE TICKETS", "sub_title": "FOR A WEEK", "desc_txt_2": "BOOST",
                          "package_name": "", "sale_package_name": "tickets_buff_2"}],
        "specials": [{"type": 2, "title": "NAMELESS SPECIAL", "sub_title": "no product"},
                     {"type": 1, "title": "STYLIST PACK", "sub_title": "1,000 diamonds",
                      "package_name": "user_package_1"}]
    })");
    openStore();
    game.scrollTo("[=STYLIST PACK]");
    EXPECT_FALSE(game.showsText("NAMELESS OFFER"));
    EXPECT_FALSE(game.showsText("NAMELESS SPECIAL"));
    EXPECT_TRUE(game.showsText("VALUE PACK"));
    EXPECT_TRUE(game.showsText("STYLIST PACK"));

    // A pack row whose sale product is a boost shows the row's own texts and checks the product that it buys.
    game.scrollTo("PremiumCurrencyLayout.[=DOUBLE TICKETS]");
    EXPECT_TRUE(game.showsText("BOOST"));
    tapPack("DOUBLE TICKETS");
    game.waitForPopup("ConfirmationPopup");
    ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    EXPECT_EQ(server.calls("CanPurchaseIAP")[0]["iap_name"], "tickets_buff_2");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("tickets_buff_2")));
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");

    // Nor is the platform ever asked to buy a product without an id, such as the offer wall's row.
    StoreProduct offerWall;
    offerWall.kind = CurrencyTypes::OfferWall;
    StoreCheckout::getInstance()->startTransaction(&offerWall, {}, &store());
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
    EXPECT_THAT(game.serviceCalls("startIAP"), SizeIs(1));
    EXPECT_FALSE(store().getIAPScrollView()->getCells().empty());
    tapPack("200");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("tickets_buff_2"), ElementsAre("diamonds_t2")))
        << "the store is not locked";
}

class PremiumStoreTabs : public PremiumStoreJourney, public testing::WithParamInterface<test::Edition> {
protected:
    PremiumStoreTabs() : PremiumStoreJourney(GetParam().interfaceVersion) {}

    void photograph(const std::string& name)
    {
        game.screenshot(name + (GetParam().interfaceVersion == 3 ? "" : "-classic"));
    }
};

TEST_P(PremiumStoreTabs, JumpToTheirSectionsAndFollowTheList)
{
    openStore({.profile = GetParam().device});
    photograph("IAPPlusEarnPopup");
    PremiumPurchaseController& rows = *store().getPremiumPurchaseController();
    EXPECT_LT(rows.getPromoCell(), rows.getDiamondsStart());
    EXPECT_LT(rows.getDiamondsStart(), rows.getSpecialsStart());
    EXPECT_LT(rows.getSpecialsStart(), rows.getPurchaseEnd());

    game.tap("IAPPlusEarnPopup.btn_2");
    game.settle();
    EXPECT_EQ(store().getCurrentTab(), 1);
    photograph("IAPPlusEarnPopup-specials");
    game.tap("IAPPlusEarnPopup.btn_3");
    game.settle();
    EXPECT_EQ(store().getCurrentTab(), 2);
    photograph("IAPPlusEarnPopup-earn");
    game.tap("IAPPlusEarnPopup.btn_1");
    game.settle();
    EXPECT_EQ(store().getCurrentTab(), 0);
    EXPECT_TRUE(game.isShown("PremiumCurrencyLayout.[=200]"));
}

INSTANTIATE_TEST_SUITE_P(Editions, PremiumStoreTabs, test::everyEdition(), test::editionName);

TEST_F(PremiumStoreJourney, OpenedOnItsDiamondsTheStoreMarksThatTabAlone)
{
    game.launch();
    // As the main menu's entry opens it.
    auto data = engine::make<IAPPlusEarnPopupSceneData>();
    data->setSelectedTab(IAPPlusEarnPopupSceneData::TabDiamonds);
    sceneStack().pushPopup("IAPPlusEarnPopup", "generic", data);
    game.waitForPopup("IAPPlusEarnPopup");
    game.waitUntil([this] { return store().getPremiumPurchaseController() != nullptr; }, "the store's rows");
    game.settle();

    EXPECT_EQ(store().getCurrentTab(), 0);
    EXPECT_TRUE(game.isShown("IAPPlusEarnPopup.active_1"));
    EXPECT_FALSE(game.isShown("IAPPlusEarnPopup.active_2"));
    EXPECT_FALSE(game.isShown("IAPPlusEarnPopup.active_3"));
    // One bar of tabs, built once.
    int markers = 0;
    for (engine::Node* child : game.find("IAPPlusEarnPopup.active_1")->getParent()->getChildren())
        markers += child->getName().rfind("active_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(markers, 3);
}

TEST_F(PremiumStoreJourney, APackSoldOncePerPlayerIsNoLongerOfferedWhenTheStoreComesBack)
{
    openStore();
    game.scrollTo("[=STARTER PACK]");
    ASSERT_TRUE(game.showsText("STYLIST PACK"));
    game.tap("[=STYLIST PACK]");
    game.waitForPopup("ConfirmationPopup");
    ASSERT_THAT(server.calls("BuyDiamonds"), SizeIs(1));
    EXPECT_EQ(server.calls("BuyDiamonds")[0]["sku"], "user_package_1");

    game.tapText("OK");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(2));
    game.scrollTo("[=STARTER PACK]");
    EXPECT_TRUE(game.showsText("STARTER PACK"));
    EXPECT_FALSE(game.showsText("STYLIST PACK")) << "neither among the offers nor among the specials";
    game.tap("IAPPlusEarnPopup.btn_2");
    game.settle();
    EXPECT_FALSE(game.showsText("STYLIST PACK"));
}

} // namespace
} // namespace velloquin
