/*
 * Buys garments in the event room, mostly from the alert row that stands in for a tile once it has
 * scrolled out of view. A test tries a garment on, scrolls away, and goes through the row's buy,
 * cancel and confirm buttons; the outcome is read from the server's journal and account as well as
 * from the room. Two states have to end with each purchase, the static BuyGarment::bBuying and the
 * room's own confirmation, and the tests with the background and with a notice check that neither
 * is left on.
 */
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/Actions/BuyGarment.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class BuyingJourney : public test::EventRoomFixture {
protected:
    using Product = test::TestServer::Product;

    void openRoom(const std::string& account = "{}")
    {
        launch(account);
        openEvent(kSignatureLook);
    }

    /// The first of the shop's garments that are sold singly and have those values.
    std::vector<Product> inShop(const std::string& moreValues = "") const
    {
        // The extra values are spliced in before the closing brace, so they have to begin with a
        // comma, as in ', "currency": "cash"'.
        return server.products(R"({"owned": false, "prize": "none", "is_in_set": false)" + moreValues + "}");
    }

    /// Leaves the garment on the avatar and its tile out of view.
    void tryOnAndScrollAway(std::int32_t garmentId)
    {
        tapGarment(garmentId);
        // Ten drags at most, so a list that cannot scroll further ends in a failed wait below and
        // not in an endless loop.
        for (int drags = 0; drags < 10 && room().getVisibleGarmentIconLayout(garmentId); ++drags) {
            game.drag("content", {0, 400});
            game.settle();
        }
        game.waitFor("style_alert_garment.btn_buy");
    }

    void tapAndSettle(const std::string& button)
    {
        game.tap("style_alert_garment." + button);
        game.settle();
    }

    // Read from the server's account, so a purchase counts once it is booked there and not when
    // the screen shows it.
    int cash() const { return server.account()["cash"].GetInt(); }
};

TEST_F(BuyingJourney, ASecondUnownedGarmentReplacesTheFirstAndSaysSoOnce)
{
    openRoom();
    std::map<std::string, std::int32_t> byType;
    for (const Product& product : inShop()) {
        // Types already present are ignored by emplace, which leaves one garment for each of three
        // types. Two garments of one type would displace each other anyway and prove nothing about
        // unowned ones.
        if (byType.size() < 3)
            byType.emplace(product.details["tech_type"].GetString(), product.id);
    }
    auto next = byType.begin();
    const std::int32_t first = next++->second, second = next++->second, third = next->second;

    tapGarment(first);
    tapGarment(second);
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForNoPopup();
    EXPECT_THAT(wornClothes(), Not(Contains(first)));

    tapGarment(third);
    // The rule was explained at the second garment; the third replaces it in silence.
    EXPECT_EQ(game.popupName(), "");
    EXPECT_THAT(wornClothes(), Not(Contains(second)));
    EXPECT_EQ(room().outfit.unownedGarmentId, third);
}

TEST_F(BuyingJourney, TheClosetOfTheTopBarDecidesWhetherATriedOnGarmentIsOwned)
{
    openRoom();
    const std::int32_t garment = inShop().front().id;
    // The bar now stands for another player's id, so it cannot say what this player owns, and the
    // room does not mark the garment as unowned.
    hud().setUserGarmentDataID(HudTopLayout::getCachedUserID() + 1);
    tapGarment(garment);
    EXPECT_THAT(wornClothes(), Contains(garment));
    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment) << "the bar's closet is not known yet";
}

TEST_F(BuyingJourney, TheAlertRowBuysAfterACancelAndAgainAfterAPurchase)
{
    openRoom();
    const std::vector<Product> garments = inShop(R"(, "currency": "cash")");
    int expectedCash = cash();
    for (const Product& garment : {garments[0], garments[1]}) {
        // The journal is cleared in each round so that one purchase is expected both times, not
        // one and then two.
        server.clearJournal();
        tryOnAndScrollAway(garment.id);
        EXPECT_THAT(game.text("style_alert_garment.buy.txt"), HasSubstr(garment.name));
        game.screenshot("TryingOnAlert");
        tapAndSettle("btn_buy");
        tapAndSettle("btn_cancel");
        tapAndSettle("btn_buy");
        game.screenshot("TryingOnAlertConfirm");
        // The text starts with a space: a price of 5000 reads " $5,000".
        EXPECT_EQ(game.text("style_alert_garment.confirm.txt"), " $" + StringUtil::FormatWithCommas(garment.price));

        // The second tap of the pair must not buy again, which the single call below confirms.
        game.doubleTap("style_alert_garment.btn_confirm");
        game.settle();
        const auto purchases = server.calls("BuyGarment");
        ASSERT_THAT(purchases, SizeIs(1));
        EXPECT_EQ(purchases[0]["garment_id"], std::to_string(garment.id));
        // The subtraction stays in expectedCash, so the second round is measured against what the
        // first one left.
        EXPECT_EQ(cash(), expectedCash -= garment.price);
        EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment);
        EXPECT_THAT(wornClothes(), Contains(garment.id));
        EXPECT_FALSE(game.isShown("style_alert_garment.btn_confirm"));
    }
}

