#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/HairAccessoryPopup.h"
#include "Layouts/PopupScenes/Store/IAPHairAccessoryPopup.h"
#include "Layouts/Shop/StoreData.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST(HairAccessoryRules, AccessoriesSortByteWiseCapitalsFirst)
{
    IAPHairAccessoryPopup::Accessories accessories{{"b", 1}, {"A", 2}, {"a", 3}};
    IAPHairAccessoryPopup::sortAccessories(accessories);
    EXPECT_THAT(accessories,
                ElementsAre(std::pair<std::string, std::int64_t>{"A", 2}, std::pair<std::string, std::int64_t>{"a", 3},
                            std::pair<std::string, std::int64_t>{"b", 1}));
}

TEST(HairAccessoryRules, HairStylesSortByLevelAsTheExchangeSortLeavesTies)
{
    HairStyleLevels levels{{"A", 3}, {"B", 1}, {"C", 3}, {"D", 2}};
    IAPHairAccessoryPopup::sortByLevel(levels);
    EXPECT_THAT(levels, ElementsAre(std::pair<std::string, int>{"B", 1}, std::pair<std::string, int>{"D", 2},
                                    std::pair<std::string, int>{"C", 3}, std::pair<std::string, int>{"A", 3}));
}

class HairAccessoryJourney : public test::Journey {
protected:
    void openAccessoryStore(int tokens, const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = R"({"hair_accessory_credits": )" + std::to_string(tokens) + "}"});
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.btn_2");
        game.settle();
        game.scrollTo("[=HAIR ACCESSORIES]");
        game.tap("[=HAIR ACCESSORIES]");
        game.waitForPopup("IAPHairAccessoryPopup");
    }

    /// The page's unlock button, which asks first.
    void askToUnlock()
    {
        game.scrollTo("IAPHairAccessoryPopup.iap_item_accessory_footer.btn");
        game.tap("IAPHairAccessoryPopup.iap_item_accessory_footer.btn");
        game.waitForPopup("ConfirmationPopup");
    }

    /// The token card of an accessory of the sample world, as the dressing room opens it to buy a token; a notice,
    /// when given, answers the card's first two requests for the store's data.
    void openTokenCard(std::string_view notice = {})
    {
        openAccessoryStore(1);
        const std::string available = firstAvailable();
        ASSERT_FALSE(available.empty());
        const HairAccessory accessory{.id = std::stoi(available)};
        sceneStack().popAllPopup(false, true);
        game.waitForNoPopup();
        server.clearJournal();
        if (!notice.empty())
            server.order("GetPremiumStoreData", 2, notice, 2);

        auto data = engine::make<HairAccessorySceneData>();
        data->setText(localized("hair_accessory_buy_token"));
        data->setupButtonByIndex(1, localized("hair_accessory_buy_token_upper"), {}, {.showWithoutHandler = true});
        data->setData(HairAccessorySceneData::types::BuyToken, localized("iap_hair_accessory_popup_title"),
                      localized("hair_accessory_ebuy_description"), accessory);
        // A view past the four keeps the one set.
        data->setData(static_cast<HairAccessorySceneData::types>(4), localized("iap_hair_accessory_popup_title"),
                      localized("hair_accessory_ebuy_description"), accessory);
        sceneStack().pushPopup("HairAccessoryPopup", "generic", data);
        if (!notice.empty())
            game.answerAlert("OK");
        game.waitForPopup("HairAccessoryPopup");
        game.settle();
    }

    static IAPHairAccessoryPopup& store() { return *sceneStack().currentPopupAs<IAPHairAccessoryPopup>(); }

    /// The first accessory whose footer offers it, by its name.
    std::string firstAvailable() const
    {
        for (const auto& [index, record] : store().getCellIndexToData()) {
            if (record->kind == IAPCellData::AccessoryFooter && !record->owned &&
                record->buttonText == localized("iap_hair_accessory_one_token"))
                return std::to_string(record->accessoryId);
        }
        return {};
    }
};

TEST_F(HairAccessoryJourney, TheFooterSaysOwnedAvailableOrWhen)
{
    game.launch();
    constexpr std::int64_t now = 1'000'000;
    EXPECT_EQ(IAPHairAccessoryPopup::footerText(true, 0, now + 60, now), localized("iap_hair_accessory_btn_owned"));
    EXPECT_EQ(IAPHairAccessoryPopup::footerText(false, 1, now, now), localized("iap_hair_accessory_one_token"))
        << "at the very second of its start the accessory is out";
    EXPECT_NE(IAPHairAccessoryPopup::footerText(false, 1, now + 1, now), localized("iap_hair_accessory_one_token"));
}

TEST_F(HairAccessoryJourney, WithTokensThePageCountsThemAndUnlockingClosesIt)
{
    openAccessoryStore(1);
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("plus_circled") + " 1"));
    EXPECT_FALSE(game.isShown("IAPHairAccessoryPopup.iap_item_1")) << "no token row while the player has one";
    const std::string accessory = firstAvailable();
    ASSERT_FALSE(accessory.empty());
    askToUnlock();
    EXPECT_TRUE(game.showsText(localized("iap_accessory_confirmation_buy_body")));
    game.tapText(localized("localization_ok"));
    // The page closes, and the store that it replaced comes back.
    game.waitForPopup("IAPPlusEarnPopup");
    ASSERT_THAT(server.calls("BuyHairAccessory"), SizeIs(1));
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 0);
}

