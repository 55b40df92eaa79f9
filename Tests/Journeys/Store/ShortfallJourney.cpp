#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/Store/PremiumCurrencyLayout.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class ShortfallJourney : public test::Journey {
protected:
    engine::Ref<ConversionSceneData> diamondShortfall(const std::string& missing, const std::string& currency = "")
    {
        auto data = engine::make<ConversionSceneData>();
        data->setText({.title = localized("out_of_diamonds"),
                       .firstTip = localized("buy_more_diamonds_to_complete"),
                       .secondTip = localized("you_are_missing"),
                       .actionLabel = localized("localization_buy_diamonds"),
                       .closeLabel = localized("back"),
                       .iconName = "icn_diamond",
                       .currencyAmount = currency,
                       .diamondAmount = missing});
        return data;
    }

    ConversionOutOfDiamondsPopup& popup() const
    {
        auto* shortfall =
            dynamic_cast<ConversionOutOfDiamondsPopup*>(sceneStack().getPopupByName("ConversionOutOfDiamondsPopup"));
        if (!shortfall)
            throw std::runtime_error("No out-of-diamonds popup");
        return *shortfall;
    }

    std::vector<std::string> rowProducts() const
    {
        std::vector<std::string> ids;
        for (const auto& row : popup().getRows())
            ids.push_back(row->getProduct()->id);
        return ids;
    }
};

TEST_F(ShortfallJourney, ALineOfPacksAndTheOfferWallAndAPurchaseClosesBoth)
{
    game.launch({.account = R"({"diamonds": 10})"});
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("150"));
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_THAT(server.calls("GetDiamondData"), SizeIs(1));
    EXPECT_EQ(popup().getOfferWallName(), "tapjoy");
    // Without a currency amount nothing is counted as missing: the anchor is the second pack, and the five packs
    // from it on leave the offer wall no room in the line of three.
    EXPECT_THAT(rowProducts(), ElementsAre("diamonds_t5", "diamonds_t10", "diamonds_t20"));
    EXPECT_FALSE(game.showsText("EARN FREE DIAMONDS"));
    EXPECT_TRUE(game.showsText("10% BONUS"));
    EXPECT_TRUE(game.showsText("MOST POPULAR"));

    game.tap("PremiumCurrencyLayout.[=500 Diamonds]");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t5")));
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 510);
}

/// An opener whose shortfall closes every popup as it goes, as a garment's purchase short of diamonds does: a pack
/// bought there is thanked for, and the shortfall goes with the thanks, where the thanks replaced it and its going
/// closed them at once, so that the player who paid saw nothing.
TEST_F(ShortfallJourney, APackBoughtFromAShortfallThatClosesEverythingAsItGoesIsThankedFor)
{
    game.launch({.account = R"({"diamonds": 10})"});
    int exits = 0;
    auto data = diamondShortfall("150");
    data->exitHandler = [&exits](engine::Node*) {
        ++exits;
        sceneStack().popAllPopup();
    };
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", data);
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.tap("PremiumCurrencyLayout.[=500 Diamonds]");
    game.waitForPopup("ConfirmationPopup");
    game.settle();
    EXPECT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("PURCHASE SUCCESSFUL"));
    EXPECT_EQ(exits, 0);

    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 510);
    EXPECT_EQ(StoreCheckout::getInstance()->getLockedPopup(), nullptr);
}

/// A server notice on another call drops the request for the packs' values, and no return follows: the request ends as
/// a failed one, and the line of packs is built at the values that the store knows, where it stayed empty for good.
TEST_F(ShortfallJourney, PacksValuesThatANoticeOnAnotherCallDroppedStillBuildThePacks)
{
    game.launch({.account = R"({"diamonds": 10})"});
    test::noticeOnAnotherCallDuring(game, server, [&] {
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("150"));
    });
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_THAT(server.calls("GetDiamondData"), SizeIs(1));
    EXPECT_THAT(rowProducts(), ElementsAre("diamonds_t5", "diamonds_t10", "diamonds_t20"));
}

/// A server notice in place of the packs' values, or a return from the background that drops the request, leaves the
/// popup as a failed reply does: the line of packs at the values that the store knows, where it stayed empty.
TEST_F(ShortfallJourney, ANoticeOrTheBackgroundInPlaceOfThePacksValuesStillBuildsThePacks)
{
    game.launch({.account = R"({"diamonds": 10})"});
    server.order("GetDiamondData", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("150"));
    game.answerAlert("OK");
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_THAT(rowProducts(), SizeIs(3));
    sceneStack().popPopup(false);
    game.waitForNoPopup();

    game.holdReply("GetDiamondData");
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("150"));
    game.waitUntil([&] { return server.calls("GetDiamondData").size() == 2; }, "the second request");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_THAT(rowProducts(), ElementsAre("diamonds_t5", "diamonds_t10", "diamonds_t20"));
    game.tap("PremiumCurrencyLayout.[=500 Diamonds]");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("diamonds_t5")));
}

TEST_F(ShortfallJourney, AnOfferWallThatNeverAnswersFreesTheListAfterFifteenSeconds)
{
    game.launch();
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("3000", "3000"));
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    // The three largest packs, of which the offer wall takes the third place.
    EXPECT_THAT(rowProducts(), ElementsAre("diamonds_t20", "diamonds_t50"));
    game.screenshot("ConversionOutOfDiamondsPopup-offer-wall");
    game.script(test::OutsideService::OfferWall, test::Outcome::Pending);
    game.tapText("EARN FREE DIAMONDS");
    game.settle();
    EXPECT_THAT(game.serviceCalls("tapjoyShowOfferwall"), SizeIs(1));
    EXPECT_TRUE(popup().hasOfferTimer());
    game.advance(16);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("OFFERS UNAVAILABLE"));
    game.step();
    EXPECT_FALSE(popup().hasOfferTimer());
    game.tapText("CLOSE");
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.back();
    game.waitForNoPopup();
}