TEST_F(BuyingJourney, TheQuestionNamesTheBoostedPrice)
{
    server.setGameData(R"({"fh_boost_discount_percentage": 50})");
    // The boost runs for another 3600 seconds, one hour, by the server's clock and not the
    // machine's.
    openRoom(R"({"clan_id": 1, "fh_boost_expires": )" + std::to_string(server.now() + 3600) + "}");
    const Product garment = inShop(R"(, "currency": "cash")")[0];
    tryOnAndScrollAway(garment.id);
    tapAndSettle("btn_buy");
    // At 50 percent off, a garment listed at 3000 is offered for " $1,500".
    EXPECT_EQ(game.text("style_alert_garment.confirm.txt"), " $" + StringUtil::FormatWithCommas(garment.price / 2));
}

TEST_F(BuyingJourney, APrizeIsNotSold)
{
    openRoom();
    const Product garment = inShop()[0];
    tryOnAndScrollAway(garment.id);
    // The shop query leaves prizes out, so one is put in the place of the garment tried on after
    // the row has appeared.
    room().outfit.unownedGarmentId = server.product(R"({"prize": "event_only", "owned": false})").id;
    game.tap("style_alert_garment.btn_buy");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("prize"));
    game.tapText("Continue");
    game.waitForNoPopup();
    // Once the dialog is closed the row offers its first button again, and nothing has been sent.
    EXPECT_TRUE(game.isShown("style_alert_garment.btn_buy"));
    EXPECT_THAT(server.calls("BuyGarment"), IsEmpty());
}

TEST_F(BuyingJourney, ARefusedPurchaseLeavesTheLookOnAndTheRowAlive)
{
    openRoom();
    const Product garment = inShop()[0];
    tryOnAndScrollAway(garment.id);
    // The refusal serves one call: the second attempt below reaches the server's ordinary answer
    // and succeeds.
    server.reply("BuyGarment", R"({"ResponseMetadata": {"status": 1, "title": "Sorry", "message": "Sold out"}})");
    tapAndSettle("btn_buy");
    game.tap("style_alert_garment.btn_confirm");
    game.waitForPopup("ConfirmationPopup");
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();
    EXPECT_THAT(wornClothes(), Contains(garment.id));

    tapAndSettle("btn_buy");
    tapAndSettle("btn_confirm");
    EXPECT_TRUE(room().isBought(garment.id));
}

TEST_F(BuyingJourney, APurchaseThatTheBackgroundCutShortIsFoundInTheCloset)
{
    openRoom();
    const Product garment = inShop()[0];
    tryOnAndScrollAway(garment.id);
    tapAndSettle("btn_buy");
    // The reply is held back, so the app goes to the background with the purchase still
    // unanswered.
    game.holdReply("BuyGarment");
    tapAndSettle("btn_confirm");
    game.background();
    game.releaseReplies();
    game.foreground();
    // Both flags are awaited, because the purchase in flight and the room's confirmation of it can
    // end at different times.
    game.waitUntil([] { return !BuyGarment::bBuying && !room().isPurchaseBeingConfirmed(); });
    game.settle();

    EXPECT_EQ(room().outfit.unownedGarmentId, kNoGarment);
    EXPECT_THAT(wornClothes(), Contains(garment.id));
}

/// A server notice on another call drops the purchase, and no return follows whose check could end it: it ends there,
/// where the room's buying stayed off for good.
TEST_F(BuyingJourney, APurchaseThatANoticeOnAnotherCallDroppedIsOverAtOnce)
{
    openRoom();
    const Product garment = inShop()[0];
    tryOnAndScrollAway(garment.id);
    tapAndSettle("btn_buy");
    // Another screen's call meets a notice, and takes with it the purchase, which waits in the client's queue behind
    // it. Both are made before the next frame, which is when the notice's reply is read at the earliest.
    test::callIntoANotice(server);
    // Calls the handler directly, since a tap and its settling would let frames pass before the
    // purchase is queued.
    room().buyYesHandler(nullptr);
    // Without a purchase in flight the checks after the notice would pass with nothing dropped.
    ASSERT_TRUE(BuyGarment::bBuying);
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(BuyGarment::bBuying) << "the purchase stayed the one in flight";
    EXPECT_FALSE(room().isPurchaseBeingConfirmed());
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(1)) << "the purchase went out after the notice";
}

} // namespace
} // namespace velloquin
