/*
 * Drives purchases from a garment's page, its reset button and the bundle popup against a test
 * server, and checks what the player is left with. Each test sets the account's balance, opens a
 * page and buys; the server's reply then leads to ownership, a shortfall popup or a refusal. The
 * static flag BuyGarment::bBuying marks a purchase under way, and much of the checking is that it
 * falls again however the purchase ends. Tests about timing hold the reply, change what is on
 * screen and then release it, so the order of those calls is the point of the test.
 */
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/Shop/Details/ModalItemInfoLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Details/DetailsJourney.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableButton.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

using test::kGarmentPage;
using testing::HasSubstr;
using testing::SizeIs;

// Its init fails, so a popup name that this class stands in for cannot be opened.
class RefusingPopup : public PopupScene {
public:
    bool init() override { return false; }
};

class PurchaseJourney : public test::DetailsJourney {
protected:
    void buy()
    {
        game.tap("btn_buy");
        game.settle();
    }

    // Waits until the named popup is the current one before reading its data, since currentPopup
    // may still be the page beneath. The Ref keeps the data alive after the popup has closed, so a
    // test can call its handlers late or look at them afterwards.
    template <class Data>
    engine::Ref<Data> dataOf(const std::string& popup)
    {
        game.waitUntil([&] { return sceneStack().isCurrentPopup(popup); }, popup);
        game.settle();
        return sceneStack().currentPopup->sceneDataAs<Data>();
    }

    // Marks the first offer as already seen, so that a shortfall leads straight to the conversion
    // popup. For user 7 and cash the key is "first_iap_cash_7". The id comes from the cached user,
    // so the tests call this after launch.
    static void noteFirstOfferSeen(const std::string& currency)
    {
        setPrefsBool("first_iap_" + currency + "_" + HudTopLayout::getCachedUserIDAsString(), true);
    }

    /// The banner that tells of the closet's new value lies over the header.
    void closeAfterBanners()
    {
        game.waitUntil([] { return !NotificationManager::getInstance()->isShowing(); }, "the banners to go");
        game.tap("btn_close");
        game.waitForNoPopup();
    }

    // Leaves a purchase under way. Unlike buy, it steps a few frames instead of settling, because
    // the reply stays held until the test calls releaseReplies.
    void holdPurchase()
    {
        game.holdReply("BuyGarment");
        game.tap("btn_buy");
        game.step(5);
        ASSERT_TRUE(BuyGarment::bBuying);
    }

    /// From the page of a piece that is sold with the other half of its set, both for cash.
    void openBundle()
    {
        // Asks for a piece of a set first, then for the product whose set_item is that piece, so
        // the two are halves of one set. Both must cost cash, or the shortfall would not be the
        // cash one that the callers prepare for.
        const auto piece =
            server.product(R"({"is_in_set": true, "owned": false, "currency": "cash", "prize": "none"})");
        server.product(fmt::format(R"({{"set_item": {}, "currency": "cash", "prize": "none"}})", piece.id));
        openGarment(piece.id);
        buy();
        game.waitForPopup("BundlePopup");
    }

    /// For a player short of cash and of diamonds, up to the bundle's purchase, whose reply the server holds.
    void buyTheBundleWithItsReplyHeld()
    {
        game.launch({.account = R"({"cash": 1, "diamonds": 0})"});
        noteFirstOfferSeen("cash");
        openBundle();
        game.holdReply("BuyGarment");
        game.tap("BundlePopup.btn_action_2");
        // The request must have reached the server before a caller closes anything; otherwise the
        // test would cover a purchase not yet sent instead of one awaiting its reply.
        server.awaitCalls("BuyGarment");
    }

    /// As a link does: every popup closes, the last one sliding out, and the held reply comes meanwhile.
    void closeEveryPopupAsTheReplyComes()
    {
        sceneStack().popAllPopup(false, true);
        game.releaseReplies();
        game.settle();
    }

    /// What a closed popup's shortfall was about to open, whose buttons would have called into it, stays unopened.
    void expectNothingOpenedAndThePurchaseOver()
    {
        EXPECT_EQ(sceneStack().getPopupByName("ConversionPopup"), nullptr);
        EXPECT_FALSE(sceneStack().currentPopup);
        EXPECT_FALSE(BuyGarment::bBuying);
    }

    // The state to which every failed or abandoned purchase must return: the garment's page on
    // top, no purchase running and the button enabled. A cleared flag with a disabled button would
    // still leave the player unable to buy.
    void expectBuyingOffered()
    {
        game.waitForPopup(kGarmentPage);
        EXPECT_FALSE(BuyGarment::bBuying);
        EXPECT_TRUE(isEnabled("btn_buy"));
    }
};

