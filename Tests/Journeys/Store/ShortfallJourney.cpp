#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/ConversionOutOfDiamondsPopup.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/Store/PremiumCurrencyLayout.h"
#include "Platform/LocalizationManager.h"
#include "Store/StoreCheckout.h"
#include "Tests/Support/Journey.h"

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

} // namespace
} // namespace velloquin
