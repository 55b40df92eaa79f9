#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Text/Label.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/Results/EventResults.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/PopupScenes/Store/FreeDiamondOfferPopupSceneData.h"
#include "Layouts/PopupScenes/Store/OneTimeOfferPopup.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Network/ActionDataManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Advertising.h"
#include "Tests/Support/EventEntries.h"
#include "Tests/Support/EventPopups.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <fmt/format.h>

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
    // The footnote keeps near its caption's size: a label grows its text to fill its box.
    const auto& footnote = *sceneStack().currentPopup->find<PlacableLabel>("footer.info");
    EXPECT_EQ(footnote.getText(), localized("first_iap_footnote_cash"));
    EXPECT_LE(footnote.getLbl()->getFontSize(), 1.25f * footnote.getOriginalFonstSize());
    game.back();
    game.settle();
    EXPECT_EQ(game.popupName(), "FirstIAPPopup") << "the back key does not close the offer";

    game.tap("FirstIAPPopup.content.[#4].btn");
    // This shortfall is the test's own, with no purchase to offer: the journeys of a real shortfall photograph it.
    test::waitForPopupUnphotographed(game, "ConversionPopup");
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

TEST_F(FirstPurchaseOfferJourney, AnOfferThatALinkedStoreTookThePlaceOfStillLeadsOnWhenItComesBack)
{
    game.launch({.account = R"({"cash": 10})"});
    openOffer(true, false);
    // A link opened meanwhile, as a tapped notification's, puts the store in the offer's place; the offer is built
    // anew from its data once the store closes, and its choices are its own.
    DeepLinkManager::singleton()->pushDeepLink({{"SecondaryScene", "IAPPlusEarnPopup"}});
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_FALSE(sceneStack().getPopupByName("FirstIAPPopup"));
    game.tap("IAPPlusEarnPopup.header.btn");
    game.waitForPopup("FirstIAPPopup");
    EXPECT_THAT(choices(), SizeIs(3));

    game.tap("FirstIAPPopup.content.[#4].btn");
    test::waitForPopupUnphotographed(game, "ConversionPopup");
    EXPECT_EQ(game.text("ConversionPopup.txt_title"), "CASH");
    EXPECT_FALSE(sceneStack().getPopupByName("FirstIAPPopup"));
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

    /// A fresh offer, as after any inbox reply that ends the wait: its watch button is back once a video is ready.
    void expectAFreshOfferToWatch()
    {
        ASSERT_EQ(game.popupName(), "FreeDiamondOfferPopup");
        EXPECT_EQ(offerState(), 1);
        const auto* watch = game.find<PlacableButton>("FreeDiamondOfferPopup.btn_set_2.btn_2");
        ASSERT_NE(watch, nullptr);
        EXPECT_TRUE(watch->isEnabled());
        EXPECT_FALSE(game.showsText(localized("loading")));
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
    openOffer(R"({"video_cap": 2})");
    EXPECT_TRUE(game.showsText(localized("watch_video_earn")));
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return game.popupName() == "FreeDiamondOfferPopup" && offerState() == 1; }, "a new offer");
    EXPECT_THAT(game.serviceCalls("playFyberAd"), SizeIs(1));
    EXPECT_THAT(server.calls("GetUserInbox"), testing::Not(testing::IsEmpty()));
    game.settle();
    EXPECT_TRUE(game.showsText(localized("watch_video_earn_more")));
    game.screenshot("FreeDiamondOfferPopup-another");

    // The second video is the day's last that the partner's reward pays: the reply after it says so.
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return offerState() == 3; }, "the daily limit");
    game.settle();
    EXPECT_TRUE(game.showsText(localized("more_in_24")));
    EXPECT_FALSE(game.isShown("FreeDiamondOfferPopup.btn_set_2"));
    game.screenshot("FreeDiamondOfferPopup-limit");
    EXPECT_EQ(server.account()["video_view_count"].GetInt(), 2);
    EXPECT_THAT(server.calls("PartnerReward"), SizeIs(2));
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
    game.script(test::OutsideService::Fyber, test::Outcome::Cancel);
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("video_did_not_complete_offer")));
    EXPECT_FALSE(sceneStack().getPopupByName("FreeDiamondOfferPopup"));
    game.tapText(localized("localization_close"));
    game.waitForNoPopup();
    EXPECT_EQ(lastPixel("VID_UPSELL_trigger_popup_closed"), "1");
    EXPECT_EQ(sceneStack().currentSceneName, SwitchSceneManager::getNameFromSceneType(SceneType::Events));
}

