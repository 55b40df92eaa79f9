/*
 * The tests exercise a garment's detail page: likes, sharing, the brand's link, prices of prizes,
 * and the mannequin that wears the garment. Products are picked from the test server by their
 * properties and opened through the base fixture, which returns once the mannequin is dressed.
 * Results are checked on the widgets, in the calls the server recorded, and in shared state such
 * as the HUD's wardrobe and GarmentManager's saved outfit. That saved outfit must be filled in
 * before the page opens to have an effect on it.
 */
#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentManager.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Journeys/Details/DetailsJourney.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Widgets/ProgressBar.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

class GarmentJourney : public test::DetailsJourney {
protected:
    // Needs an open page with a live avatar, as nothing here is checked for null. Fetch it anew
    // after reopening the page rather than keeping the reference.
    Avatar& mannequin() const { return *game.find<AvatarPlacableLayout>("AvatarPlacableLayout")->getAvatar(); }

    // Waits until no popup is left at all, so it suits only a page that lies directly over a
    // scene.
    void closePage()
    {
        game.tap("btn_close");
        game.waitForNoPopup();
    }

    // Doubled braces are literal braces to fmt; for brand 11 the filter starts with {"brand_id":
    // 11.
    test::TestServer::Product ofBrand(int brandId) const
    {
        return server.product(fmt::format(R"({{"brand_id": {}, "season": "2026 Fall", "prize": "none"}})", brandId));
    }
};

/// The garment's page is closed by its cross while a like is out, by the page's option or by the panel's heart, that
/// the server answers by asking for the player's e-mail permission. The reply comes as the page slides out: the like
/// counts, but the ask came up over the screen the player had gone back to.
TEST_F(GarmentJourney, APageClosedWhileItsLikeIsOutAsksForNoEmailPermissionWhenTheReplyComes)
{
    game.launch({.account = R"({"email": "ada@example.org"})"});
    // One dress for each of the two controls, so the second round again starts from a garment that
    // is not yet liked.
    const auto dresses = server.products(R"({"type": "Dresses", "owned": false, "prize": "none"})", 2);
    ASSERT_EQ(dresses.size(), 2u);
    const char* likeControls[] = {"options.like.txt_label", "ModalItemInfoLayout.btn_like"};
    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(likeControls[index]);
        openGarment(dresses[index].id);
        game.holdReply("Like");
        game.tap(likeControls[index]);
        // Calls add up over the loop: the first round waits for one Like in total, the second for
        // two.
        server.awaitCalls("Like", static_cast<int>(index) + 1);
        game.tap("btn_close");
        // A single step starts the slide without finishing it. Settling here would remove the page
        // before the reply is released, and the case would not be tested.
        game.step();
        ASSERT_TRUE(game.find("ModalItemPopupScene")) << "the reply comes as the page slides out";
        game.releaseReplies();
        game.settle();
        EXPECT_TRUE(hud().likes.garments.contains(dresses[index].id)) << "the like counts";
        EXPECT_EQ(game.popupName(), "");
    }
}

// The taps alternate between the option and the panel's heart, starting unliked: like, unlike,
// like, unlike, like. That makes three Like and two Unlike calls by the end, and after a change
// through one control the other must show it.
TEST_F(GarmentJourney, LikingAndSharing)
{
    game.launch();
    const auto dress = dressForSale();
    openGarment(dress.id);

    game.tap("options.like.txt_label");
    game.settle();
    EXPECT_EQ(server.calls("Like").at(0)["item_id"], std::to_string(dress.id));
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKED");
    game.tap("options.like.txt_label");
    game.settle();
    EXPECT_THAT(server.calls("Unlike"), SizeIs(1));
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKE");

    // The panel's heart and the page's follow each other.
    game.tap("ModalItemInfoLayout.btn_like");
    game.settle();
    EXPECT_THAT(server.calls("Like"), SizeIs(2));
    EXPECT_EQ(game.text("options.like.txt_label"), "LIKED");
    EXPECT_EQ(game.text("ModalItemInfoLayout.btn_like"), HudTopLayout::getFontSymbol("heart"));
    game.tap("options.like.txt_label");
    game.settle();
    EXPECT_EQ(game.text("ModalItemInfoLayout.btn_like"), HudTopLayout::getFontSymbol("heart_outline"));
    game.tap("ModalItemInfoLayout.btn_like");
    game.settle();
    EXPECT_THAT(server.calls("Like"), SizeIs(3));
    EXPECT_THAT(server.calls("Unlike"), SizeIs(2));

    game.tap("footer.btn_action_1");
    game.waitUntil([&] { return game.serviceCalls("showShareOptions").size() == 1; });
    // Sharing switches its button off for a while; it is usable again by the time 1.1 seconds have
    // passed.
    EXPECT_FALSE(isEnabled("footer.btn_action_1"));
    game.advance(1.1);
    EXPECT_TRUE(isEnabled("footer.btn_action_1"));

    game.tap("footer.btn_action_2");
    game.waitForPopup("BrandInfoPopup");
}

