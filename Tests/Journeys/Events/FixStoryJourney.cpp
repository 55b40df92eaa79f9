/*
 * Checks what the story popup of a fashion fix shows and where its buttons lead, for an open, an
 * entered and a finished fix, and for an article whose pictures load or fail. Each test launches
 * the game, stores an event model in ModelsCache and then pushes the popup with nothing but that
 * event's id, so the id is what ties the two together. The fixture's helpers judge the result by
 * the drawn frame, by the widgets' boxes and by the pixel calls that the server has recorded.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Render/Image.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Photographs.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

// The JSON in cacheFix spells this id out again as 7401, so the two must change together. The last
// test stores its own event under 7402.
constexpr std::int32_t kFix = 7401;

class FixStoryJourney : public test::Journey {
protected:
    /// A fix whose entries close in two days, with an article of a text and a card.
    void cacheFix(const std::string& status, bool entered, bool withPromotion, int ticketCost = 0)
    {
        // The deadlines are offsets from the server's clock: entries close 183600 seconds from now
        // (two days and three hours), and voting closes later, at 259200.
        const std::int64_t now = server.now();
        // As the sample world promotes a fix: the brand's banner, and a line under it.
        const std::string promo = withPromotion ? R"([{"$": "StoryElementData", "id": 2, "layout": "story_img_single",
            "text": "Shop the fix", "elements": [{"type": "picture", "url": "brand_banner/21.jpg", "version": "1",
                                                  "cells": "1"}]},
            {"$": "StoryElementData", "id": 3, "layout": "story_txt",
             "text": "Five pieces from Corvina, with the hair and makeup to match.", "elements": []}])"
                                                : "[]";
        // The raw string is cut wherever a value goes in. The status needs the quotes on both
        // sides of its cut, while the numbers and the promo array go in bare; is_entered is
        // written as 0 or 1.
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7401, "event_que": "fashion_fix",
            "status": ")" + status + R"(", "is_entered": )" +
                                                        std::to_string(int(entered)) + R"(,
            "module_header_title": "Fix the Weekend", "module_header_1": "Five pieces, one evening",
            "collection": "Fall", "year": 2026, "ticket_cost": )" +
                                                        std::to_string(ticketCost) + R"(,
            "entry_end_date": )" + std::to_string(now + 2 * 86400 + 3 * 3600) +
                                                        R"(,
            "voting_end_date": )" + std::to_string(now + 3 * 86400) +
                                                        R"(,
            "article_data": [{"$": "StoryElementData", "id": 1, "layout": "story", "text": "Restyle the look of the week.",
                              "elements": []}],
            "promo_data": )" + promo + "}]"));
    }

    /// The tests photograph the popup once they have seen its story.
    void openStory()
    {
        auto data = engine::make<EventDetailsPopupData>();
        data->eventId = kFix;
        sceneStack().pushPopup("FashionFixStoryPopup", "event_details", data);
        test::waitForPopupUnphotographed(game, "FashionFixStoryPopup");
    }

    /// How many pixels of the widget's box the next frame draws dark, as text is: none when something covers it.
    int inkIn(std::string_view path)
    {
        // The box's edges are cut to whole pixels and the upper one is left out: a box from 10.6
        // to 20.2 is scanned from 10 to 19.
        const engine::Rect box = game.find(path)->getWorldBoundingBox();
        const engine::Ref<engine::Image> frame = game.engine().screenshot();
        int ink = 0;
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
                // World coordinates count y upwards and the image counts its rows from the top, so
                // the row is flipped: in a frame 100 high, y 0 reads row 99.
                const engine::Color4 pixel = frame->getPixel(x, frame->getHeight() - 1 - y);
                // The comparison adds 0 or 1. All three channels must be below 128, so a bright
                // red or blue is not taken for text.
                ink += pixel.r < 128 && pixel.g < 128 && pixel.b < 128;
            }
        }
        return ink;
    }

    /// The footer's hairlines that show between its top and the top of `button`, by the boxes the layout gave them.
    int hairlinesAbove(std::string_view button)
    {
        // With y growing upwards, maxY is the button's top edge, and a hairline counts when its
        // lower edge is level with it or higher. With the top at 90, a shown line whose lower edge
        // is at 96 adds 1, while a hidden one adds nothing whatever its box.
        const float buttonTop = game.find(button)->getWorldBoundingBox().maxY();
        int lines = 0;
        for (const char* line : {"container.footer.rule", "container.footer.div2"})
            lines += game.isShown(line) && game.find(line)->getWorldBoundingBox().minY() >= buttonTop ? 1 : 0;
        return lines;
    }

    // Counts the recorded "Event" pixels that report a start of dressing for this fix. The event
    // id is compared as text, and other events' reports do not count.
    std::size_t startsOfDressing() const
    {
        std::size_t count = 0;
        for (const auto& pixel : server.pixels("Event"))
            count += pixel["action_item"] == "start_dressing" && pixel["eventid"] == std::to_string(kFix);
        return count;
    }
};

TEST_F(FixStoryJourney, AnOpenFixTellsItsStoryAndLeadsIntoTheFix)
{
    game.launch();
    cacheFix("available", false, false);
    openStory();

    EXPECT_EQ(game.text("container.header.txt_title"), "Fix the Weekend");
    EXPECT_TRUE(game.showsText("Fall 2026 Challenge"));
    EXPECT_TRUE(game.showsText("Restyle the look of the week."));
    // The checks above ask for the wording; this one asks the rendered frame, so it fails if
    // another widget is drawn over the text.
    EXPECT_GT(inkIn("content.[#1].txt"), 0) << "the story is covered";
    // cacheFix was left at its default ticket cost of 0, and a free fix shows no price.
    EXPECT_FALSE(game.isShown("txt_cost"));
    // Two days and more are a long text, which takes the wide tag.
    EXPECT_FALSE(game.text("tag.tag_2.txt").empty());
    // A single action sits on btn_action_3; btn_action_1 and btn_action_2 are the pair for a fix
    // that also has a promotion.
    EXPECT_FALSE(game.isShown("btn_action_1"));
    EXPECT_FALSE(game.isShown("btn_action_2"));
    ASSERT_TRUE(game.isShown("btn_action_3"));
    EXPECT_EQ(game.text("btn_action_3"), "FIX STYLE");
    EXPECT_EQ(hairlinesAbove("btn_action_3"), 1);
    game.screenshot("FashionFixStoryPopup");

    game.tap("btn_action_3");
    // The report may arrive after the tap has returned, so the test waits for it. The wait asks
    // for exactly one.
    game.waitUntil([&] { return startsOfDressing() == 1; }, "the start of dressing");
}

TEST_F(FixStoryJourney, AnEnteredFixWithAPromotionOffersBoth)
{
    game.launch({.device = {.profile = test::kTablet}});
    cacheFix("entered", true, true, 5);
    openStory();
    EXPECT_TRUE(game.isShown("txt_cost"));
    ASSERT_TRUE(game.isShown("btn_action_1"));
    EXPECT_EQ(game.text("btn_action_1"), "FIX STYLE");
    ASSERT_TRUE(game.isShown("btn_action_2"));
    EXPECT_EQ(game.text("btn_action_2"), "PROMOTION");
    EXPECT_FALSE(game.isShown("btn_action_3"));
    EXPECT_TRUE(game.isShown("container.footer.div2"));
    // div2 is known to be shown here, so a count of 1 also rules out that both hairlines are drawn
    // above the buttons.
    EXPECT_EQ(hairlinesAbove("btn_action_1"), 1) << "the footer's rule and div2 over the buttons";
    game.screenshot("FashionFixStoryPopup");

    game.tap("btn_action_2");
    game.waitForPopup("FashionFixPromoPopup");
}

/// On a phone and on a tablet.
class FixStoryOnEachDeviceJourney : public FixStoryJourney,
                                    public ::testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(FixStoryOnEachDeviceJourney, AnEnteredFixWithoutAPromotionDrawsItsFooterDividerOverItsOneButton)
{
    game.launch({.device = {.profile = GetParam()}});
    // Entered, but with an empty promo_data: the layout goes back to the single button that an
    // open fix has.
    cacheFix("entered", true, false);
    openStory();
    ASSERT_TRUE(game.isShown("btn_action_3"));
    EXPECT_EQ(game.text("btn_action_3"), "FIX STYLE");
    EXPECT_FALSE(game.isShown("btn_action_1"));
    EXPECT_FALSE(game.isShown("btn_action_2"));
    // The footer's background of an entered fix: its warning stays hidden, and "div2" takes the place of its rule.
    EXPECT_FALSE(game.isShown("txt_warning"));
    EXPECT_TRUE(game.isShown("container.footer.div2"));
    EXPECT_EQ(hairlinesAbove("btn_action_3"), 1);
}

// The profile's name becomes the suffix of the test's name, so each profile listed here needs a
// different one, made of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Devices, FixStoryOnEachDeviceJourney, ::testing::Values(test::kPhone, test::kTablet),
                         [](const auto& device) { return std::string(device.param.name); });

TEST_F(FixStoryJourney, AFinishedFixSaysSoAndOffersNothing)
{
    game.launch();
    cacheFix("completed", true, false);
    openStory();
    // cacheFix still puts the end of entries two days ahead, so "ENDED" comes from the status and
    // not from the dates.
    EXPECT_EQ(game.text("tag.tag_2.txt"), "ENDED");
    for (const char* button : {"btn_action_1", "btn_action_2", "btn_action_3"})
        EXPECT_FALSE(game.isShown(button)) << button;
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(FixStoryJourney, TheStoryWaitsForItsPicturesAndAFailedOneLeavesAGap)
{
    game.launch();
    // The first story element holds a picture, a website and a picture whose file does not exist;
    // the second holds only text, which shows when the story has come in.
    ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 7402, "event_que": "fashion_fix",
        "status": "available", "module_header_title": "Fix in Pictures", "collection": "Fall", "year": 2026,
        "article_data": [
            {"$": "StoryElementData", "id": 1, "layout": "story_img_feature", "should_image_dictate_size": true,
             "text": "", "elements": [{"type": "picture", "url": "event/1.jpg"},
                                      {"type": "website", "url": "https://corvina.example/look"},
                                      {"type": "picture", "url": "no_such_folder/no_such_picture.jpg"}]},
            {"$": "StoryElementData", "id": 2, "layout": "story", "text": "After the pictures.", "elements": []}]}])"));
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = 7402;
    sceneStack().pushPopup("FashionFixStoryPopup", "event_details", data);
    game.waitForPopup("FashionFixStoryPopup");
    game.waitUntil([&] { return game.showsText("After the pictures."); }, "the story");

    std::vector<ScalableImageLayout*> pictures;
    for (const auto& cell : sceneStack().currentPopup->getScrollView()->getCells()) {
        PlacableLayout::runForEachChild(cell.get(), [&](engine::Node* node) {
            if (auto* picture = dynamic_cast<ScalableImageLayout*>(node))
                pictures.push_back(picture);
        });
    }
    // Two pictures were listed but one layout is expected, since the one that failed gets no
    // ScalableImageLayout. The check must stop the test here, because the lines below use the
    // first entry.
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0]->getImage());
    game.tap(*pictures[0]->getImage());
    // The website listed beside the picture opens when the picture is tapped. The wait ends at the
    // first call, and the size check below then makes sure that the tap opened one page.
    game.waitUntil([&] { return !game.serviceCalls("loadUrlInWebView").empty(); }, "the picture's website");
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(0), "https://corvina.example/look");
}

} // namespace
} // namespace velloquin
