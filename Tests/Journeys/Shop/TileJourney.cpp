/*
 * Follows a garment tile from being hung in a list to the end of its purchase, and checks its tag,
 * price, lock and colour on the way. A case launches the game, puts a bare stage in place of the
 * dressing room, and hangs tiles there whose callbacks record into the fixture. The helpers build
 * on one another: hanging, then selecting and tapping once, then tapping again to buy. Buying is
 * guarded by two static flags, one on the tile class and one on the request, so many cases end by
 * checking that both are down, whether the purchase succeeded, failed or was dropped.
 */
#include "Avatar/GarmentIcon.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Shop/BrandInfoSceneData.h"
#include "Layouts/PopupScenes/Store/BundlePopupData.h"
#include "Layouts/PopupScenes/Store/FirstIAPPopup.h"
#include "Layouts/Shop/BuyItemClass.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Layouts/Shop/Pricing.h"
#include "Layouts/Shop/StoreData.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Shop/Storefront.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "Tests/Support/TutorialEvents.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <fmt/core.h>

#include <algorithm>

using namespace velloquin;
using testing::HasSubstr;
using testing::Not;

namespace {

// Conditions that a product must meet to be picked. Leaving out owned garments and parts of a set
// makes the second tap send a purchase and not open something else.
constexpr const char* kForCash = R"({"owned": false, "currency": "cash", "is_in_set": false, "is_new": false})";
constexpr const char* kForDiamonds = R"({"owned": false, "currency": "diamonds", "is_in_set": false, "prize": "none"})";

/// A list in which tiles behave as they do in the dressing room. It is a stage of the tests' own, so the popups that
/// open over it leave no pictures among the game's screens: other journeys photograph them over the game's.
struct Rail : PushedSceneBase, GarmentTileHost {
    void onEnter() override
    {
        // The layout has to be parsed before the scroll view and the named parts can be found.
        parseIfEmpty();
        PushedSceneBase::onEnter();
        getScrollView()->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
        for (const char* part : {"refresh", "scroller"})
            setChildVisible(part, false);
    }
    bool isCurrentlyBorrowed(std::int32_t id) const override { return id == borrowedId; }
    bool wasBorrowedForResubmit(std::int32_t) const override { return false; }
    void garmentTileSelected() override {}
    void setEnabledAllShopButtons(bool) override {}
    void setEnableAllWearingButtons(bool) override {}
    bool isShareEnabled() const override { return shareEnabled; }

    // Matches no garment until a test lends one by setting its id.
    std::int32_t borrowedId = -1;
    bool shareEnabled = true;
};

class GarmentTile : public test::Storefront {
protected:
    void openRail(const std::string& account = R"({"cash": 50000, "diamonds": 50000})")
    {
        launch(account);
        // The stage must be registered under its name before that name is pushed, and both need a
        // running game.
        test::FrameworkRig::standIn<Rail>({"Rail"});
        sceneStack().pushScene("Rail", "base");
        game.waitForScene("Rail");
    }

    GarmentIconLayout& hang(std::int32_t id, const std::function<void(GarmentIconLayout&)>& prepare = {})
    {
        auto* tile = createLayout<GarmentIconLayout>(id);
        tile->isDressingRoomTile = true;
        tile->setBoughtGarmentCB([this](std::int32_t boughtId) { bought.push_back(boughtId); });
        tile->setFailedGarmentCB([this] { ++failures; });
        // Runs before the tile joins the list, so whatever it sets is already there when the tile
        // first shows.
        if (prepare)
            prepare(*tile);
        list().addData(tile);
        game.settle();
        return *tile;
    }

    /// Selects the tile and taps its button once, which leaves the confirm button.
    GarmentIconLayout& offer(std::int32_t id)
    {
        GarmentIconLayout& tile = hang(id);
        // The action button belongs to a selected tile, so selecting comes before the tap.
        tile.toggleSelected(true);
        game.tap(*tile.find("btn_action"));
        game.settle();
        return tile;
    }