TEST_F(HairAccessoryJourney, AnUnlockThatTheBackgroundCutShortIsSentAgainAndClosesThePage)
{
    openAccessoryStore(1);
    askToUnlock();
    // The first unlock never takes effect: the return from the background drops it on its way.
    game.holdReply("BuyHairAccessory", R"({"status": "dropped"})");
    game.tapText(localized("localization_ok"));
    server.awaitCalls("BuyHairAccessory");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_THAT(server.calls("BuyHairAccessory"), SizeIs(2));
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 0) << "the token is spent, once";
}

/// A server notice on another call drops the unlock, and no return follows: the unlock is sent again as the return
/// sends it, and its reply closes the page, where the page kept its buttons off for good.
TEST_F(HairAccessoryJourney, AnUnlockThatANoticeOnAnotherCallDroppedIsSentAgainAndClosesThePage)
{
    openAccessoryStore(1);
    askToUnlock();
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tapText(localized("localization_ok")); });
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_THAT(server.calls("BuyHairAccessory"), SizeIs(2));
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 0) << "the token is spent, once";
}

TEST_F(HairAccessoryJourney, AnUnlockThatAServerNoticeAnsweredClosesThePageAsAFailedOneDoes)
{
    openAccessoryStore(1);
    askToUnlock();
    server.order("BuyHairAccessory", 2,
                 R"({"title": "Notice", "message": "Unlocks are resting", "button_text": "OK"})");
    game.tapText(localized("localization_ok"));
    game.answerAlert("OK");
    // The page, its buttons off since the tap, closes as after a failed unlock, and the store comes back.
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 1);
    // Nothing is sent again on the return from the background.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_THAT(server.calls("BuyHairAccessory"), SizeIs(1));
}

TEST_F(HairAccessoryJourney, WithoutATokenTheTokenRowBuysOneAndThePageCountsIt)
{
    openAccessoryStore(0);
    game.tap("IAPHairAccessoryPopup.iap_item_1.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(server.calls("CanPurchaseIAP").at(0)["iap_name"], "tivro_credit_t9");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("tivro_credit_t9")));
    game.tapText("OK");
    game.waitForPopup("IAPHairAccessoryPopup");
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("plus_circled") + " 1"));
}

/// Every popup is closed at once, as a link does, while the token's check is out. The reply comes as the page slides
/// out and starts no purchase: the platform's purchase came up over where the player had been taken.
TEST_F(HairAccessoryJourney, APageClosedWithEveryPopupWhileTheTokensCheckIsOutStartsNoPurchase)
{
    openAccessoryStore(0);
    ASSERT_TRUE(test::closeEveryPopupAsThePurchaseCheckLands(game, server, "IAPHairAccessoryPopup.iap_item_1.btn"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(HairAccessoryJourney, ATokenWhoseGrantTheBackgroundCutShortIsThankedForAndCounted)
{
    openAccessoryStore(0);
    game.tap("IAPHairAccessoryPopup.iap_item_1.btn");
    game.waitUntil([&] { return !game.serviceCalls("startIAP").empty(); }, "the platform's purchase");
    // The return empties the client's queues, where the reply that grants the receipt waits: the receipt goes again,
    // and the server, which has granted it, answers that it had taken it before.
    game.background();
    game.foreground();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_THAT(server.calls("BuyDiamonds"), SizeIs(2));
    EXPECT_EQ(server.account()["hair_accessory_credits"].GetInt(), 1) << "granted once";
    game.tapText("OK");
    game.waitForPopup("IAPHairAccessoryPopup");
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("plus_circled") + " 1"));
    EXPECT_EQ(StoreCheckout::getInstance()->getCurrentProduct(), nullptr);
}

TEST_F(HairAccessoryJourney, ALockedAccessoryWithoutATokenPointsToTheTokenRow)
{
    openAccessoryStore(0);
    askToUnlock();
    EXPECT_TRUE(game.showsText(localized("iap_accessory_confirmation_body")));
    game.tapText(localized("localization_ok"));
    game.waitForPopup("IAPHairAccessoryPopup");
    EXPECT_THAT(server.calls("BuyHairAccessory"), SizeIs(0));
}

TEST_F(HairAccessoryJourney, TheTokenCardShowsTheStoresPrice)
{
    openTokenCard();
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(1));
    EXPECT_EQ(game.text("HairAccessoryPopup.accessory.txt_price"), "$8.99 USD");
}

/// The card does not ask again into the notice, an alert each time: it waits, and asks again on the return.
TEST_F(HairAccessoryJourney, ATokenCardWhosePriceAServerNoticeAnsweredAsksAgainOnTheReturnAndShowsIt)
{
    openTokenCard(R"({"title": "Notice", "message": "The store is restocking", "button_text": "OK"})");
    EXPECT_FALSE(game.alert().has_value()) << "the card asked again into the notice";
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(1));
    EXPECT_EQ(game.text("HairAccessoryPopup.accessory.txt_price"), " ");

    server.clearFaults();
    game.background();
    game.foreground();
    game.waitUntil([] { return !sceneStack().currentPopupAs<HairAccessoryPopup>()->getFetchingInitialData(); },
                   "the store's data");
    EXPECT_THAT(server.calls("GetPremiumStoreData"), SizeIs(2));
    EXPECT_EQ(game.text("HairAccessoryPopup.accessory.txt_price"), "$8.99 USD");
    EXPECT_THAT(sceneStack().currentPopupAs<HairAccessoryPopup>()->hairAccessoryModules, SizeIs(1))
        << "the dressing room's button has the token offer to buy";
}

TEST_F(HairAccessoryJourney, ReadsOnATablet)
{
    openAccessoryStore(0, {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("IAPHairAccessoryPopup.iap_item_1"));
}

} // namespace
} // namespace velloquin
