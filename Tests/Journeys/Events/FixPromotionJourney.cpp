/*
 * Opens the promotion popup of a fashion fix and checks its buttons, list and footer in the ways
 * it can be reached: from the event, after an entry, and over another popup. SetUp launches the
 * game and stores a fix with a picture, a text and a shop link; openPromotion fills the popup's
 * data and pushes it. Tests that need other content store a second fix and open that by its id.
 * Taps are checked through the recorded service calls, the tracking pixels and the popups left on
 * the stack.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/FashionFixPromoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

// The same id is written out in SetUp's JSON and as a string in startsOfDressing, so all three
// must change together.
constexpr std::int32_t kFix = 7301;

class FixPromotionJourney : public test::Journey {
protected:
    void SetUp() override
    {
        game.launch();
        // The list mixes a picture, a text, a link with an address and a link element with no
        // entries, so one fix covers both a usable link and an empty one.
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7301, "event_que": "fashion_fix",
            "status": "available", "module_header_title": "The Corvina Fix",
            "promo_data": [
                {"$": "StoryElementData", "id": 6, "layout": "story_img_single", "text": "", "elements": [
                    {"type": "picture", "url": "brand_banner/21.jpg", "version": "1", "cells": "1"}]},
                {"$": "StoryElementData", "id": 1, "layout": "story_txt",
                 "text": "Five pieces, one evening: restyle the look of the week.", "elements": []},
                {"$": "StoryElementData", "id": 2, "layout": "game_link", "text": "Shop Corvina",
                 "elements": [{"type": "link", "url": "https://corvina.example/shop"}]},
                {"$": "StoryElementData", "id": 3, "layout": "story_link", "text": "", "elements": []}]}])"));
    }

    // The message is set in every case, though openedAfterEntry may be false. The event must
    // already be stored under eventId, since the popup is given only the id.
    void openPromotion(bool afterEntry, bool overAnotherPopup = false, std::int32_t eventId = kFix)
    {
        auto data = engine::make<FashionFixPromoPopupSceneData>();
        data->eventId = eventId;
        data->openedAfterEntry = afterEntry;
        data->message = "Your fix is in.";
        // The other popup has to be pushed and open first, so that the promotion lands on top of
        // it.
        if (overAnotherPopup) {
            auto below = engine::make<GenericPopupSceneData>();
            below->setText("Below");
            sceneStack().pushPopup("GenericPopup", "generic", below);
            // Only something for the promotion to open over: no screen of the game's.
            test::waitForPopupUnphotographed(game, "GenericPopup");
        }
        sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", data);
        game.waitForPopup("FashionFixPromoPopup");
    }

    std::size_t startsOfDressing() const
    {
        std::size_t count = 0;
        // Each match adds 1, as the comparison is a bool. Only pixels of fix 7301 count, so a
        // start of dressing for 7302 would go unnoticed here.
        for (const auto& pixel : server.pixels("Event"))
            count += pixel["action_item"] == "start_dressing" && pixel["eventid"] == "7301";
        return count;
    }
};

TEST_F(FixPromotionJourney, APromotionOpenedFromTheEventLinksToTheShopAndLeadsToTheFix)
{
    openPromotion(false);
    EXPECT_EQ(game.text("txt_title"), "The Corvina Fix");
    EXPECT_TRUE(game.showsText("Five pieces, one evening: restyle the look of the week."));
    // Nothing lies under this promotion, so there is nowhere to go back to.
    EXPECT_FALSE(game.isShown("btn_back"));
    EXPECT_FALSE(game.isShown("btn_action_3"));

    // The link takes the element's text, and a link element without entries leaves it as it is.
    ASSERT_TRUE(game.isShown("btn_action_1"));
    EXPECT_EQ(game.text("btn_action_1"), "SHOP CORVINA");
    game.tap("btn_action_1");
    const auto pages = game.serviceCalls("loadUrlInWebView");
    // An assertion that stops the test, because the next line reads the first entry and would run
    // past the end of an empty list.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(0), "https://corvina.example/shop");

    ASSERT_TRUE(game.isShown("btn_action_2"));
    EXPECT_EQ(game.text("btn_action_2"), "FIX STYLE");
    game.tap("btn_action_2");
    // A fix of the test's own, without garments: the room's picture is taken where it opens on the season's fix.
    test::waitForSceneUnphotographed(game, "FashionFixStyleScene");
    // Exactly one: a single tap must report the start once, not again as the room opens.
    EXPECT_EQ(startsOfDressing(), 1u);
}

TEST_F(FixPromotionJourney, APromotionAfterAnEntryOffersNeitherDressingNorBack)
{
    // Another popup lies beneath, which would otherwise bring up the back button; having come from
    // an entry overrules that.
    openPromotion(true, true);
    EXPECT_FALSE(game.isShown("btn_action_2"));
    EXPECT_FALSE(game.isShown("btn_back"));
    game.tap("btn_close");
    // Close empties the whole stack, the popup beneath included, whereas the back button returns
    // to it.
    game.waitForNoPopup();
    EXPECT_EQ(startsOfDressing(), 0u);
}

TEST_F(FixPromotionJourney, AfterAnEntryAPromotionWithoutALinkLeavesNoEmptyFooterUnderItsList)
{
    // Stored under an id of its own and with a text but no link, so after an entry no button is
    // left for the footer.
    ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7302, "event_que": "fashion_fix",
        "status": "available", "is_entered": 1, "module_header_title": "The Halden Fix", "promo_data": [
            {"$": "StoryElementData", "id": 1, "layout": "story_txt", "text": "Shop the fix", "elements": []}]}])"));
    openPromotion(true, false, 7302);
    EXPECT_TRUE(game.showsText("Your fix is in."));
    // Neither dressing nor a link to offer: the footer was an empty band, and the list ended above it.
    EXPECT_FALSE(game.isShown("footer"));
    // World coordinates, so 0 is the bottom edge of the window; a list ending at 1 still passes,
    // one ending at 50 does not.
    const engine::Rect list = game.find("content")->getWorldBoundingBox();
    EXPECT_NEAR(list.minY(), 0, 1) << "the list ends above the bottom of the window";
}

TEST_F(FixPromotionJourney, AfterAnEntryAPromotionWithALinkKeepsItInTheFooter)
{
    openPromotion(true);
    ASSERT_TRUE(game.isShown("btn_action_1"));
    EXPECT_EQ(game.text("btn_action_1"), "SHOP CORVINA");
    const engine::Rect list = game.find("content")->getWorldBoundingBox();
    // Y grows upwards, so the list's lower edge is held against the footer's upper edge, with one
    // unit of slack: over a footer that reaches 120, a list may start at 119 but not at 110.
    EXPECT_GE(list.minY(), game.find("footer.bg_footer")->getWorldBoundingBox().maxY() - 1)
        << "the list runs under the footer";
}

TEST_F(FixPromotionJourney, OverAnotherPopupThePromotionGoesBackToIt)
{
    openPromotion(false, true);
    ASSERT_TRUE(game.isShown("btn_back"));
    game.tap("btn_back");
    game.settle();
    // One popup left means that back took away the promotion alone; the game's own back then
    // closes the one beneath.
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
    game.back();
    game.waitForNoPopup();
}

TEST_F(FixPromotionJourney, AFeaturePictureThatFailsLeavesTheRestOfThePromotion)
{
    // The picture's address leads nowhere, and the text comes after it in the list, so it shows
    // only if the failure does not stop the elements that follow.
    ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7302, "event_que": "fashion_fix",
        "status": "available", "module_header_title": "The Missing Picture",
        "promo_data": [
            {"$": "StoryElementData", "id": 4, "layout": "story_img_feature", "text": "", "elements": [
                {"type": "website", "url": "https://corvina.example"},
                {"type": "picture", "url": "no_such_folder/no_such_picture.jpg"}]},
            {"$": "StoryElementData", "id": 5, "layout": "story_txt", "text": "Still here.", "elements": []}]}])"));
    // Built by hand because openPromotion ends in waitForPopup, not in the wait without a
    // photograph that is needed here.
    auto data = engine::make<FashionFixPromoPopupSceneData>();
    data->eventId = 7302;
    sceneStack().pushPopup("FashionFixPromoPopup", "modal_fix", data);
    // The gap of the failed picture is no picture of the promotion: the other tests photograph it whole.
    test::waitForPopupUnphotographed(game, "FashionFixPromoPopup");
    // Waits for the text rather than checking it once, as the popup can be open before its list is
    // filled.
    game.waitUntil([&] { return game.showsText("Still here."); }, "the promotion's list");
}

} // namespace
} // namespace velloquin
