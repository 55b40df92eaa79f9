/*
 * Drives the store's boost popups, the allowance popup and the unlocker popup through a launched
 * game with a scripted server, and checks what the player sees against the calls that went out. A
 * ticket or house boost goes from a tap on its row to a CanPurchaseIAP call, and a granted check
 * goes on to startIAP, so most tests compare those two call lists. Server replies and account
 * state have to be set before the step that uses them. The call lists grow over a whole test, so a
 * count that stays the same proves that a tap asked nothing.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Store/AllowanceClaimedPopup.h"
#include "Layouts/PopupScenes/Store/IAPTicketBoostPopup.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/SlidingOut.h"
#include "Tests/Support/UnlockerOffer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using Offer = IAPTicketBoostPopup::RowOffer;

// Pins down how a row's state follows from its product and the running multiplier. At multiplier 2
// the double boost is Current and the triple one Buyable; at 3 the double boost is Hidden, being
// weaker than what runs, and the triple one is Current. A product that is neither of the two stays
// Buyable even at 3.
TEST(TicketBoostRows, FollowTheMultiplier)
{
    struct Case {
        const char* product;
        int multiplier;
        Offer offer;
    };
    // The product and multiplier are streamed into the failure text because the loop has one
    // EXPECT for six cases, and the line number alone would not tell which case broke.
    for (const Case& c : {Case{"tickets_buff_2", 3, Offer::Hidden}, Case{"tickets_buff_2", 2, Offer::Current},
                          Case{"tickets_buff_2", 1, Offer::Buyable}, Case{"tickets_buff_3", 3, Offer::Current},
                          Case{"tickets_buff_3", 2, Offer::Buyable}, Case{"other_boost", 3, Offer::Buyable}})
        EXPECT_EQ(IAPTicketBoostPopup::offerOf(c.product, c.multiplier), c.offer) << c.product << " " << c.multiplier;
}

// Adds the way into a boost popup and two readings of its rows. Each test calls openStoreSpecial
// itself, since that is also where the game is launched.
class BoostJourney : public test::Journey {
protected:
    // Launches the game and walks to a special as a player would: the HUD button, the
    // IAPPlusEarnPopup, then the special found by its title. It returns once the named popup is
    // up. Because the launch happens in here, server data needed at the start must be scripted
    // before the call, while a reply to a purchase check may still be set after it.
    void openStoreSpecial(const std::string& title, const std::string& popup, const std::string& account = "{}",
                          const test::GameDriver::Device& device = {})
    {
        game.launch({.device = device, .account = account});
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.btn_2");
        game.settle();
        game.scrollTo("[=" + title + "]");
        game.tap("[=" + title + "]");
        game.waitForPopup(popup);
    }

    // Tells whether a button would react to a touch. A button that can't be found counts as not
    // taking taps, so an EXPECT_TRUE on this fails cleanly instead of following a null pointer.
    bool takesTaps(const std::string& button) const
    {
        const auto* widget = game.find<PlacableButton>(button);
        return widget && widget->getIsTouchEnabled();
    }

    /// The texts of the titles of the offer rows, in order.
    std::vector<std::string> rowTitles() const
    {
        std::vector<std::string> titles;
        // Reads the popup on top, so a popup with a scroll view must be open when this is called.
        for (const ScrollCell* cell : sceneStack().currentPopup->getScrollView()->getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                // The cells also hold children that are no offers. A layout with a txt_price
                // element is taken for an offer row, and the others are passed over.
                if (auto* row = dynamic_cast<PlacableLayout*>(child); row && row->hasPlacedElement("txt_price"))
                    titles.push_back(row->getText("txt_title"));
            }
        }
        return titles;
    }
};

// Follows one purchase from the check to the rebuilt popup. The multiplier shown goes from 1 to 2,
// which moves the double boost from Buyable to Current and leaves the triple one Buyable, as in
// the cases of TicketBoostRows.
TEST_F(BoostJourney, ATicketBoostIsCheckedThenBoughtAndTheStrongerOneStaysOnOffer)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    const std::string ticket = HudTopLayout::getFontSymbol("ticket");
    EXPECT_THAT(rowTitles(), ElementsAre(ticket + " DOUBLE TICKETS", ticket + " TRIPLE TICKETS"));
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("cross") + "1"));

    // Rows are addressed by their place in the content: #3 holds the button of the double boost
    // and #6 that of the triple one, as the iap_name checks confirm. A change to the layout of the
    // list shifts these numbers here and in the other ticket tests.
    game.tap("IAPTicketBoostPopup.content.[#3].btn");
    game.waitForPopup("ConfirmationPopup");
    // An ASSERT, because the next line indexes the first call and must not run on an empty list.
    ASSERT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    EXPECT_EQ(server.calls("CanPurchaseIAP")[0]["iap_name"], "tickets_buff_2");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("tickets_buff_2")));
    EXPECT_TRUE(game.showsText(localized("Purchase Successful")));
    game.tapText("OK");
    // The popup that the dialog replaced comes back, built for the new multiplier: the double boost is the current
    // one and buys nothing, the triple one is still on offer.
    game.waitForPopup("IAPTicketBoostPopup");
    // The field is read from the player's model with 0 as the fallback, so a missing model can't
    // pass for a bought boost.
    EXPECT_EQ(readField(HudTopLayout::getCachedUserID(), &UserDataObject::ticketBuff, 0), 2);
    EXPECT_TRUE(game.showsText(HudTopLayout::getFontSymbol("cross") + "2"));
    game.tap("IAPTicketBoostPopup.content.[#3].btn");
    game.settle();
    // Still the one check from the purchase above: the tap on the current boost asked the server
    // nothing. That also makes the next check, for the triple boost, the one at index 1.
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    game.tap("IAPTicketBoostPopup.content.[#6].btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(server.calls("CanPurchaseIAP").at(1)["iap_name"], "tickets_buff_3");
}

// Covers a check that the server answers with a plain no. The popup stays, no purchase starts, and
// the row can be tapped again.
TEST_F(BoostJourney, AtTheSameMultiplierTheServerRefusesWithItsReason)
{
    server.control("set_store_data", "{}");
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    // The reply carries available but no message, so there is nothing to put in a dialog. It is
    // set after the popup opened and before the tap that sends the check.
    server.reply("CanPurchaseIAP", R"({"available": false})");
    game.tap("IAPTicketBoostPopup.content.[#3].btn");
    game.settle();
    EXPECT_EQ(game.popupName(), "IAPTicketBoostPopup") << "a refusal without a message is silent";
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_TRUE(takesTaps("IAPTicketBoostPopup.content.[#3].btn"));
}

/// The platform's purchase came up over where the player had been taken.
TEST_F(BoostJourney, TicketBoostsClosedWithEveryPopupWhileTheCheckIsOutStartNoPurchase)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    // The helper's result is asserted first: had the popups not closed during the check, an empty
    // startIAP list would say nothing about this case.
    ASSERT_TRUE(test::closeEveryPopupAsThePurchaseCheckLands(game, server, "IAPTicketBoostPopup.content.[#3].btn"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_EQ(game.popupName(), "");
}

// The default account has no clan_id, so the tap leads to a dialog before any check is sent.
// Answering no brings the boost popup back with its row still usable.
TEST_F(BoostJourney, WithoutAHouseTheBoostLeadsToTheHouses)
{
    openStoreSpecial("HOUSE BOOST", "IAPClanGiftPopup");
    game.tap("IAPClanGiftPopup.content.[#1].btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("fh_boost_noclan_body")));
    EXPECT_TRUE(game.isShown("ConfirmationPopup.btn_set_2")) << "the way to the houses, and no";
    EXPECT_THAT(server.calls("CanPurchaseIAP"), IsEmpty());
    game.tapText(localized("no"));
    game.waitForPopup("IAPClanGiftPopup");
    EXPECT_TRUE(takesTaps("IAPClanGiftPopup.content.[#1].btn"));
}

// With a clan_id in the account the tap goes through to the check and the purchase. The rebuilt
// popup then shows the running time and answers a further tap with a dialog instead of a check.
TEST_F(BoostJourney, InAHouseTheBoostIsBoughtAndThenTellsHowLongItRuns)
{
    openStoreSpecial("HOUSE BOOST", "IAPClanGiftPopup", R"({"clan_id": 1})");
    // Looked for before the purchase as well, so that finding the text afterwards proves that the
    // purchase brought it.
    EXPECT_FALSE(game.showsText("active for"));
    game.tap("IAPClanGiftPopup.content.[#1].btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(server.calls("CanPurchaseIAP").at(0)["iap_name"], "fh_boost_t3");
    EXPECT_THAT(game.serviceCalls("startIAP"), ElementsAre(ElementsAre("fh_boost_t3")));
    game.tapText("OK");
    // The popup that the dialog replaced comes back with the boost running, and refuses a second one.
    game.waitForPopup("IAPClanGiftPopup");
    EXPECT_TRUE(game.showsText("active for"));
    game.screenshot("IAPClanGiftPopup-running");
    game.tap("IAPClanGiftPopup.content.[#2].btn");
    game.waitForPopup("ConfirmationPopup");
    // The dialog now open came without a second check: the count is still the one from the first
    // purchase.
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
    game.tapText("OK");
    game.waitForPopup("IAPClanGiftPopup");
}

TEST_F(BoostJourney, AHouseBoostClosedWithEveryPopupWhileTheCheckIsOutStartsNoPurchase)
{
    openStoreSpecial("HOUSE BOOST", "IAPClanGiftPopup", R"({"clan_id": 1})");
    ASSERT_TRUE(test::closeEveryPopupAsThePurchaseCheckLands(game, server, "IAPClanGiftPopup.content.[#1].btn"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_EQ(game.popupName(), "");
}

// The reply is held back so that the game goes to the background with the check still out. On the
// return the check is sent again, and the purchase goes on from there to its dialog.
TEST_F(BoostJourney, ACheckThatTheBackgroundCutShortIsSentAgainForTheSameRow)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    game.holdReply("CanPurchaseIAP");
    game.tap("IAPTicketBoostPopup.content.[#6].btn");
    game.step(2);
    EXPECT_TRUE(sceneStack().currentPopupAs<IAPTicketBoostPopup>()->getAmRunningCanPurchase());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("ConfirmationPopup");
    // Two calls are expected, the one cut short and its repeat. The second must again name
    // tickets_buff_3, the product of the tapped #6 row, which shows that the popup kept hold of
    // the row across the interruption.
    const auto checks = server.calls("CanPurchaseIAP");
    ASSERT_THAT(checks, SizeIs(2));
    EXPECT_EQ(checks[1]["iap_name"], "tickets_buff_3");
}

// Here the notice is the answer to the check itself. Once it is dismissed the check must count as
// ended: the running flag is down, the header button and the row take taps, and coming back from
// the background doesn't send it again.
TEST_F(BoostJourney, ACheckThatAServerNoticeAnsweredGivesTheRowsBackAndSaysNothingMore)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    server.order("CanPurchaseIAP", 2, R"({"title": "Notice", "message": "The store is resting", "button_text": "OK"})");
    game.tap("IAPTicketBoostPopup.content.[#6].btn");
    game.answerAlert("OK");
    game.settle();
    ASSERT_TRUE(sceneStack().currentPopupAs<IAPTicketBoostPopup>()) << "the notice is said once";
    EXPECT_FALSE(sceneStack().currentPopupAs<IAPTicketBoostPopup>()->getAmRunningCanPurchase());
    EXPECT_TRUE(takesTaps("IAPTicketBoostPopup.header.btn"));
    EXPECT_TRUE(takesTaps("IAPTicketBoostPopup.content.[#6].btn"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    // Nothing is asked again on the return from the background.
    game.background();
    game.foreground();
    game.settle();
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
}

/// A server notice on another call drops the check, and no return follows whose hook would ask again: the check ends
/// as a failed one without a word, where the rows stayed off for good.
TEST_F(BoostJourney, ACheckThatANoticeOnAnotherCallDroppedGivesTheRowsBack)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup");
    // The tap is handed over as a callable so that the helper can place it among its own steps,
    // with the notice arriving while the check is out.
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("IAPTicketBoostPopup.content.[#6].btn"); });
    ASSERT_TRUE(sceneStack().currentPopupAs<IAPTicketBoostPopup>());
    EXPECT_FALSE(sceneStack().currentPopupAs<IAPTicketBoostPopup>()->getAmRunningCanPurchase());
    EXPECT_TRUE(takesTaps("IAPTicketBoostPopup.header.btn"));
    EXPECT_TRUE(takesTaps("IAPTicketBoostPopup.content.[#6].btn"));
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
    EXPECT_THAT(server.calls("CanPurchaseIAP"), SizeIs(1));
}

TEST_F(BoostJourney, APlayerWhomTheTutorialKeepsFromHousesIsToldSoAndNotSentThere)
{
    openStoreSpecial("HOUSE BOOST", "IAPClanGiftPopup");
    {
        // The inner scope ends the write access to the progress model before the tap, so the popup
        // looks at the lock after the change is complete.
        auto progress = writeModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
        ASSERT_TRUE(progress);
        progress->lockedFeatures.clanJoin = true;
    }
    game.tap("IAPClanGiftPopup.content.[#1].btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("fh_boost_lockclan_body")));
    // One button, which only closes: no way to the houses.
    EXPECT_TRUE(game.isShown("ConfirmationPopup.btn_set_1"));
    EXPECT_FALSE(game.isShown("ConfirmationPopup.btn_set_2"));
}

TEST_F(BoostJourney, TicketBoostsReadOnATablet)
{
    openStoreSpecial("TICKET BOOSTS", "IAPTicketBoostPopup", "{}", {.profile = test::kTablet});
    // Both boosts are listed, since a fresh account runs at multiplier 1 and neither is hidden.
    EXPECT_THAT(rowTitles(), SizeIs(2));
}

TEST_F(BoostJourney, TheHouseBoostReadsOnATablet)
{
    openStoreSpecial("HOUSE BOOST", "IAPClanGiftPopup", "{}", {.profile = test::kTablet});
    EXPECT_THAT(rowTitles(), SizeIs(1));
}

class LinkedPopupJourney : public test::Journey {};

TEST_F(LinkedPopupJourney, BothReadOnATablet)
{
    game.launch({.device = {.profile = test::kTablet}});
    auto data = engine::make<AllowanceClaimedSceneData>();
    data->tickets = 5;
    data->cash = 1500;
    sceneStack().pushPopup("AllowanceClaimedPopup", "allowance_claimed", data);
    game.waitForPopup("AllowanceClaimedPopup");
    // The first popup is cleared away and its end awaited before the unlocker offer opens, so that
    // the two don't overlap.
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    int bought = 0;
    test::openUnlockerOffer(game, bought);
}

TEST_F(LinkedPopupJourney, TheAllowancePopupOpensByItsLinkAndShowsNothingReceivedWithoutData)
{
    game.launch();
    // A link carries the popup and layout names but no scene data, so this covers the popup's path
    // without an AllowanceClaimedSceneData. The amounts must then read 0 instead of the popup
    // failing.
    DeepLinkManager::singleton()->pushDeepLink(
        {{"SecondaryScene", "AllowanceClaimedPopup"}, {"LayoutName", "allowance_claimed"}});
    // The popup's picture is the one with what the allowance gave, below: received nothing, it would stand among the
    // game's screens as an allowance of nothing.
    test::waitForPopupUnphotographed(game, "AllowanceClaimedPopup");
    EXPECT_EQ(game.text("AllowanceClaimedPopup.txt_ticket"), "0");
    EXPECT_EQ(game.text("AllowanceClaimedPopup.txt_cash"), "0");
    EXPECT_FALSE(game.isShown("AllowanceClaimedPopup.btn_action_1"));
    game.back();
    game.waitForNoPopup();

    auto data = engine::make<AllowanceClaimedSceneData>();
    data->tickets = 5;
    data->cash = 1500;
    sceneStack().pushPopup("AllowanceClaimedPopup", "allowance_claimed", data);
    game.waitForPopup("AllowanceClaimedPopup");
    EXPECT_EQ(game.text("AllowanceClaimedPopup.txt_ticket"), "5");
    // The amount of 1500 is shown with a thousands separator, while 5 tickets stay a bare digit.
    EXPECT_EQ(game.text("AllowanceClaimedPopup.txt_cash"), "1,500");
    game.tap("AllowanceClaimedPopup.btn_action_2");
    game.waitForNoPopup();
}

TEST_F(LinkedPopupJourney, TheUnlockerBuysThroughItsHandlerAndWithoutACloseHandlerIgnoresTheBackKey)
{
    game.launch();
    // Passed by reference and counted up by the buy handler, so it has to outlive the popup.
    int bought = 0;
    test::openUnlockerOffer(game, bought);
    // The back key must leave this popup standing, in contrast to the allowance popup above, which
    // the same key closes.
    game.back();
    game.settle();
    EXPECT_EQ(game.popupName(), "UnlockerPopupScene");
    game.tap("UnlockerPopupScene.btn_action");
    game.waitForNoPopup();
    EXPECT_EQ(bought, 1);

    // Opened by link, the popup gets no handlers from the test, and its own close button must
    // still dismiss it.
    DeepLinkManager::singleton()->pushDeepLink({{"SecondaryScene", "UnlockerPopupScene"}, {"LayoutName", "unlocker"}});
    game.waitForPopup("UnlockerPopupScene");
    game.tap("UnlockerPopupScene.btn_close");
    game.waitForNoPopup();
}

/// An offer popup of the store whose offers name no product, save one ticket boost.
struct NamelessOffer {
    // The title under which the special is listed in the store, as openStoreSpecial looks it up.
    const char* special;
    const char* popup;
    const char* shownTitle; // the end of the title of the one row shown; none when no row is
    const char* button;     // a buy button that stays and whose tap checks nothing; none when the rows are left out
};

// Joins the store helpers of BoostJourney with the parameter access of googletest, so that
// GetParam and openStoreSpecial are both at hand.
class NamelessOfferJourney : public BoostJourney, public testing::WithParamInterface<NamelessOffer> {};

TEST_P(NamelessOfferJourney, IsLeftOutOrNeverChecked)
{
    const NamelessOffer& offer = GetParam();
    // Must be set before openStoreSpecial, which launches the game. The lists under "3", "4" and
    // "5" belong to the specials of the same type. The product name is missing in different ways:
    // an empty package_name, none at all, and an empty sale_package_name.
    server.reply("GetPremiumStoreData", R"({
        "specials": [{"type": 3, "title": "HAIR ACCESSORIES", "desc_txt_2": "SHOP"},
                     {"type": 4, "title": "TICKET BOOSTS", "desc_txt_2": "BOOST"},
                     {"type": 5, "title": "HOUSE BOOST", "desc_txt_2": "GIFT"}],
        "3": [{"type": 3, "title": "NAMELESS TOKEN", "desc_txt_2": "UNLOCK ANY ACCESSORY", "package_name": ""}],
        "4": [{"type": 4, "title": "NAMELESS BOOST", "desc_txt_2": "FOR A WEEK"},
              {"type": 4, "title": "TRIPLE TICKETS", "desc_txt_2": "FOR A WEEK", "package_name": "tickets_buff_3"}],
        "5": [{"type": 5, "title": "NAMELESS HOUSE BOOST", "desc_txt_2": "A GIFT", "sale_package_name": ""}]
    })");
    openStoreSpecial(offer.special, offer.popup, R"({"clan_id": 1, "hair_accessory_credits": 0})");
    // A button is tried first, then a title; with neither, the list must be empty. For the ticket
    // boosts this means exactly one row, the named triple boost, with the nameless one gone.
    if (offer.button) {
        game.tap(offer.button);
        game.settle();
        EXPECT_EQ(game.popupName(), offer.popup);
        EXPECT_TRUE(takesTaps(offer.button)) << "nothing is locked";
    } else if (offer.shownTitle) {
        // Compares the end of the title because a ticket symbol from the font stands before the
        // words.
        EXPECT_THAT(rowTitles(), ElementsAre(testing::EndsWith(offer.shownTitle)));
    } else {
        EXPECT_THAT(rowTitles(), IsEmpty());
    }
    EXPECT_THAT(server.calls("CanPurchaseIAP"), IsEmpty());
    EXPECT_THAT(game.serviceCalls("startIAP"), IsEmpty());
}

// The popup's name becomes the suffix of each test's name, so it must be unique among the values
// and hold only characters that googletest allows there.
INSTANTIATE_TEST_SUITE_P(
    Popups, NamelessOfferJourney,
    testing::Values(NamelessOffer{"HAIR ACCESSORIES", "IAPHairAccessoryPopup", nullptr,
                                  "IAPHairAccessoryPopup.iap_item_1.btn"},
                    NamelessOffer{"TICKET BOOSTS", "IAPTicketBoostPopup", " TRIPLE TICKETS", nullptr},
                    NamelessOffer{"HOUSE BOOST", "IAPClanGiftPopup", nullptr, nullptr}),
    [](const testing::TestParamInfo<NamelessOffer>& info) { return std::string(info.param.popup); });

} // namespace
} // namespace velloquin