TEST_F(FreeDiamondOfferJourney, AnInboxReplyLostToTheBackgroundGivesTheWatchButtonBack)
{
    openOffer();
    game.holdReply("GetUserInbox");
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return !server.calls("GetUserInbox").empty(); }, "the inbox asked after the video");
    game.background(); // the inbox reply is lost with the requests on their way
    game.foreground();
    game.releaseReplies();
    game.settle();

    // As after a refused reply.
    expectAFreshOfferToWatch();
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return game.serviceCalls("playFyberAd").size() == 2; }, "a second video");
}

TEST_F(FreeDiamondOfferJourney, AnotherInboxCallDroppedWhileItsOwnIsOutLeavesTheOfferToItsOwnReply)
{
    openOffer(R"({"video_cap": 1})");
    game.holdReply("GetUserInbox");
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.waitUntil([&] { return server.calls("GetUserInbox").size() > inboxCalls; }, "the inbox asked after the video");
    // The top bar asks for the inbox too, and its request waits behind the offer's, which the server is answering.
    hud().refreshUserInbox();
    game.step();
    // The check after a return, which may come long after it once the network is back, polls anew and empties the
    // queue of requests not yet sent: the top bar's call alone is dropped, and the offer's goes on.
    ActionDataManager::singleton()->retryFirstPoll(true);
    game.step(2);
    game.releaseReplies();
    game.settle();

    // The offer's own reply says that the day's video is watched: the offer is over, where the other call's drop had
    // it offer another video from the player's data of before the video.
    ASSERT_EQ(game.popupName(), "FreeDiamondOfferPopup");
    EXPECT_EQ(offerState(), 3);
    EXPECT_TRUE(game.showsText(localized("more_in_24")));
}