TEST_F(ShortfallJourney, WhenTwoRowsFillTheLineTheOfferWallOrTheLargestPackTakesTheSecondPlace)
{
    struct Case {
        const char* adPartner;
        std::vector<std::string> packs;
        bool offerWall;
    };
    // Nothing counted as missing: the chosen packs are the five from 500 diamonds on, and the first fills half the
    // line. The offer wall takes the place beside it, or else the largest pack does.
    const Case cases[] = {{"tapjoy", {"diamonds_t5"}, true}, {"", {"diamonds_t5", "diamonds_t60"}, false}};
    game.launch();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.adPartner);
        server.control("set_store_data", fmt::format(R"({{"ad_partner": "{}"}})", expected.adPartner));
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "test_conversion_diamonds_two", diamondShortfall("150"));
        game.waitForPopup("ConversionOutOfDiamondsPopup");
        EXPECT_THAT(rowProducts(), testing::ElementsAreArray(expected.packs));
        EXPECT_EQ(game.showsText("EARN FREE DIAMONDS"), expected.offerWall);
        const auto& content = *popup().getIAPScrollView();
        EXPECT_EQ(content.getCellCount(), 1) << "one line of two";
        game.back();
        game.waitForNoPopup();
    }
}

TEST_F(ShortfallJourney, OnlyAWallThatTheRowOpensIsOfferedAndOtherwiseThePacksFillTheLine)
{
    struct Case {
        const char* adPartner;
        std::vector<std::string> packs;
        bool offerWall;
    };
    // The three largest packs are chosen, of which a wall takes the third place. A partner that no row can open
    // would lock the line at a tap, and open nothing.
    const Case cases[] = {{"supersonic", {"diamonds_t20", "diamonds_t50"}, true},
                          {"ironsource", {"diamonds_t20", "diamonds_t50", "diamonds_t60"}, false}};
    game.launch();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.adPartner);
        server.control("set_store_data", fmt::format(R"({{"ad_partner": "{}"}})", expected.adPartner));
        sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("3000", "3000"));
        game.waitForPopup("ConversionOutOfDiamondsPopup");
        EXPECT_THAT(rowProducts(), testing::ElementsAreArray(expected.packs));
        EXPECT_EQ(game.showsText("EARN FREE DIAMONDS"), expected.offerWall);
        game.back();
        game.waitForNoPopup();
    }
}

TEST_F(ShortfallJourney, WithoutItsDataEachShortfallPopupClosesByItsCloseButton)
{
    game.launch();
    // As a link or a tutorial's step opens a popup: by its name and layout alone.
    for (const auto& [name, layout] : {std::pair{"ConversionPopup", "conversion"},
                                       std::pair{"ConversionOutOfDiamondsPopup", "conversion_diamonds"}}) {
        SCOPED_TRACE(name);
        sceneStack().pushPopup(name, layout);
        game.waitForPopup(name);
        if (std::string_view(name) == "ConversionPopup") {
            EXPECT_FALSE(game.isShown("ConversionPopup.btn_action_2")) << "there is nothing to buy";
        }
        game.tap(std::string(name) + ".btn_close");
        game.waitForNoPopup();
    }
    EXPECT_THAT(server.calls("GetDiamondData"), testing::IsEmpty());
}

TEST_F(ShortfallJourney, TheCashShortfallOffersTheCallersExchangeThenItsSecondStep)
{
    game.launch();
    std::vector<std::string> heard;
    auto data = engine::make<ConversionSceneData>();
    data->setText({.title = localized("out_of_cash"),
                   .firstTip = localized("buy_more_cash_to_complete"),
                   .actionLabel = localized("localization_buy_diamonds"),
                   .closeLabel = localized("back"),
                   .iconName = "cash",
                   .currencyAmount = "250",
                   .diamondAmount = "3"});
    data->buyHandler = [&](engine::Node*) { heard.push_back("buy"); };
    data->secondBuyHandler = [&](engine::Node*) { heard.push_back("second"); };
    data->closeHandler = [&](engine::Node*) {
        heard.push_back("close");
        sceneStack().popPopup();
    };
    sceneStack().pushPopup("ConversionPopup", "conversion", data);
    game.waitForPopup("ConversionPopup");
    EXPECT_EQ(game.text("ConversionPopup.txt_num_currency"), "250");
    EXPECT_EQ(game.text("ConversionPopup.txt_num_diamond"), "3");
    EXPECT_FALSE(game.isShown("ConversionPopup.icn_diamond")) << "the shortfall is of cash";

    game.tap("ConversionPopup.btn_action_2");
    game.settle();
    EXPECT_EQ(game.text("ConversionPopup.btn_action_2"), localized("localization_buy"));
    game.tap("ConversionPopup.btn_action_2");
    game.settle();
    game.back();
    game.waitForNoPopup();
    EXPECT_THAT(heard, ElementsAre("buy", "second", "close"));
}

TEST_F(ShortfallJourney, WithoutHandlersTheBackKeyClosesTheShortfallInsteadOfQuitting)
{
    game.launch();
    sceneStack().pushPopup("ConversionOutOfDiamondsPopup", "conversion_diamonds", diamondShortfall("40"));
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    game.back();
    game.waitForNoPopup();
    EXPECT_FALSE(game.hasExited());
}

} // namespace
} // namespace velloquin