    GarmentIconLayout& buy(std::int32_t id)
    {
        GarmentIconLayout& tile = offer(id);
        // The second tap is the confirmation. Whether it leads to a request, a popup or a message
        // depends on the garment and the wallet.
        game.tap(*tile.find("btn_action"));
        game.settle();
        return tile;
    }

    void closePopups()
    {
        sceneStack().popAllPopup();
        game.waitForNoPopup();
    }

    // Reads whichever popup is on top, so wait for the right one before calling this with its
    // type.
    template <class Data>
    static Data& popupData()
    {
        return *sceneStack().currentPopup->sceneDataAs<Data>();
    }
    // True while either flag is up, so expecting false checks that both have been released.
    static bool isBuyingLocked() { return GarmentIconLayout::isBuying || BuyGarment::bBuying; }
    static bool isGrey(const GarmentIconLayout& tile)
    {
        return tile.getGarmentIcon()->getProgram() == GarmentIconLayout::getIconGreyShader();
    }
    // The balance on the server, which shows what was really charged, and not the one on screen.
    int cash() const { return server.account()["cash"].GetInt(); }

    std::vector<std::int32_t> bought;
    int failures = 0;
};

TEST_F(GarmentTile, OneTagShowsByPriority)
{
    struct Case {
        bool unworn, runway, reward, borrowable;
        int ageInSeconds;
        const char* tag;
    };
    // Each of the first rows drops the tag that won before it: unworn beats runway, runway beats
    // prize. In the fourth the garment is still a prize, but being borrowable it shows as new
    // instead. The last two sit on the edge of seven days: at 604,799 seconds the garment is still
    // new, at 604,800 it has no tag.
    const Case cases[] = {
        {true, true, true, false, 0, "unworn"},       {false, true, true, false, 0, "runway"},
        {false, false, true, false, 0, "prize"},      {false, false, true, true, 0, "new"},
        {false, false, false, false, 604'799, "new"}, {false, false, false, false, 604'800, ""},
    };
    openRail();
    const std::int32_t id = server.product(R"({"is_new": true, "owned": false})").id;
    const auto idIf = [id](bool listed) { return listed ? std::vector{id} : std::vector<std::int32_t>(); };

    for (const Case& each : cases) {
        writeModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID())->setUnusedGarments(idIf(each.unworn));
        storeData().rewardItemIds = idIf(each.reward);
        storeData().frenzyPrizeGarmentIds = {each.runway ? id : 0};
        const GarmentIconLayout& tile = hang(id, [&](GarmentIconLayout& fresh) {
            fresh.isBorrowable = each.borrowable;
            const std::int32_t startDate = garmentValue(id, &GarmentDataManager::getStoreStartDate);
            // The clock is set from the garment's own start date, so its age is exact whatever
            // date the catalogue gives.
            ActionManager::singleton()->noteServerTime(startDate + each.ageInSeconds);
        });
        // The pointer difference is the index of the case, which names the failing row.
        EXPECT_EQ(tagsOf(tile), each.tag) << "case " << &each - cases;
    }
    game.screenshot("StageGarmentTileTags");
}

TEST_F(GarmentTile, ATagStretchesToItsText)
{
    openRail();
    const GarmentIconLayout& tile = hang(server.product(R"({"is_new": true, "owned": false})").id);
    PlacableLabel* label = tile.findLabel("alert_new.txt");

    // The repeated text shows that setting it again does not stretch the tag further. The longer
    // one shows that the middle and the right end move along with the text.
    for (const char* text : {"BRAND NEW", "BRAND NEW", "BRAND NEW IN TOWN"}) {
        GarmentIconLayout::setAlertLabel(label, text, false);
        const float textEnd = label->getBoundingBox().maxX();
        EXPECT_NEAR(tile.find("alert_new.m")->getBoundingBox().maxX(), textEnd, 3);
        EXPECT_NEAR(tile.find("alert_new.r")->getPositionX(), textEnd, 3);
    }
}