TEST_F(FreeDiamondOfferJourney, AnInboxReplyThatAServerNoticeAnsweredGivesTheWatchButtonBack)
{
    openOffer();
    server.order("GetUserInbox", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tap("FreeDiamondOfferPopup.btn_set_2.btn_2");
    game.answerAlert("OK");
    game.settle();

    expectAFreshOfferToWatch();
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

class OneTimeOfferJourney : public test::Journey {
protected:
    static constexpr int kEvent = 4;
    static constexpr int kDiscount = 30;

    /// Enters a look that misses the top prize, closes the event, and closes its results, which then offer the prize.
    void missThePrize(int diamonds, const test::GameDriver::Device& device = {})
    {
        server.setGameData(fmt::format(R"({{"one_time_offer_discount_percent": "{}"}})", kDiscount));
        game.launch({.device = device, .account = fmt::format(R"({{"diamonds": {}}})", diamonds)});
        test::enterAndClose(server, kEvent, 2);
        test::pushEventPopup(game, kEvent, /*messageRead=*/false, 0);
        game.waitForPopup("EventResults");
        sceneStack().currentPopupAs<EventResults>()->onCloseBtnPressed();
        game.waitForPopup("OneTimeOfferPopup");
        if (const auto event = readModel<EventDataObject>(kEvent))
            prize = std::stoi(event->getPrizeItem());
        fullPrice = readGarments(prize)->getPrice(prize);
    }

    /// The line through the full price crosses its glyph and its number and ends where the number does, as far past
    /// it as it starts before the glyph: a line of one length ran on past a short price into the empty paper.
    void expectTheFullPriceStruckThroughAlone()
    {
        const auto* price = game.find<PlacableLabel>("OneTimeOfferPopup.txt_original_num");
        engine::Node* icon = game.find("OneTimeOfferPopup.icn_original");
        engine::Node* strike = game.find("OneTimeOfferPopup.strike");
        ASSERT_TRUE(price && price->getLbl() && icon && strike);
        const engine::Rect line = strike->getWorldBoundingBox();
        const float overhang = icon->getWorldBoundingBox().minX() - line.minX();
        // The number is set from the left of its box, which is wider than any price.
        const engine::Label& drawn = *price->getLbl();
        const engine::Rect box = drawn.getWorldBoundingBox();
        const float numberEnd = box.minX() + drawn.getTextSize().width * box.size.width / drawn.getContentSize().width;
        EXPECT_GE(overhang, 0) << "the line starts after the glyph";
        EXPECT_NEAR(line.maxX(), numberEnd + overhang, 1) << "the line ends away from the number's end";
    }

    std::int32_t prize = 0;
    int fullPrice = 0;
};

TEST_F(OneTimeOfferJourney, TheMissedPrizeIsBoughtOnceAtItsDiscount)
{
    missThePrize(5000);
    const int salePrice = OneTimeOfferPopup::salePrice(fullPrice, kDiscount);
    EXPECT_EQ(game.text("OneTimeOfferPopup.txt_original_num"), std::to_string(fullPrice));
    expectTheFullPriceStruckThroughAlone();
    EXPECT_EQ(game.text("OneTimeOfferPopup.txt_sale_num"), std::to_string(salePrice));
    EXPECT_EQ(game.text("OneTimeOfferPopup.txt_discount"), "30% OFF");

    game.doubleTap("OneTimeOfferPopup.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    const auto purchases = server.calls("BuyGarment");
    ASSERT_THAT(purchases, SizeIs(1)) << "the second tap waits for the first";
    EXPECT_EQ(purchases[0]["garment_id"], std::to_string(prize));
    EXPECT_EQ(purchases[0]["event_one_time"], "true");
    EXPECT_EQ(purchases[0]["premium"], "true");
    EXPECT_EQ(purchases[0]["OT"], "42");
    EXPECT_EQ(purchases[0]["eventid"], std::to_string(kEvent));
    EXPECT_EQ(purchases[0]["source"], "event_results_to_one_time_offer");
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 5000 - salePrice);
    EXPECT_TRUE(game.showsText(localized("purchase_complete")));

    game.tapText(localized("continue"));
    game.waitForNoPopup();
    EXPECT_FALSE(BuyGarment::bBuying);
    const auto pixels = server.pixels("Event");
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const auto& pixel) {
        return pixel["action_item"] == "one_time_popup" && pixel["action_taken"] == "close_clicked";
    }));
}

TEST_F(OneTimeOfferJourney, TheGarmentsPictureLeavesTheHairlineOfItsFrameWhole)
{
    missThePrize(5000, {.profile = test::kTablet});
    engine::Node* frame = game.find("OneTimeOfferPopup.img_bg");
    engine::Node* holder = game.find("OneTimeOfferPopup.img");
    ASSERT_TRUE(frame && holder && !holder->getChildren().empty());
    // The picture is white to its edges: standing on the line, it hid the frame's top and bottom but for the corners.
    const engine::Rect line = frame->getWorldBoundingBox();
    const engine::Rect picture = holder->getChildren().front()->getWorldBoundingBox();
    const float hairline = 3 * line.size.width / 600;
    EXPECT_GE(picture.minX(), line.minX() + hairline);
    EXPECT_LE(picture.maxX(), line.maxX() - hairline);
    EXPECT_GE(picture.minY(), line.minY() + hairline);
    EXPECT_LE(picture.maxY(), line.maxY() - hairline);
}