TEST_F(GarmentJourney, TheLinkCountsDownWorksOnceAndIsWithheldFromABlockedRegion)
{
    game.launch();
    openGarment(ofBrand(11).id);
    game.tap("btn_link");
    game.waitForPopup("ConfirmationPopup");
    // Nothing is tapped in the dialog: the countdown runs out by itself, the link opens and the
    // garment's page comes back to the front.
    game.waitUntil([&] { return !game.serviceCalls("loadUrlInWebView").empty(); });
    game.waitForPopup(test::kGarmentPage);
    game.tap("btn_link");
    game.settle();
    EXPECT_EQ(game.popupName(), test::kGarmentPage);
    // The count is still that of the first tap, so the second one opened nothing.
    EXPECT_THAT(game.serviceCalls("loadUrlInWebView"), SizeIs(1));
    closePage();

    openGarment(ofBrand(15).id);
    EXPECT_FALSE(isEnabled("ModalItemInfoLayout.btn_link"));
    EXPECT_THAT(game.text("alert_link"), HasSubstr("your region"));
}

TEST_F(GarmentJourney, APageSlidingOutTakesNoTaps)
{
    game.launch();
    openGarment(ofBrand(11).id);
    game.tap("btn_close");
    // The button must still be visible, otherwise the tap at its position would prove nothing
    // about the page sliding out.
    ASSERT_TRUE(game.isShown("ModalItemInfoLayout.btn_link"));
    // What the link would open, its countdown, would call back into the page after it has gone.
    game.tapAt(test::widgets::visibleArea(*game.find("ModalItemInfoLayout.btn_link")).center());
    // Settling gives a dialog the time to appear, so its absence afterwards means something.
    game.settle();
    EXPECT_NE(game.popupName(), "ConfirmationPopup");
}

TEST_F(GarmentJourney, APrizeIsForSaleOnlyWhenTheShopSaysSoAndItIsNotShownAsOne)
{
    game.launch();
    openGarment(server.product(R"({"prize": "event_only"})").id);
    game.screenshot("garment_page_prize");
    EXPECT_FALSE(isEnabled("btn_buy"));
    EXPECT_THAT(game.text("txt_alert"), HasSubstr("not for sale"));
    closePage();

    // The same data object is opened twice, with only fromPrize changed in between. The lost buy
    // button is thus due to that flag and not to another garment.
    const auto data = garmentData(server.product(R"({"prize": "for_sale", "owned": false})").id);
    openGarment(data);
    EXPECT_TRUE(isEnabled("btn_buy"));
    EXPECT_TRUE(game.isShown("ModalItemInfoLayout.alert_prize"));
    EXPECT_THAT(game.text("ModalItemInfoLayout.txt_info"), HasSubstr(HudTopLayout::getFontSymbol("diamond")));
    closePage();

    data->fromPrize = true;
    openGarment(data);
    EXPECT_FALSE(isEnabled("btn_buy"));
}