TEST_F(GarmentTile, ALoanReplacesTheTagAndTheBuyButton)
{
    openRail();
    const std::int32_t id = server.product(kForCash).id;
    bool available = true;
    GarmentIconLayout& tile = hang(id);
    // The delegate reads the variable by reference, so changing it later alters the answer at the
    // next selection.
    tile.setcanBorrowDelegate([&](std::int32_t) { return available; });
    tile.setIsBorrowable(true);
    EXPECT_EQ(tagsOf(tile), "unworn");

    sceneStack().currentSceneAs<Rail>()->borrowedId = id;
    tile.toggleSelected(true);
    EXPECT_EQ(tagsOf(tile), "borrow");
    EXPECT_FALSE(game.isShown("btn_action"));

    // The garment can no longer be lent, so the button to buy returns. The tag stays, because the
    // stage still names the garment as borrowed.
    available = false;
    tile.toggleSelected(true);
    EXPECT_EQ(tagsOf(tile), "borrow");
    EXPECT_EQ(game.text("btn_action"), "BUY");
}

TEST_F(GarmentTile, ARestrictedTileIsGreyAndCannotBeSelected)
{
    openRail();
    GarmentIconLayout& tile = hang(server.product(kForCash).id, [](auto& fresh) { fresh.setBreaksRestriction(true); });
    tile.toggleSelected(true);
    EXPECT_TRUE(isGrey(tile));
    EXPECT_FALSE(game.isShown("btn_action"));

    tile.setBreaksRestriction(false);
    EXPECT_FALSE(isGrey(tile));
    // Selecting greys the icon as well, so a grey tile is either restricted or selected, and
    // lifting the restriction alone must not leave it grey.
    tile.toggleSelected(true);
    EXPECT_TRUE(isGrey(tile));
    tile.toggleSelected(false);
    EXPECT_FALSE(isGrey(tile));
}