TEST_F(OneTimeOfferJourney, ShortOfDiamondsTheStoreOffersMoreOverTheOffer)
{
    missThePrize(3);
    game.tap("OneTimeOfferPopup.btn_action_2");
    game.waitForPopup("ConversionOutOfDiamondsPopup");
    EXPECT_TRUE(sceneStack().getPopupByName("OneTimeOfferPopup"));
    game.back();
    game.waitForPopup("OneTimeOfferPopup");
    game.tap("OneTimeOfferPopup.btn_action_1");
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 3);
}

TEST_F(OneTimeOfferJourney, APurchaseThatTheBackgroundCutShortCanBeMadeAgain)
{
    missThePrize(5000);
    game.holdReply("BuyGarment", R"({"status": "dropped"})");
    game.tap("OneTimeOfferPopup.btn_action_2");
    server.awaitCalls("BuyGarment");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_FALSE(BuyGarment::bBuying);
    game.tap("OneTimeOfferPopup.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(2));
    EXPECT_TRUE(game.showsText(localized("purchase_complete")));
}

/// The buy button is left on while the purchase is out, and so is the decline: declined, the offer slides out, and
/// the reply that comes meanwhile still ends the purchase, but opens nothing that calls back into the offer. The
/// thanks' button closed the offer once it had been freed, and the shortfall's store came up over the game. The thanks
/// and the server's message still tell the player what became of the purchase.
class DeclinedOfferJourney : public OneTimeOfferJourney {
protected:
    void declineAsThePurchaseLands(int diamonds, const char* reply = nullptr)
    {
        missThePrize(diamonds);
        if (reply)
            game.holdReply("BuyGarment", reply);
        else
            game.holdReply("BuyGarment");
        game.tap("OneTimeOfferPopup.btn_action_2");
        server.awaitCalls("BuyGarment");
        ASSERT_TRUE(test::answerAsThePopupSlidesOut(game, [this] { game.tap("OneTimeOfferPopup.btn_action_1"); }));
        EXPECT_FALSE(BuyGarment::bBuying);
    }

    /// The dialog's button, tapped once the offer has gone: under the address sanitizer a call into the offer shows.
    void answerOnceTheOfferHasGone(const std::string& label)
    {
        game.waitUntil([this] { return !game.find("OneTimeOfferPopup"); }, "the offer to go");
        game.tapText(label);
        game.waitForNoPopup();
    }

    long closePixels() const
    {
        const auto pixels = server.pixels("Event");
        return std::count_if(pixels.begin(), pixels.end(), [](const auto& pixel) {
            return pixel["action_item"] == "one_time_popup" && pixel["action_taken"] == "close_clicked";
        });
    }
};

TEST_F(DeclinedOfferJourney, ThePurchaseCountsAndIsStillThanked)
{
    declineAsThePurchaseLands(5000);
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 5000 - OneTimeOfferPopup::salePrice(fullPrice, kDiscount));
    ASSERT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("purchase_complete")));
    answerOnceTheOfferHasGone(localized("continue"));
    EXPECT_EQ(closePixels(), 1) << "the decline's own, and none for the thanks";
}

TEST_F(DeclinedOfferJourney, AShortfallOpensNoStore)
{
    declineAsThePurchaseLands(3);
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(DeclinedOfferJourney, ARefusalStillShowsTheServersMessage)
{
    declineAsThePurchaseLands(5000,
                              R"({"ResponseMetadata": {"status": 1, "title": "No offer", "message": "Sold out"}})");
    ASSERT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Sold out"));
    answerOnceTheOfferHasGone(localized("localization_ok"));
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 5000);
}

TEST_F(OneTimeOfferJourney, ReadsOnATablet)
{
    missThePrize(5000, {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("OneTimeOfferPopup.btn_action_2"));
    expectTheFullPriceStruckThroughAlone();
}

class BundleJourney : public test::Journey {
protected:
    static constexpr const char* kForCash = R"({"currency": "cash", "owned": false, "prize": "none"})";

    /// Two garments that the player does not own, priced as the catalogue has them.
    void openBundle(const std::string& account, const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = account});
        const auto forSale = server.products(kForCash, 2);
        first = forSale.at(0);
        second = forSale.at(1);
        auto data =
            engine::make<BundlePopupData>(std::vector{first.id, second.id}, std::vector{first.price, second.price});
        sceneStack().pushPopup("BundlePopup", "bundle", data, kReplacePrevious);
        game.waitForPopup("BundlePopup");
    }

    test::TestServer::Product first;
    test::TestServer::Product second;
};

