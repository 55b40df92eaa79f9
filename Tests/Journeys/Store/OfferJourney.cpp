#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopupSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {
namespace {

using testing::SizeIs;

class FirstPurchaseOfferJourney : public test::Journey {
protected:
    /// The shortfall popup that the normal flow falls back to.
    static engine::Ref<ConversionSceneData> shortfall(const std::string& title)
    {
        auto data = engine::make<ConversionSceneData>();
        data->setText({.title = title, .closeLabel = localized("back"), .diamondAmount = "40"});
        data->closeHandler = [](engine::Node*) { sceneStack().popPopup(); };
        return data;
    }

    void openOffer(bool isCash, bool allowanceClaimable)
    {
        hud().setCanClaimAllowance(allowanceClaimable);
        FirstIAPPopupSceneData::getDefaultDataAndShowPopup(isCash, true, shortfall(isCash ? "CASH" : "DIAMONDS"));
        game.waitForPopup("FirstIAPPopup");
    }

    /// The row texts of the choices shown, in order.
    std::vector<std::string> choices() const
    {
        std::vector<std::string> texts;
        for (const ScrollCell* cell : sceneStack().currentPopup->getScrollView()->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* row = dynamic_cast<PlacableLayout*>(child); row && row->hasPlacedElement("btn")) {
                    texts.push_back(row->getText("txt"));
                    EXPECT_EQ(row->getText("btn"), localized("first_iap_btn_label1"));
                }
            }
        }
        return texts;
    }

    bool switchedTo(SceneType type) const
    {
        return sceneStack().currentSceneName == SwitchSceneManager::getNameFromSceneType(type);
    }
};

TEST_F(FirstPurchaseOfferJourney, CashIsOfferedOnceAndItsNormalFlowOpensTheConversion)
{
    game.launch({.account = R"({"cash": 10})"});
    openOffer(true, false);
    // Seen as soon as it shows, and only for cash.
    EXPECT_FALSE(FirstIAPPopup::shouldShowPopup(true));
    EXPECT_TRUE(FirstIAPPopup::shouldShowPopup(false));
    // The event row waits on the allowance too.
    EXPECT_EQ(choices(), (std::vector<std::string>{localized("first_iap_info2_cash"), localized("first_iap_info3_cash"),
                                                   localized("first_iap_info4_cash")}));
    game.back();
    game.settle();
    EXPECT_EQ(game.popupName(), "FirstIAPPopup") << "the back key does not close the offer";

    game.tap("FirstIAPPopup.content.[#4].btn");
    game.waitForPopup("ConversionPopup");
    EXPECT_EQ(game.text("ConversionPopup.txt_title"), "CASH");
    EXPECT_FALSE(sceneStack().getPopupByName("FirstIAPPopup"));
}

TEST_F(FirstPurchaseOfferJourney, DiamondsOfferTheAllowanceWhileItCanBeClaimed)
{
    game.launch();
    openOffer(false, true);
    EXPECT_EQ(choices(),
              (std::vector<std::string>{localized("first_iap_info1_diamonds"), localized("first_iap_info2_diamonds"),
                                        localized("first_iap_info3_diamonds"), localized("first_iap_info4_diamonds")}));
    game.screenshot("FirstIAPPopup-diamonds");
    game.tap("FirstIAPPopup.content.[#4].btn");
    game.waitForNoPopup();
    game.waitUntil([&] { return switchedTo(SceneType::Inbox); }, "the inbox");
    EXPECT_FALSE(FirstIAPPopup::shouldShowPopup(false));
}

TEST_F(FirstPurchaseOfferJourney, AnotherPlayerOnTheDeviceIsOfferedBothAgain)
{
    game.launch();
    openOffer(false, false);
    game.tap("FirstIAPPopup.header.btn");
    game.waitForNoPopup();
    EXPECT_FALSE(FirstIAPPopup::shouldShowPopup(false)) << "closing it counts as seen";
    EXPECT_TRUE(getPrefsBool("first_iap_diamonds_" + HudTopLayout::getCachedUserIDAsString()));
    EXPECT_FALSE(getPrefsBool("first_iap_diamonds_" + std::to_string(HudTopLayout::getCachedUserID() + 1)));
}

TEST_F(FirstPurchaseOfferJourney, TheEarnChoiceOpensTheStoreAndTheEventChoiceTheEvents)
{
    game.launch();
    openOffer(false, false);
    // Rows: spacer, message, spacer, then a divider before each choice: the fourth choice is the last.
    game.tap("FirstIAPPopup.content.[#8].btn");
    game.waitForPopup("IAPPlusEarnPopup");
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    // The event choice opens the first event that can be entered.
    openOffer(true, true);
    game.tap("FirstIAPPopup.content.[#4].btn");
    game.waitForPopup("EventDetailsPopup");
    EXPECT_TRUE(switchedTo(SceneType::Events));
}