TEST_F(PurchaseJourney, FromATileADoubleTapBuysOnceAndTheTileGetsItsTick)
{
    game.launch();
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
    // Held by a Ref because the tile is read here while pages open and close over its scene.
    const engine::Ref<GarmentIconLayout> tile = game.find<GarmentIconLayout>("GarmentIconLayout");
    const std::int32_t id = tile->garmentId;
    ASSERT_FALSE(playerOwnsGarment(id));
    // Taken before the purchase, so the later check compares the balance with exactly one price
    // deducted; a second purchase from the double tap would show here as well as in the call
    // count.
    const std::int32_t before = cash();

    game.tap("GarmentIconLayout.btn");
    game.waitForPopup(kGarmentPage);
    game.doubleTap("btn_buy");
    game.settle();

    ASSERT_THAT(server.calls("BuyGarment"), SizeIs(1));
    const auto call = server.calls("BuyGarment")[0];
    EXPECT_EQ(call["premium"], "false");
    // A plain purchase leaves these optional parameters out altogether instead of sending them
    // empty.
    EXPECT_FALSE(call.has("reset_unworn") || call.has("eventid"));
    EXPECT_EQ(cash(), before - listPrice(id).amount);
    EXPECT_EQ(game.text("btn_buy"), "OWNED");
    EXPECT_FALSE(isEnabled("btn_buy"));

    closeAfterBanners();
    EXPECT_TRUE(game.isShown("GarmentIconLayout.txt_alert_owned"));
}

// The opener's callback is an addition to the page's own handling of a purchase, not a
// replacement: it must run once, and the page must still close normally.
TEST_F(PurchaseJourney, AnOpenersCallbackRunsAndThePageStillCloses)
{
    game.launch();
    int calls = 0;
    const auto data = garmentData(dressForSale().id);
    data->buyCallback = [&calls] { ++calls; };
    openGarment(data);
    buy();
    EXPECT_EQ(calls, 1);
    closeAfterBanners();
}

TEST_F(PurchaseJourney, AWornGarmentIsResetAfterAsking)
{
    const auto dress = dressForSale();
    // The dress is both owned and already worn, which is the state in which the reset button has
    // something to do.
    game.launch({.account = fmt::format(R"({{"garments": [{0}], "worn_garments": [{0}]}})", dress.id)});
    openGarment(dress.id);
    game.tap("ModalItemInfoLayout.btn_reset");
    game.waitForPopup("ConfirmationPopup");
    game.screenshot("garment_page_reset");
    game.tapText("Cancel");
    game.waitForPopup(kGarmentPage);
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(0));

    // This reply serves the first reset call. The second attempt in the loop gets the server's
    // ordinary answer and succeeds, which proves that a shortfall leaves the reset button usable.
    server.reply("BuyGarment", R"({"not_enough": "1", "currency": "cash", "missing": "5", "cost": "5"})");
    for (int attempt = 0; attempt < 2; ++attempt) {
        game.waitForPopup(kGarmentPage);
        game.tap("ModalItemInfoLayout.btn_reset");
        game.waitForPopup("ConfirmationPopup");
        game.tapText("OK");
        if (attempt == 0) {
            // The shortfall brings the first offer of cash, over the page.
            game.waitForPopup("FirstIAPPopup");
            game.tap("FirstIAPPopup.header.btn");
        }
    }
    game.waitUntil([&] { return game.showsText("Unworn again: " + dress.name); }, "the banner");
    // Index 1 is the successful attempt; the cancelled dialog sent nothing, so index 0 is the one
    // that met the shortfall.
    EXPECT_EQ(server.calls("BuyGarment").at(1)["premium"], "false");
    EXPECT_TRUE(game.isShown("ModalItemInfoLayout.alert_bonus"));
    // Once the garment is unworn again there is nothing left to reset, so the button goes dead.
    EXPECT_FALSE(isEnabled("ModalItemInfoLayout.btn_reset"));
}

