/*
 * Plays the token path of the accessory popup against a test server and checks the calls sent, the
 * texts shown and the account left behind. A test first opens the room with a number of tokens,
 * which also picks the locked accessory for the later steps. One button path then serves
 * throughout: without a token the first tap fetches the offers and the next asks whether the token
 * may be bought, while with a token a tap spends it. Derived fixtures reuse these steps for calls
 * dropped by a notice and for offers that cannot be checked.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"
#include "Layouts/Shop/StoreData.h"
#include "Store/StoreCheckout.h"
#include "Tests/Journeys/Dressing/CreateLookFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// The dressing room's side of a token: it opens the accessory popup, buys from the offers that the popup fetched, and
/// spends the token.
class AccessoryTokenJourney : public test::CreateLookFixture {
protected:
    static constexpr const char* kToken = "tivro_credit_t9";
    // Picks the accessory that is not out yet. openRoomWithTokens leaves out the same name, so
    // both must change together.
    static constexpr const char* kUpcoming = R"({"super_type": "hair_accessory", "name": "Velvet Bow"})";
    static constexpr const char* kButton = "HairAccessoryPopup.btn_set_1.btn_1";

    // Call this before using accessory, which is empty until then. A count of 2 gives the account
    // {"hair_accessory_credits": 2}.
    void openRoomWithTokens(int count)
    {
        openRoom(R"({"hair_accessory_credits": )" + std::to_string(count) + "}");
        for (const Product& product :
             server.products(R"({"super_type": "hair_accessory", "secondary_title": "Sleek Lob"})")) {
            // The id test lets the first match win; later locked accessories do not replace it.
            if (!accessory.id && storeData().accessoryLockedByName[product.name] && product.name != "Velvet Bow")
                accessory = product;
        }
    }

    // Opens the popup through the room's own method, so no tile has to be on screen.
    void tapAccessory(std::int32_t id)
    {
        room().launchAHairAccessoryPopupOnLocked(id);
        game.settle();
    }

    void tapButton()
    {
        game.tap(kButton);
        game.settle();
    }

    // The first tap only loads the offers; the purchase check needs another tapButton. A failed
    // ASSERT leaves this helper alone, so the calling test still runs on, already marked as
    // failed.
    void openTokenOffer()
    {
        tapAccessory(accessory.id);
        tapButton();
        // The popup is looked up again on every poll, so it has to stay the current one until the
        // fetch ends.
        game.waitUntil([&] { return !popup().getFetchingInitialData(); }, "the store's token offers");
        ASSERT_FALSE(popup().hairAccessoryModules.empty());
    }

    // Both accessors dereference at once: call them only while the accessory popup is the current
    // popup.
    static HairAccessoryPopup& popup() { return *sceneStack().currentPopupAs<HairAccessoryPopup>(); }
    static HairAccessorySceneData& popupData() { return *popup().sceneDataAs<HairAccessorySceneData>(); }

    Product accessory;
};

// Billing is left pending, so the test itself plays the end of the purchase: it credits the
// account, then calls onPurchased.
TEST_F(AccessoryTokenJourney, ATokenIsBoughtAndSpentOnALockedAccessory)
{
    openRoomWithTokens(0);
    openTab(StyleTab::Hair);
    openTokenOffer();
    EXPECT_EQ(popupData().priceText, "$8.99 USD");
    // The player has not paid yet.
    game.script(test::OutsideService::Billing, test::Outcome::Pending);
    tapButton();
    ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    EXPECT_EQ(server.calls("CanPurchaseIAP")[0]["iap_name"], kToken);
    // While billing is pending, the checkout holds the token as its current product.
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(),
              StoreCheckout::getInstance()->getCurrencyProduct(kToken));

    // The client has to learn of the new token before onPurchased runs, hence the refresh first.
    server.setAccount(R"({"hair_accessory_credits": 1})");
    hud().updateUserData();
    game.settle();
    const engine::Ref<HairAccessorySceneData> offer = &popupData();
    offer->onPurchased();
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
    EXPECT_TRUE(game.showsText("You have 1 token."));

    // The same button now spends the token instead of buying one.
    tapButton();
    ASSERT_THAT(server.calls("BuyHairAccessory"), SizeIs(1));
    EXPECT_EQ(server.calls("BuyHairAccessory")[0]["hair_accessory_name"], accessory.name);
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(storeData().accessoryLockedByName[accessory.name]);

    // The finished unlocking does not close the next popup on a return to the foreground.
    tapAccessory(server.product(kUpcoming).id);
    // Compare AnUnlockingThatTheBackgroundCutShortIsFoundInTheCloset, where the return does close
    // the popup because an unlock was still under way.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_EQ(game.popupName(), "HairAccessoryPopup");
}

TEST_F(AccessoryTokenJourney, UnlockingInTheHairOverlayPutsTheAccessoryOn)
{
    openRoomWithTokens(2);
    openTab(StyleTab::Hair);
    // The style's title is both the label to tap in the store list and the key for the hair match
    // expected at the end.
    const std::string style = accessory.details["secondary_title"].GetString();
    game.scrollTo("StoreTypeLayout.[=" + style + "]");
    game.tap("StoreTypeLayout.[=" + style + "]");
    game.settle();
    const std::string tile = "HairOverlay.[=" + accessory.name + "]";
    game.scrollTo(tile);
    game.settle();
    game.tap(tile);
    game.settle();
    EXPECT_TRUE(game.showsText("You have 2 tokens."));

    tapButton();
    ASSERT_TRUE(avatar().getHairAccessory());
    EXPECT_EQ(avatar().getHairAccessory()->id, accessory.id);
    // The accessory comes with hair of its own style: the avatar must also wear the black match
    // for it.
    EXPECT_EQ(avatar().getHair()->catalogueId, room().findBlackHairMatch(style));
}

TEST_F(AccessoryTokenJourney, AnAccessoryThatIsNotOutYetOnlySaysWhen)
{
    openRoomWithTokens(1);
    tapAccessory(server.product(kUpcoming).id);
    // The player holds a token here, so the missing buttons are due to the accessory and not to an
    // empty balance.
    EXPECT_EQ(popupData().getButtonCount(), 0);
    EXPECT_TRUE(game.showsText("Available in"));
}

TEST_F(AccessoryTokenJourney, ARefusedTokenLeavesAWayOn)
{
    openRoomWithTokens(0);
    openTokenOffer();
    // Neither refusal carries a text to show, so the popup must stay open with a working button.
    for (const char* reply : {R"({"available": false})", R"({"ResponseMetadata": {"status": 1}})"}) {
        server.reply("CanPurchaseIAP", reply);
        tapButton();
        EXPECT_EQ(game.popupName(), "HairAccessoryPopup");
    }
    server.reply("CanPurchaseIAP", R"({"ResponseMetadata": {"status": 1, "title": "Sorry", "message": "Sold out"}})");
    tapButton();
    // Two silent refusals and this one make three calls, which proves that the button answered
    // again after each refusal.
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(3));
    EXPECT_TRUE(game.showsText("Sold out"));
    game.tapText("OK");
    game.waitForNoPopup();
    // Closing the message also ends the purchase: no product may stay current in the checkout.
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
}

TEST_F(AccessoryTokenJourney, AnUnlockingThatAServerNoticeAnsweredGivesThePopupItsButtonsBack)
{
    openRoomWithTokens(1);
    openTab(StyleTab::Hair);
    tapAccessory(accessory.id);
    server.order("BuyHairAccessory", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    // Tapped without the settling that tapButton does, so that the alert is answered first.
    game.tap(kButton);
    game.answerAlert("OK");
    game.settle();
    ASSERT_EQ(game.popupName(), "HairAccessoryPopup");
    const auto* close = game.find<PlacableButton>("HairAccessoryPopup.header.btn");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible() && close->isEnabled() && close->getIsTouchEnabled()) << "the popup can be closed";
    // The token is spent on a second try.
    tapButton();
    game.waitForNoPopup();
    EXPECT_FALSE(storeData().accessoryLockedByName[accessory.name]);
    // Two requests, yet the balance goes from 1 to 0 and the accessory is unlocked.
    EXPECT_THAT(server.calls("BuyHairAccessory"), SizeIs(2));
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 0);
}

/// The token's check and the unlock wait in the client's queue behind another screen's call that meets a server notice,
/// and go with it, and no return from the background follows: the popup, its buttons and close off, waited for good.
/// The check ends as a failed one; the unlock as after a return, by the closet, which spends the token once.
class AccessoryTokenNoticeOnAnotherCall : public AccessoryTokenJourney {
protected:
    // Takes the room's method as a pointer to member, so the check and the unlock share one
    // sequence. The other call must start first, or the room's call would not be waiting behind it
    // when the notice arrives.
    void startWhileANoticeOnAnotherCallDropsIt(void (BaseDressScene::*startTheRoomsCall)(engine::Node*))
    {
        test::callIntoANotice(server);
        (room().*startTheRoomsCall)(nullptr);
        game.answerAlert("OK");
        game.settle();
    }
};

TEST_F(AccessoryTokenNoticeOnAnotherCall, ACheckDroppedGivesThePopupItsButtonsBack)
{
    openRoomWithTokens(0);
    openTokenOffer();
    startWhileANoticeOnAnotherCallDropsIt(&BaseDressScene::buyAccessoryToken);
    EXPECT_FALSE(room().tokens.amRunningCanPurchaseToken);
    ASSERT_EQ(game.popupName(), "HairAccessoryPopup");
    // A refusal with a text gives the next tap something visible to prove that it reached the
    // server.
    server.reply("CanPurchaseIAP", R"({"ResponseMetadata": {"status": 1, "title": "Sorry", "message": "Sold out"}})");
    tapButton();
    EXPECT_TRUE(game.showsText("Sold out")) << "the popup's button answers again";
}

TEST_F(AccessoryTokenNoticeOnAnotherCall, AnUnlockDroppedIsFoundInTheClosetOrLeftUnspent)
{
    openRoomWithTokens(1);
    openTab(StyleTab::Hair);
    tapAccessory(accessory.id);
    startWhileANoticeOnAnotherCallDropsIt(&BaseDressScene::unlockAccessoryToken);
    game.waitForNoPopup();
    EXPECT_FALSE(room().tokens.unlockingHairAccessory);
    // Whether the dropped request reached the server or not, the room shows what the server holds.
    const bool spent = server.account()["hair_accessory_credits"].GetInt() == 0;
    // Lock and balance must agree: 0 tokens left means unlocked, 1 left means still locked.
    EXPECT_EQ(storeData().accessoryLockedByName[accessory.name], !spent);
    // Zero calls is allowed, since the request may be dropped before it leaves; two would mean
    // that the unlock was sent again.
    EXPECT_LE(server.calls("BuyHairAccessory").size(), 1u);
}

/// The store's token offers as the server gives them, when no offer can be checked.
class UncheckableTokenOfferJourney : public AccessoryTokenJourney, public testing::WithParamInterface<const char*> {};

TEST_P(UncheckableTokenOfferJourney, AskTheServerNothingAndGiveTheButtonBack)
{
    openRoomWithTokens(0);
    tapAccessory(accessory.id);
    // Set before the first tap, since that tap fetches the offers. The parameter "[]" gives {"3":
    // []}.
    server.reply("GetPremiumStoreData", std::string(R"({"3": )") + GetParam() + "}");
    tapButton();
    // openTokenOffer does not fit here: it asserts that there are offers, and one case has none.
    game.waitUntil([&] { return !popup().getFetchingInitialData(); }, "the store's token offers");
    tapButton();
    EXPECT_EQ(game.popupName(), "HairAccessoryPopup");
    EXPECT_THAT(server.calls("CanPurchaseIAP"), IsEmpty());
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    const auto* buy = game.find<PlacableButton>(kButton);
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->getIsTouchEnabled()) << "the tap that checked nothing locks nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, UncheckableTokenOfferJourney,
    testing::Values(R"([{"type": 3, "title": "NAMELESS TOKEN", "package_name": "", "sale_package_name": ""}])", "[]"),
    [](const testing::TestParamInfo<const char*>& info) {
        // Test names allow no JSON characters, so the name comes from the index; keep it in step
        // with the order of the values above.
        return std::string(info.index == 0 ? "OneThatNamesNoProduct" : "None");
    });

TEST_F(AccessoryTokenJourney, AnUnlockingThatTheBackgroundCutShortIsFoundInTheCloset)
{
    openRoomWithTokens(1);
    openTab(StyleTab::Hair);
    tapAccessory(accessory.id);
    // Holding the reply keeps the unlock unanswered while the game goes to the background.
    game.holdReply("BuyHairAccessory");
    tapButton();
    game.background();
    // The reply is let go before the return, and no second tap follows: the accessory must still
    // end up unlocked.
    game.releaseReplies();
    game.foreground();
    game.waitForNoPopup();
    EXPECT_FALSE(storeData().accessoryLockedByName[accessory.name]);
}

} // namespace
} // namespace velloquin