TEST_F(GarmentTile, AnUnknownGarmentGivesAnEmptyTile)
{
    openRail();
    GarmentIconLayout& tile = hang(140'000);
    // With no garment behind the tile, this must neither fail nor open a popup.
    tile.activateModalButton();
    game.settle();

    EXPECT_EQ(tile.getGarmentIcon(), nullptr);
    // Joining the three labels lets one comparison show that all of them are blank.
    EXPECT_EQ(tile.getText("txt_price") + tile.getText("txt_item") + tile.getText("txt_season"), "");
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(GarmentTile, ABoostThatBeginsOnScreenStrikesThePriceUntilItEnds)
{
    openRail();
    const auto garment = server.product(kForCash);
    const GarmentIconLayout& tile = hang(garment.id);
    const GarmentIconLayout& owned = hang(server.product(R"({"owned": true})").id);

    // Both tiles already hang when the boost starts, so the price has to change on a live tile.
    // The owned one is there to show that its price is left alone.
    server.setAccount(fmt::format(R"({{"fh_boost_expires": {}}})", server.now() + 60));
    hud().updateUserData();
    game.settle();
    EXPECT_EQ(tile.getText("txt_price"), listPrice(garment.id).tagText(20));
    EXPECT_THAT(owned.getText("txt_price"), Not(HasSubstr("strike")));
    game.screenshot("StageGarmentTileBoost");

    // One second past the end of the boost at 60. The frames after it give the tile time to
    // notice.
    game.skipTime(61);
    game.step(100);
    EXPECT_EQ(tile.getText("txt_price"), listPrice(garment.id).tagText());
}

TEST_F(GarmentTile, ADoubleTapOnConfirmBuysOnceAndShowsTheOwnedNote)
{
    openRail();
    const auto garment = server.product(kForCash);
    GarmentIconLayout& tile = offer(garment.id);
    // Set between the offer and the confirmation, which is early enough for the request to carry
    // it.
    tile.eventId = 3;
    EXPECT_EQ(game.text("btn_action"), "CONFIRM");
    EXPECT_EQ(game.text("txt_option_price"), listPrice(garment.id).text());
    game.screenshot("StageGarmentTileConfirm");

    game.doubleTap("btn_action");
    // The note shows only for a while and is gone once everything settles, so it has to be caught
    // before that.
    game.waitUntil([&] { return game.isShown("txt_owned") && !game.isShown("btn_action"); }, "the owned note");
    game.step(12);
    game.screenshot("StageGarmentTileOwned");
    game.settle();

    const auto calls = server.calls("BuyGarment");
    ASSERT_EQ(calls.size(), 1u);
    // Three fields in one comparison: not paid in diamonds, not a reset, and sent for event 3.
    EXPECT_EQ(calls[0]["premium"] + " " + calls[0]["reset_unworn"] + " " + calls[0]["eventid"], "false false 3");
    EXPECT_EQ(cash(), 50000 - garment.price);
    EXPECT_EQ(bought, std::vector{garment.id});
    EXPECT_FALSE(game.isShown("options"));
    EXPECT_FALSE(isBuyingLocked());
}

TEST_F(GarmentTile, AWornGarmentCanBeResetToUnworn)
{
    const auto garment = server.product(kForDiamonds);
    // The garment is picked before the launch because the account has to name it, both as owned
    // and as worn. Doubled braces are plain braces to the formatter.
    openRail(fmt::format(R"({{"cash": 50000, "garments": [{0}], "worn_garments": [{0}]}})", garment.id));
    hang(garment.id).toggleSelected(true);
    EXPECT_EQ(game.text("btn_action"), "RESET UNWORN");
    EXPECT_EQ(game.text("options.owned.txt_owned"), "UNWORN");
    game.tap("btn_action");
    game.settle();
    game.tap("btn_action");

    game.waitUntil([&] { return game.showsText("Unworn again: " + garment.name); }, "the banner");
    const auto call = server.calls("BuyGarment").at(0);
    EXPECT_EQ(call["premium"] + " " + call["reset_unworn"], "false true");
    // The tile was given no event, so the field is left out altogether.
    EXPECT_FALSE(call.has("eventid"));
}

TEST_F(GarmentTile, AGarmentOfASetOpensTheBundleAndAPrizeExplainsItself)
{
    openRail();
    const auto garment = server.product(R"({"owned": false, "is_in_set": true})");
    buy(garment.id);
    test::waitForPopupUnphotographed(game, "BundlePopup");
    // The garment that was tapped comes first and its partner in the set second.
    EXPECT_EQ(popupData<BundlePopupData>().garmentIds, (std::vector{garment.id, garment.details["set_item"].GetInt()}));
    EXPECT_FALSE(isBuyingLocked());
    closePopups();

    offer(server.product(R"({"prize": "rally_only"})").id);
    EXPECT_TRUE(game.showsText("This piece is a prize"));
    // Neither the set nor the prize got as far as a request, though the first was tapped twice.
    EXPECT_TRUE(server.calls("BuyGarment").empty());
}

TEST_F(GarmentTile, MissingCashCanBePaidInDiamondsOnceTheFirstOfferHasBeenSeen)
{
    openRail(R"({"cash": 1, "diamonds": 50000})");
    const auto garment = server.product(kForCash);
    buy(garment.id);
    test::waitForPopupUnphotographed(game, "FirstIAPPopup");
    EXPECT_TRUE(popupData<FirstIAPPopupSceneData>().isCash);
    closePopups();

    // Marks the first offer as seen by this player, so the next shortfall leads to the conversion
    // instead.
    setPrefsBool("first_iap_cash_" + HudTopLayout::getCachedUserIDAsString(), true);
    buy(garment.id);
    test::waitForPopupUnphotographed(game, "ConversionPopup");
    // The wallet holds 1, so a garment at 500 would be short of 499.
    EXPECT_EQ(popupData<ConversionSceneData>().currencyAmount, std::to_string(garment.price - 1));
    // Each attempt that ran short counts as a failure, also when an offer follows it.
    EXPECT_EQ(failures, 2);

    popupData<ConversionSceneData>().buyHandler(nullptr);
    game.settle();
    EXPECT_EQ(server.calls("BuyGarment").back()["premium"], "true");
    EXPECT_EQ(bought, std::vector{garment.id});
    // The one coin in the wallet is spent as well, and diamonds cover only the rest.
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(isBuyingLocked());
}

TEST_F(GarmentTile, MissingDiamondsLeadToTheStore)
{
    openRail(R"({"diamonds": 0})");
    setPrefsBool("first_iap_diamonds_" + HudTopLayout::getCachedUserIDAsString(), true);
    buy(server.product(kForDiamonds).id);
    test::waitForPopupUnphotographed(game, "ConversionOutOfDiamondsPopup");
    // A garment priced in diamonds is sent as premium from the first request on, unlike one priced
    // in cash.
    EXPECT_EQ(server.calls("BuyGarment").at(0)["premium"], "true");
    EXPECT_FALSE(isBuyingLocked());

    popupData<ConversionSceneData>().buyHandler(nullptr);
    test::waitForPopupUnphotographed(game, "IAPPlusEarnPopup");
}

TEST_F(GarmentTile, NoFailureLeavesBuyingLocked)
{
    openRail();
    const std::int32_t id = server.product(kForCash).id;
    // After a failure the button has to be back at its first step and not at the confirmation.
    // Closing the popups here lets the next attempt start from the bare stage.
    const auto expectRecovery = [&](const GarmentIconLayout& tile) {
        EXPECT_FALSE(isBuyingLocked());
        EXPECT_EQ(tile.getText("btn_action"), "BUY");
        closePopups();
    };

    // The server knows it for a prize, while this catalogue is out of date.
    storeData().rewardItemIds.clear();
    const GarmentIconLayout& refused = buy(server.product(R"({"prize": "rally_only"})").id);
    EXPECT_TRUE(game.showsText("It can only be won"));
    expectRecovery(refused);

    // The wallet holds plenty, so the offer that follows can come only from the server's answer.
    server.reply("BuyGarment", R"({"currency": "cash", "not_enough": "true"})");
    const GarmentIconLayout& unpaid = buy(id);
    EXPECT_TRUE(sceneStack().isCurrentPopup("FirstIAPPopup"));
    expectRecovery(unpaid);

    // The fault stays on for later calls too, so another attempt at the request could not hide the
    // failure.
    server.fault("BuyGarment", test::TestServer::Fault::HttpError, test::TestServer::kAlways);
    const GarmentIconLayout& lost = buy(id);
    game.waitUntil([&] { return game.showsText("Purchase failed"); }, "the failure dialog");
    expectRecovery(lost);
    EXPECT_TRUE(bought.empty());
}

TEST_F(GarmentTile, OnlyTheBuyingTileEndsItsPurchaseByGoing)
{
    openRail();
    const std::int32_t id = server.product(kForCash).id;
    // Both tiles show the same garment, so the garment's id alone cannot tell which of them is
    // buying.
    GarmentIconLayout& bystander = hang(id);
    GarmentIconLayout& buyer = offer(id);
    game.holdReply("BuyGarment");
    game.tap(*buyer.find("btn_action"));
    game.step(5);

    bystander.removeFromParent();
    game.step(5);
    // Both flags must be up here, which the helper would not tell, as it is content with one.
    EXPECT_TRUE(GarmentIconLayout::isBuying && BuyGarment::bBuying);
    buyer.removeFromParent();
    game.step(5);
    EXPECT_FALSE(isBuyingLocked());
    // The reply arrives when its tile has already left the list, and it is taken in before the
    // test ends.
    game.releaseReplies();
    game.settle();
}

/// Another screen's purchase that the request layer gives up on is not the end of the tile's, whose own call is still
/// out: the tile listened for any purchase's name, and its wait ended under it.
TEST_F(GarmentTile, AnotherScreensPurchaseDroppedLeavesTheTileToItsOwnReply)
{
    openRail();
    const auto garment = server.product(kForCash);
    const auto other = server.product(kForCash);
    GarmentIconLayout& buyer = offer(garment.id);
    game.holdReply("BuyGarment");
    game.tap(*buyer.find("btn_action"));
    // The tile's purchase must have reached the server before the other is queued, or emptying the
    // queue could drop both.
    game.waitUntil([&] { return !server.calls("BuyGarment").empty(); }, "the tile's purchase sent");
    // The other purchase waits in the client's queue behind the tile's, which the server is answering. The check
    // after a return, which may come long after it, polls anew and empties that queue: it drops the other one alone.
    static const int otherScreen = 0;
    // The address of the static serves only to identify the caller, so this purchase belongs to no
    // tile.
    callServer(&otherScreen, "BuyGarment", {{"garment_id", std::to_string(other.id)}});
    game.step();
    ActionDataManager::singleton()->retryFirstPoll(true);
    game.step(2);
    EXPECT_TRUE(GarmentIconLayout::isBuying) << "the tile's purchase ended while its call was out";

    game.releaseReplies();
    game.settle();
    EXPECT_EQ(bought, std::vector{garment.id});
    EXPECT_FALSE(isBuyingLocked());
}

/// The tile's own purchase, waiting in the client's queue behind another screen's call that meets a server notice,
/// goes with it, and no return follows: the tile gives its buttons back, as after a failed purchase, and buys again.
TEST_F(GarmentTile, APurchaseThatANoticeOnAnotherCallDroppedGivesTheButtonsBack)
{
    openRail();
    const auto garment = server.product(kForCash);
    GarmentIconLayout& buyer = offer(garment.id);
    // This call goes first, so that the tile's purchase has to queue behind it.
    test::callIntoANotice(server);
    buyer.buyYesHandler(nullptr);
    // If the purchase had never begun, finding the lock released later would mean nothing.
    ASSERT_TRUE(GarmentIconLayout::isBuying);
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(isBuyingLocked());
    ASSERT_TRUE(bought.empty());

    const auto* button = dynamic_cast<PlacableButton*>(buyer.find("btn_action"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "the tile's button stayed off";
}

TEST_F(GarmentTile, APurchaseDroppedInTheBackgroundIsChargedOnceAndFreesTheTiles)
{
    openRail();
    const auto garment = server.product(kForCash);
    offer(garment.id);
    game.holdReply("BuyGarment");
    game.tap("btn_action");
    game.step(5);
    game.background();
    // The reply is let go while the game is in the background, so the server has charged but the
    // tile does not hear of it.
    game.releaseReplies();
    game.foreground();
    game.settle();

    EXPECT_EQ(cash(), 50000 - garment.price);
    EXPECT_FALSE(isBuyingLocked()) << "no room is there to ask whether it went through";
    // The closet is asked again after the reload, so the garment that the lost reply bought shows as owned.
    const auto closet = copyModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    ASSERT_TRUE(closet);
    EXPECT_TRUE(closet->checkIsOwned(garment.id));

    const auto another = server.product(kForCash);
    buy(another.id);
    // The first garment is missing here because its reply was lost and its callback never ran. The
    // second purchase shows that tiles can buy again.
    EXPECT_EQ(bought, std::vector{another.id});
}

TEST_F(GarmentTile, AConversionTappedTwicePaysOnce)
{
    openRail(R"({"cash": 1, "diamonds": 50000})");
    setPrefsBool("first_iap_cash_" + HudTopLayout::getCachedUserIDAsString(), true);
    const auto garment = server.product(kForCash);
    buy(garment.id);
    test::waitForPopupUnphotographed(game, "ConversionPopup");

    // The popup goes on the next frame, so both taps reach it.
    const auto pay = popupData<ConversionSceneData>().buyHandler;
    pay(nullptr);
    pay(nullptr);
    game.settle();

    EXPECT_EQ(server.calls("BuyGarment").size(), 2u) << "the shortfall and one payment";
    EXPECT_EQ(bought, std::vector{garment.id});
    // Each missing coin costs one diamond: at a price of 500 with 1 in hand, 499 are taken once
    // and 49,501 remain.
    EXPECT_EQ(server.account()["diamonds"].GetInt(), 50000 - (garment.price - 1));
    EXPECT_FALSE(isBuyingLocked());
}

TEST_F(GarmentTile, ALockedItemNamesTheClosetValueThatOpensItUnlessTheEventDoes)
{
    openRail(R"({"closet_value": 1234})");
    test::FrameworkRig::storeModels(R"([{"$": "EventData", "id": 77, "hair_unlocked": true}])");
    const auto closet = copyModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    // Finds the first record whose value, kept as text, is 25000. Zero means that there is none,
    // and the assertion below then stops the test.
    const auto needing25000 = [&](const std::vector<UserGarmentsDataObject::lockedGarmSet>& records) {
        const auto found = std::ranges::find(records, "25000", &UserGarmentsDataObject::lockedGarmSet::value);
        return found == records.end() ? 0 : found->id;
    };
    const std::int32_t hair = needing25000(closet->lockedHair);
    const std::int32_t makeup = needing25000(closet->lockedMakeup);
    ASSERT_TRUE(hair && makeup);

    // The event opens hair only: the same hair is locked without an event and open in event 77,
    // while makeup stays locked there.
    const struct {
        std::int32_t id;
        std::int64_t eventId;
        bool locked;
    } cases[] = {{hair, -1, true}, {hair, 77, false}, {makeup, 77, true}};
    for (const auto& each : cases) {
        const GarmentIconLayout& tile = hang(each.id, [&](auto& fresh) { fresh.eventId = each.eventId; });
        EXPECT_EQ(tile.isLocked, each.locked) << each.id << " in " << each.eventId;
        EXPECT_EQ(tile.find("locked")->isVisible(), each.locked);
    }

    // Hung again without an event, so the hair is locked and a tap explains why.
    game.tap(*hang(hair).find("btn"));
    test::waitForPopupUnphotographed(game, "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Hair Locked"));
    EXPECT_TRUE(game.showsText("This look unlocks at a closet value of $25,000. Yours is $1,234."));
    closePopups();
    game.tap(*hang(makeup).find("btn"));
    test::waitForPopupUnphotographed(game, "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Makeup Locked"));
}

TEST_F(GarmentTile, AHairWithAnAccessoryAsksForItsOwnPicture)
{
    openRail();
    const std::int32_t hair = server.product(R"({"super_type": "hair"})").id;
    const std::int32_t accessory = server.product(R"({"super_type": "hair_accessory"})").id;
    storeData().hairAccessoriesBaseRenderUrl = "https://pictures/render/render/###size###/{hair_id}_{hair_version}/"
                                               "{hair_accessory_id}_{hair_accessory_version}/{hair_id}.png";

    // Not shown, lest it fetch that address.
    const auto tile = engine::make<GarmentIconLayout>(hair, GarmentTileOptions{.accessoryHairCombo = accessory});
    const auto versionOf = [](std::int32_t id) { return garmentValue(id, &GarmentDataManager::getVersion); };
    // Only the first mark for the hair's id is filled in; the one in the file name stays as it is.
    // Hair 5 in version 2 with accessory 7 in version 1 would end in hd/5_2/7_1/{hair_id}.png.
    EXPECT_EQ(tile->getGarmentIcon()->getDownloadURL(),
              fmt::format("https://pictures/render/hd/{}_{}/{}_{}/{{hair_id}}.png", hair, versionOf(hair), accessory,
                          versionOf(accessory)));
}

TEST_F(GarmentTile, TheLinkOpensTheGarmentsPageAndALikeIsKept)
{
    openRail();
    const auto garment = server.product(kForCash);
    GarmentIconLayout& tile = hang(garment.id);

    tile.activateBtnLink();
    game.settle();
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0].at(0), HasSubstr("id=" + std::to_string(garment.id)));
    EXPECT_EQ(pages[0].at(1), readField(garment.brandId, &BrandDataObject::name));
    const auto clicks = server.pixels("Event");
    // Other events may have been reported as well, so it is enough that one of them is this click
    // on this garment.
    EXPECT_TRUE(std::ranges::any_of(clicks, [&](const auto& pixel) {
        return pixel["action_item"] == "AffiliateLinkClick" && pixel["garment_id"] == std::to_string(garment.id);
    }));

    tile.activateLikeButton(nullptr);
    game.settle();
    EXPECT_EQ(server.calls("Like").at(0)["item_type"], "garment");
    EXPECT_TRUE(hud().likes.garments.contains(garment.id));

    // A garment that the server does not know is refused, and the likes stay as they were.
    hang(140'000).activateUnlikeButton(nullptr);
    game.settle();
    // The request did go out, so it is the refusal, and not a missing call, that left the likes
    // alone.
    EXPECT_EQ(server.calls("Unlike").size(), 1u);
    EXPECT_TRUE(hud().likes.garments.contains(garment.id));
}

TEST_F(GarmentTile, ABrandPageOffersNoShopToARoomThatMustNotBeLeft)
{
    openRail();
    const std::int32_t brandId = server.product(kForCash).brandId;
    // The same page is opened twice over the same stage, so only the stage's answer about sharing
    // can make the button come and go.
    for (const bool shareEnabled : {false, true}) {
        sceneStack().currentSceneAs<Rail>()->shareEnabled = shareEnabled;
        sceneStack().pushPopup("BrandInfoPopup", "modal_brand", engine::make<BrandInfoSceneData>(brandId));
        test::waitForPopupUnphotographed(game, "BrandInfoPopup");
        EXPECT_EQ(game.isShown("btn_action_1"), shareEnabled);
        closePopups();
    }
}

TEST_F(GarmentTile, APurchaseThatAsksFirstNamesThePriceAndSendsOnce)
{
    openRail();
    const auto garment = server.product(kForCash);
    bool completed = false;
    // No tile takes part here: the purchase asks for itself and reports its end through the
    // callback.
    const auto purchase = engine::make<BuyItemClass>(garment.id, 0, false, [&] { completed = true; });
    purchase->activateBuyGarment();
    test::waitForPopupUnphotographed(game, "ConfirmationPopup");
    EXPECT_TRUE(game.showsText(garment.name + " for " + listPrice(garment.id).text()));

    // Both taps aim at the same answer, and the count below shows that only one request came of
    // them.
    game.doubleTap("[=Yes]");
    game.waitForNoPopup();
    EXPECT_TRUE(completed);
    EXPECT_EQ(server.calls("BuyGarment").size(), 1u);
}

TEST_F(GarmentTile, TheTutorialsHearOfTheLastGarmentBoughtOrElseOfTheOneAskedFor)
{
    openRail();
    std::vector<std::int64_t> heard;
    engine::CustomListener* listener = test::hearTutorialEvent(
        "GARMENT_BUY_SUCCESS", [&](const velloquin::GuidedFlowPayload& payload) { heard.push_back(payload.integer); });

    const std::int32_t id = server.product(kForCash).id;
    const struct {
        const char* boughtIds;
        std::int64_t expected;
    } cases[] = {{"[111, 222]", 222}, {"[]", id}};
    for (const auto& each : cases) {
        server.reply("BuyGarment", fmt::format(R"({{"UserData": [1], "userGarmentData": {}}})", each.boughtIds));
        buy(id);
        // Must hold before the last element is read, as an empty vector has none.
        ASSERT_FALSE(heard.empty()) << each.boughtIds;
        EXPECT_EQ(heard.back(), each.expected) << each.boughtIds;
        EXPECT_FALSE(isBuyingLocked());
    }
    // One announcement for each of the two purchases, and no repeats.
    EXPECT_EQ(heard.size(), 2u);
    // The listener writes into a local vector, so it has to be removed before that vector goes
    // away.
    engine::eventDispatcher().removeListener(listener);
}

} // namespace

TEST_F(GarmentTile, APurchaseWhoseReplyIsLostShowsTheWalletAndClosetThatTheServerKept)
{
    openRail();
    const auto garment = server.product(kForCash);
    offer(garment.id);
    // The server charges and hands the garment over, and the reply dies half way.
    server.fault("BuyGarment", test::TestServer::Fault::CutBody);
    game.tap("btn_action");
    game.settle();

    EXPECT_EQ(cash(), 50000 - garment.price);
    // The tile never got a usable reply, so the balance on screen can match only if the game asked
    // the server again.
    EXPECT_EQ(game.cashShown(), cash());
    const auto closet = copyModel<UserGarmentsDataObject>(HudTopLayout::getCachedUserID());
    ASSERT_TRUE(closet);
    // Exactly one: the garment is in the closet, and reloading has not entered it a second time.
    EXPECT_EQ(std::ranges::count(closet->garments, garment.id), 1);
    EXPECT_EQ(server.calls("BuyGarment").size(), 1u) << "a purchase is never sent twice";
}