TEST_F(PurchaseJourney, ShortOfCashGivesTheFirstOfferThenTheConversion)
{
    game.launch({.account = R"({"cash": 10})"});
    const auto dress = dressForSale();
    openGarment(dress.id);
    buy();
    EXPECT_TRUE(dataOf<FirstIAPPopupSceneData>("FirstIAPPopup")->isCash);
    noteFirstOfferSeen("cash");
    sceneStack().popPopup();
    expectBuyingOffered();

    buy();
    // Closing through the handler, with no button tapped, must free the page just as popping the
    // first offer did.
    dataOf<ConversionSceneData>("ConversionPopup")->closeHandler(nullptr);
    expectBuyingOffered();

    buy();
    const auto conversion = dataOf<ConversionSceneData>("ConversionPopup");
    // The popup asks for the missing part and not the whole price: with 10 in hand, a dress at 500
    // gives "490".
    EXPECT_EQ(conversion->currencyAmount, std::to_string(dress.price - 10));
    conversion->buyHandler(nullptr);
    // The second call imitates a double tap on the popup's button and must send nothing. The count
    // below is therefore four: three tries with cash and one conversion.
    conversion->buyHandler(nullptr);
    game.waitForPopup(kGarmentPage);
    ASSERT_THAT(server.calls("BuyGarment"), SizeIs(4));
    EXPECT_EQ(server.calls("BuyGarment").back()["premium"], "true");
    EXPECT_EQ(game.text("btn_buy"), "OWNED");

    closeAfterBanners();
    // The data outlives the page through the Ref, but its handler must have been emptied, since it
    // would call into a panel that no longer exists.
    EXPECT_TRUE(conversion->buyHandler.empty()) << "the panel is gone";
}

TEST_F(PurchaseJourney, ASuccessThatBoughtNothingIsTakenForAShortfall)
{
    game.launch({.account = R"({"cash": 10})"});
    noteFirstOfferSeen("cash");
    const auto dress = dressForSale();
    openGarment(dress.id);
    // The reply reports no error, yet carries not_enough, so it must be read as a shortfall. Its
    // numbers are plain JSON numbers here, while the reset test sends them as strings; both forms
    // have to work.
    server.reply("BuyGarment", R"({"not_enough": "true", "currency": "cash", "missing": 5, "cost": 1,
                                   "cost_currency": "diamonds", "action": "convert_diamonds"})");
    buy();
    const auto conversion = dataOf<ConversionSceneData>("ConversionPopup");
    // The amount is the reply's own "missing", not the price less the 10 in hand.
    EXPECT_EQ(conversion->currencyAmount, "5");
    EXPECT_FALSE(playerOwnsGarment(dress.id));
    conversion->closeHandler(nullptr);
    expectBuyingOffered();
}

TEST_F(PurchaseJourney, ShortOfDiamondsOffersThemAndFreesTheButton)
{
    game.launch({.account = R"({"diamonds": 0})"});
    noteFirstOfferSeen("diamonds");
    const auto garment = server.product(R"({"currency": "diamonds", "prize": "none", "owned": false})");
    openGarment(garment.id);
    game.screenshot("garment_page_past_season");
    buy();
    const auto offer = dataOf<ConversionSceneData>("ConversionOutOfDiamondsPopup");
    // A garment priced in diamonds is sent as premium on the first try, without a conversion step
    // before it.
    EXPECT_EQ(server.calls("BuyGarment").at(0)["premium"], "true");
    // With no diamonds at all, the shortfall is the full price.
    EXPECT_EQ(offer->diamondAmount, std::to_string(garment.price));
    offer->closeHandler(nullptr);
    expectBuyingOffered();
}

TEST_F(PurchaseJourney, DuringABoostASetIsOfferedAtBothLowerPrices)
{
    server.setGameData(R"({"fh_boost_discount_percentage": 25})");
    // The boost ends an hour after the server's present time, so it is still running throughout
    // the test.
    game.launch({.account = fmt::format(R"({{"fh_boost_expires": {}}})", server.now() + 3600)});
    const auto piece = server.product(R"({"is_in_set": true, "owned": false})");
    const auto other = server.product(fmt::format(R"({{"set_item": {}}})", piece.id));
    openGarment(piece.id);
    game.screenshot("garment_page_boost");
    // A discount of 25 leaves three quarters of the price, in whole numbers rounded down: 250
    // becomes 750 / 4 = 187. The multiplication comes first, as dividing first would lose more.
    EXPECT_THAT(game.text("ModalItemInfoLayout.txt_info"), HasSubstr(std::to_string(piece.price * 3 / 4)));
    buy();

    const auto bundle = dataOf<BundlePopupData>("BundlePopup");
    EXPECT_THAT(bundle->garmentIds, testing::ElementsAre(piece.id, other.id));
    EXPECT_THAT(bundle->prices, testing::ElementsAre(piece.price * 3 / 4, other.price * 3 / 4));
    // Opening the bundle is only an offer; no purchase may be sent until the player picks one.
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(0));
}