TEST_F(FirstPurchaseOfferJourney, ReadsOnATablet)
{
    game.launch({.device = {.profile = test::kTablet}});
    openOffer(true, true);
    EXPECT_THAT(choices(), SizeIs(4));
}

class FreeDiamondOfferJourney : public test::Journey {
protected:
    void openOffer(const std::string& storeData = "{}", const test::GameDriver::Device& device = {})
    {
        server.control("set_store_data", storeData);
        game.launch({.device = device});
        // As the screens that open the offer do: the top bar then asks the partner for a video.
        setShouldTryForFyber(true);
        game.waitUntil([] { return getFyberAvailable(); }, "a ready video");
        auto offer = engine::make<FreeDiamondOfferPopupSceneData>();
        offer->setText(localized("free_diamond_offer"));
        hud().resetPopupWatchCount();
        sceneStack().pushPopup("FreeDiamondOfferPopup", "generic", offer, kReplacePrevious);
        game.waitForPopup("FreeDiamondOfferPopup");
    }

    int offerState() const
    {
        const auto* data = sceneStack().currentPopup->sceneDataAs<FreeDiamondOfferPopupSceneData>();
        return data ? data->offerState : -1;
    }

    std::string lastPixel(const std::string& actionItem) const
    {
        const auto pixels = server.pixels("Event");
        for (auto pixel = pixels.rbegin(); pixel != pixels.rend(); ++pixel) {
            if ((*pixel)["action_item"] == actionItem)
                return (*pixel)["amount"];
        }
        return "none";
    }
};

TEST_F(FreeDiamondOfferJourney, AWatchedVideoBringsAnotherOfferUntilTheDailyCap)
{
    openOffer();
    EXPECT_TRUE(game.showsText(localized("watch_video_earn")));
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return game.popupName() == "FreeDiamondOfferPopup" && offerState() == 1; }, "a new offer");
    EXPECT_THAT(game.serviceCalls("playFyberAd"), SizeIs(1));
    EXPECT_THAT(server.calls("GetUserInbox"), testing::Not(testing::IsEmpty()));
    game.settle();
    EXPECT_TRUE(game.showsText(localized("watch_video_earn_more")));
    game.screenshot("FreeDiamondOfferPopup-another");

    server.control("set_store_data", R"({"video_cap": 0})");
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return offerState() == 3; }, "the daily limit");
    game.settle();
    EXPECT_TRUE(game.showsText(localized("more_in_24")));
    EXPECT_FALSE(game.isShown("FreeDiamondOfferPopup.btn_set_2"));
    game.screenshot("FreeDiamondOfferPopup-limit");
    // The closing pixel counts the videos started since the opener reset the count.
    game.tap("FreeDiamondOfferPopup.header.btn");
    game.waitForNoPopup();
    EXPECT_EQ(lastPixel("VID_UPSELL_trigger_popup_closed"), "2");
    EXPECT_EQ(sceneStack().currentSceneName, SwitchSceneManager::getNameFromSceneType(SceneType::Events));
}

TEST_F(FreeDiamondOfferJourney, TheServerCanSuggestTheOtherWaysToEarn)
{
    openOffer(R"({"upsell_popup": "get_cash_and_diamonds"})");
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return offerState() == 2; }, "the other ways to earn");
    game.settle();
    EXPECT_TRUE(game.showsText(localized("checkout_earn_cash_and_diamonds")));
    game.tap("FreeDiamondOfferPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
    EXPECT_EQ(sceneStack().currentSceneName, SwitchSceneManager::getNameFromSceneType(SceneType::Events));
}

TEST_F(FreeDiamondOfferJourney, AVideoLeftEarlyOrFailingEndsAtTheEvents)
{
    openOffer();
    game.script(test::OutsideService::Video, test::Outcome::Cancel);
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("video_did_not_complete_offer")));
    EXPECT_FALSE(sceneStack().getPopupByName("FreeDiamondOfferPopup"));
    game.tapText(localized("localization_close"));
    game.waitForNoPopup();
    EXPECT_EQ(lastPixel("VID_UPSELL_trigger_popup_closed"), "1");
    EXPECT_EQ(sceneStack().currentSceneName, SwitchSceneManager::getNameFromSceneType(SceneType::Events));
}

TEST_F(FreeDiamondOfferJourney, ReadsOnATablet)
{
    openOffer("{}", {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("FreeDiamondOfferPopup.btn_set_2.btn_2"));
}

TEST_F(FreeDiamondOfferJourney, TheBackKeyDeclines)
{
    openOffer();
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(lastPixel("VID_UPSELL_trigger_popup_closed"), "0");
    EXPECT_FALSE(game.hasExited());
}

} // namespace
} // namespace velloquin