TEST_F(GarmentJourney, AnUnknownGarmentGivesAnEmptyPageThatCloses)
{
    game.launch();
    // Pushed directly because openGarment would wait for footer.btn_action_1, which stays disabled
    // when there is no garment to dress.
    sceneStack().pushPopup(test::kGarmentPage, "modal_item", garmentData(9'999'999));
    game.waitUntil([&] { return game.isShown("txt_alert"); });
    game.settle();
    EXPECT_FALSE(isEnabled("btn_buy"));
    EXPECT_FALSE(isEnabled("footer.btn_action_1"));
    EXPECT_THAT(server.calls("GetRelatedOutfit"), SizeIs(0));
    closePage();
}

TEST_F(GarmentJourney, OverAnOutfitInProgressTheMannequinWearsBothAndCanTuck)
{
    // With the season bonus capped at 0, the season meter is expected to stay empty below while
    // the one for unworn garments fills.
    server.setGameData(R"({"season_percent_bonus_cap": 0})");
    game.launch();
    const auto trousers = server.product(R"({"cut": "skinny_jeans", "prize": "none"})");
    const auto top = server.product(R"({"cut": "bow_blouse", "owned": false, "prize": "none"})");
    openGarment(trousers.id);
    EXPECT_FALSE(game.isShown("tuck.txt_label")) << "the placeholder top is never tucked";
    EXPECT_FALSE(game.isShown("meter_unworn"));
    closePage();

    // Writes an outfit in progress straight into the shared manager. Garments and versions are
    // parallel lists, so both need an entry for the trousers, at the same index.
    GarmentManager& registry = *GarmentManager::singleton();
    registry.savedOutfit.garments = {registry.getGarmentForID(trousers.id)};
    registry.savedOutfit.versions = {GarmentManager::getCatalogueVersion(trousers.id)};
    registry.savedOutfit.eventId = 4;
    registry.savedOutfit.active = true;
    // Kept in a variable because the page writes into it: the event's id of the saved outfit, 4,
    // is read back from this object.
    const auto data = garmentData(top.id);
    openGarment(data);

    EXPECT_EQ(data->eventId, 4);
    // The page was opened for the top, so trousers in the lower slot can only come from the saved
    // outfit.
    EXPECT_EQ(mannequin().getGarmentInSlot(kSlotLowerOuter)->id, trousers.id);
    EXPECT_GT(game.find<ProgressBar>("meter_unworn.bar")->currentProgress, 0);
    EXPECT_EQ(game.find<ProgressBar>("meter_season.bar")->currentProgress, 0);
    game.tap("tuck.txt_label");
    game.settle();
    game.screenshot("garment_page_outfit");
    // With a real top and trousers on, tucking is offered, and the option's label turns into its
    // opposite.
    EXPECT_TRUE(mannequin().isTucked());
    EXPECT_EQ(game.text("tuck.txt_label"), "UNTUCK");
}

TEST_F(GarmentJourney, OnTheWayFromAnEventAnOwnedGarmentCanBePutOn)
{
    game.launch();
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
    // Set by hand once the shop is up, in place of walking there from an event's styling; the
    // option to wear the garment depends on this route.
    sceneStack().setSource(NavigationSource::EventStyleToShop);
    const auto dress = server.product(R"({"type": "Dresses", "owned": true})");
    openGarment(dress.id);

    game.tapText("Wear it");
    game.settle();
    // Wearing puts the dress into the wardrobe's choice for the full-body slot. The option then
    // disappears, and no purchase is sent since the dress is already owned.
    EXPECT_EQ(hud().wardrobe.chosenGarments.at(kSlotFullBody), dress.id);
    EXPECT_FALSE(game.showsText("Wear it"));
    EXPECT_THAT(server.calls("BuyGarment"), SizeIs(0));
}

TEST_F(GarmentJourney, ReturningFromTheBackgroundDressesAgainWithoutMoreLooks)
{
    game.launch();
    openGarment(dressForSale().id);
    game.background();
    game.foreground();
    game.settle();
    // Still the one request from the first opening: the return dresses the mannequin again but
    // does not load the looks a second time.
    EXPECT_THAT(server.calls("GetRelatedOutfit"), SizeIs(1));
    EXPECT_TRUE(mannequin().isVisible());
    EXPECT_TRUE(isEnabled("btn_buy"));
}

} // namespace
} // namespace velloquin