TEST_F(PurchaseJourney, NoRefusalLeavesBuyingLocked)
{
    // A shortfall popup that refuses to open must not leave the purchase running.
    test::FrameworkRig::standIn<RefusingPopup>({"ConversionPopup"});
    game.launch({.account = R"({"cash": 0})"});
    noteFirstOfferSeen("cash");
    const auto dress = dressForSale();
    openGarment(dress.id);
    buy();
    expectBuyingOffered();

    // The fault stays until clearFaults, so a repeated request would meet it too and the failure
    // dialog is certain to come.
    server.fault("BuyGarment", test::TestServer::Fault::HttpError, test::TestServer::kAlways);
    game.tap("btn_buy");
    game.waitUntil([&] { return game.showsText("Purchase failed"); }, "the failure dialog", 120);
    game.tapText("OK");
    expectBuyingOffered();
    server.clearFaults();

    // Only the server's account gains the dress. The page still offers it, so the tap does send a
    // purchase, and it is the server that refuses.
    server.setAccount(fmt::format(R"({{"garments": [{}]}})", dress.id));
    buy();
    EXPECT_TRUE(game.showsText("has not been worn"));
    game.tapText("OK");
    expectBuyingOffered();
}

TEST_F(PurchaseJourney, APurchaseInFlightHoldsThePageButNotTheGameOnceThePageIsGone)
{
    game.launch();
    openGarment(dressForSale().id);
    holdPurchase();
    // Each way of closing the page is tried in turn while the reply is held: its close button, the
    // footer's button and the system's back. None may remove the page.
    game.tap("btn_close");
    game.tap("footer.btn_action_2");
    game.back();
    game.step(30);
    EXPECT_EQ(game.popupName(), kGarmentPage);

    // Going on to the look does replace the page, and the purchase flag must fall at that moment,
    // before the reply has come.
    game.tap("ProfileModuleLayout.btn");
    game.step(30);
    EXPECT_EQ(game.popupName(), test::kLookPage);
    EXPECT_FALSE(BuyGarment::bBuying);
    // The late reply now lands with no garment page to receive it, and must do no harm.
    game.releaseReplies();
    game.settle();
}

TEST_F(PurchaseJourney, AfterTheBackgroundTheClosetTellsHowThePurchaseEnded)
{
    game.launch();
    const auto dress = dressForSale();
    openGarment(dress.id);
    holdPurchase();
    game.background();
    game.foreground();
    game.step(5);
    // The label is still that of a purchase under way: returning to the foreground alone does not
    // settle the outcome.
    EXPECT_EQ(game.text("btn_buy"), "WEARING");
    game.releaseReplies();
    game.waitUntil([] { return !BuyGarment::bBuying; }, "the end of the purchase");
    EXPECT_EQ(game.text("btn_buy"), "OWNED");
    // One call in all: the purchase is looked up in the closet, not sent a second time.
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(1));
}

/// The purchase waits in the client's queue behind another screen's call that meets a server notice, and goes with it:
/// no return from the background follows, and the page, with every purchase of the game behind it, waited for good.
/// As after the return, the closet tells how the purchase ended.
TEST_F(PurchaseJourney, APurchaseThatANoticeOnAnotherCallDroppedEndsByTheCloset)
{
    game.launch();
    const auto dress = dressForSale();
    openGarment(dress.id);
    auto* panel = game.find<ModalItemInfoLayout>("ModalItemInfoLayout");
    ASSERT_NE(panel, nullptr);
    // The other call must be queued first, so that the purchase started on the next line waits
    // behind it and is dropped along with it.
    test::callIntoANotice(server);
    panel->activateBuy();
    ASSERT_TRUE(BuyGarment::bBuying);
    game.answerAlert("OK");
    game.waitUntil([] { return !BuyGarment::bBuying; }, "the end of the purchase");
    game.settle();

    // Whether the dropped request reached the server or not, the page shows what the closet holds.
    const bool bought = !server.calls("BuyGarment").empty();
    EXPECT_EQ(game.text("btn_buy"), bought ? "OWNED" : "BUY");
    // None or one is accepted, depending on whether the request got out before the notice; two
    // would mean that the purchase was repeated.
    EXPECT_THAT(server.calls("BuyGarment"), testing::SizeIs(testing::Le(1u)));
}