TEST_F(BundleJourney, BothPiecesAreBoughtInOneRequestAtTheSumOfTheirPrices)
{
    openBundle(R"({"cash": 100000})");
    EXPECT_EQ(game.text("BundlePopup.txt_num"),
              HudTopLayout::getFontSymbol("cash") + " " + std::to_string(first.price + second.price));
    game.doubleTap("BundlePopup.btn_action_2");
    game.waitForNoPopup();
    const auto purchases = server.calls("BuyGarment");
    ASSERT_THAT(purchases, SizeIs(1));
    EXPECT_EQ(purchases[0]["garment_id"], fmt::format("{},{}", first.id, second.id));
    EXPECT_EQ(purchases[0]["premium"], "false");
    EXPECT_EQ(server.account()["cash"].GetInt(), 100000 - first.price - second.price);
    EXPECT_FALSE(BuyGarment::bBuying);
}

TEST_F(BundleJourney, ShortOfCashTheFirstOfferThenTheConversionResendsItInDiamonds)
{
    openBundle(R"({"cash": 1, "diamonds": 100000})");
    game.tap("BundlePopup.btn_action_2");
    game.waitForPopup("FirstIAPPopup");
    EXPECT_FALSE(BuyGarment::bBuying);
    sceneStack().popPopup();
    game.waitForPopup("BundlePopup");

    game.tap("BundlePopup.btn_action_2");
    // The bundle's shortfall says its one line twice, as message and as detail: the garment's own shortfall, which
    // says why above the amounts, is the popup's picture.
    test::waitForPopupUnphotographed(game, "ConversionPopup");
    EXPECT_EQ(game.text("ConversionPopup.txt_tip_1"), game.text("ConversionPopup.txt_tip_2"));
    game.tap("ConversionPopup.btn_action_2");
    game.waitForNoPopup();
    const auto purchases = server.calls("BuyGarment");
    ASSERT_THAT(purchases, SizeIs(3));
    EXPECT_EQ(purchases[2]["premium"], "true");
    EXPECT_FALSE(BuyGarment::bBuying);
}

TEST_F(BundleJourney, APurchaseThatTheBackgroundCutShortLeavesTheBundleToBuyOrClose)
{
    openBundle(R"({"cash": 100000})");
    game.holdReply("BuyGarment");
    game.tap("BundlePopup.btn_action_2");
    server.awaitCalls("BuyGarment");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // The return dropped the reply: the purchase is over, and the bundle answers again.
    EXPECT_FALSE(BuyGarment::bBuying);
    EXPECT_TRUE(game.find<PlacableButton>("BundlePopup.btn_action_2")->isEnabled());
    game.tap("BundlePopup.btn_close");
    game.waitForNoPopup();
}

TEST_F(BundleJourney, ReadsOnATablet)
{
    openBundle(R"({"cash": 100000})", {.profile = test::kTablet});
    EXPECT_TRUE(game.isShown("BundlePopup.btn_action_2"));
}

TEST_F(BundleJourney, WithASingleGarmentItShowsNoPriceAndBuysNothing)
{
    game.launch();
    const auto only = server.product(kForCash);
    sceneStack().pushPopup("BundlePopup", "bundle",
                           engine::make<BundlePopupData>(std::vector{only.id}, std::vector{only.price}),
                           kReplacePrevious);
    game.waitForPopup("BundlePopup");
    EXPECT_EQ(game.text("BundlePopup.txt_num"), "");
    game.tap("BundlePopup.btn_action_2");
    game.settle();
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(0));
}

} // namespace
} // namespace velloquin