TEST_F(PurchaseJourney, AShortfallClosedEitherWayLeavesThePageAbleToBuy)
{
    // Cash is short but diamonds are plentiful, so the conversion at the end of the test can go
    // through.
    game.launch({.account = R"({"cash": 10, "diamonds": 50000})"});
    noteFirstOfferSeen("cash");
    const auto dress = dressForSale();
    openGarment(dress.id);

    buy();
    game.waitForPopup("ConversionPopup");
    game.screenshot("ConversionPopup-garment-page");
    game.tap("ConversionPopup.btn_close");
    {
        // The same check runs after two ways of closing; the trace names the one that failed.
        SCOPED_TRACE("closed by its button");
        expectBuyingOffered();
    }

    buy();
    game.waitForPopup("ConversionPopup");
    sceneStack().popPopup();
    {
        SCOPED_TRACE("closed by popping");
        expectBuyingOffered();
    }

    buy();
    game.waitForPopup("ConversionPopup");
    // The third shortfall is accepted instead of closed, which shows that the two abandoned ones
    // left nothing behind to block a real purchase.
    game.tap("ConversionPopup.btn_action_2");
    game.waitForPopup(kGarmentPage);
    game.settle();
    EXPECT_EQ(server.calls("BuyGarment").back()["premium"], "true");
    EXPECT_TRUE(playerOwnsGarment(dress.id));
    EXPECT_FALSE(BuyGarment::bBuying);
}

TEST_F(PurchaseJourney, ABundleLeftForAGarmentPageAsItsShortfallLandsOpensNothingOverThePage)
{
    buyTheBundleWithItsReplyHeld();
    // The finger is on a garment of the bundle as the shortfall comes; it lifts after the reply, before the frame in
    // which the bundle would open its conversion popup. The garment's page replaces the bundle.
    const engine::Vec2 tile = test::widgets::visibleArea(*game.find("BundlePopup.GarmentIconLayout.btn")).center();
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, tile);
    game.releaseReplies();
    // Stops as soon as the flag falls. Settling here would let the conversion popup open first,
    // and the lifted finger would no longer meet the bundle.
    game.waitUntil([] { return !BuyGarment::bBuying; }, "the shortfall");
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, tile);
    game.settle();

    // The bundle has gone, and with it what it was about to open, whose buttons would have called into it.
    EXPECT_EQ(sceneStack().getPopupByName("ConversionPopup"), nullptr);
    ASSERT_TRUE(sceneStack().isCurrentPopup(kGarmentPage));
    EXPECT_EQ(sceneStack().getPopupByName("BundlePopup"), nullptr);

    // The page's way back builds the bundle again, which sells as before.
    game.tap("ModalItemPopupScene.header.btn_back");
    game.waitForPopup("BundlePopup");
    EXPECT_FALSE(BuyGarment::bBuying);
    game.tap("BundlePopup.btn_action_2");
    test::waitForPopupUnphotographed(game, "ConversionPopup");
    game.tap("ConversionPopup.btn_close");
    game.waitForPopup("BundlePopup");
    // The bundle was rebuilt from its data, so its button must be live again after a shortfall, as
    // on the first visit.
    EXPECT_TRUE(game.find<PlacableButton>("BundlePopup.btn_action_2")->isEnabled());
}

TEST_F(PurchaseJourney, ABundleClosedWithEveryPopupWhileItBuysOpensNothingWhenItsShortfallLands)
{
    // The bundle is the popup that started this purchase; the next test does the same with the
    // garment's page.
    buyTheBundleWithItsReplyHeld();
    closeEveryPopupAsTheReplyComes();
    expectNothingOpenedAndThePurchaseOver();
}

TEST_F(PurchaseJourney, APageClosedWithEveryPopupWhileItBuysOpensNothingWhenItsShortfallLands)
{
    game.launch({.account = R"({"cash": 1, "diamonds": 50000})"});
    noteFirstOfferSeen("cash");
    openGarment(dressForSale().id);
    holdPurchase();
    closeEveryPopupAsTheReplyComes();
    expectNothingOpenedAndThePurchaseOver();
}

/// The refusal's dialog has no handler of the page's, so it still shows, over what is there once the page has gone.
TEST_F(PurchaseJourney, APageClosedWithEveryPopupWhileItBuysStillShowsTheServersRefusal)
{
    game.launch();
    openGarment(dressForSale().id);
    // Replaces the held reply's content with a refusal, so what arrives after the popups have
    // closed is an error message and not a shortfall.
    game.holdReply("BuyGarment", R"({"ResponseMetadata": {"status": 1, "message": "That dress has just sold out."}})");
    game.tap("btn_buy");
    game.step(5);
    ASSERT_TRUE(BuyGarment::bBuying);
    closeEveryPopupAsTheReplyComes();

    EXPECT_FALSE(BuyGarment::bBuying);
    // The page must really be gone, or the dialog below could be one that the page itself had
    // shown.
    EXPECT_EQ(sceneStack().getPopupByName(kGarmentPage), nullptr);
    ASSERT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("That dress has just sold out."));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("BuyGarment").size(), 1U);
}

} // namespace
} // namespace velloquin
