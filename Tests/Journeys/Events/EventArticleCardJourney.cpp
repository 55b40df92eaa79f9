/*
 * Drives an event card whose body is an article, and opens the card, the series popup and the
 * restriction popup on a tablet with interface version 2. The card's data names its event by id
 * alone, so each card test stores the event first and opens the card second. Results are read back
 * from rows, widget texts, recorded service calls and the data that reaches RoomStandIn.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/RestrictionSceneData.h"
#include "Layouts/PopupScenes/Events/SeriesPopupData.h"
#include "Tests/Journeys/Events/EventCardFixture.h"
#include "Tests/Support/Photographs.h"

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// Two pictures, of which the second never arrives, each with the element that it belongs to.
constexpr const char* kArticle = R"([
    {"$": "StoryElementData", "layout": "story", "text": "Lunch is served on the lawn at one."},
    {"$": "StoryElementData", "layout": "story_img_feature", "should_image_dictate_size": true,
     "elements": [{"type": "picture", "url": "event/1.jpg"}, {"type": "website", "url": "example.org/garden"}]},
    {"$": "StoryElementData", "layout": "story_img_feature", "should_image_dictate_size": true,
     "elements": [{"type": "picture", "url": "event/lost.jpg"}]}])";

class EventArticleCard : public test::EventCardJourney {};

TEST_F(EventArticleCard, IsBuiltOnceEveryPictureHasArrivedOrFailedAndAPictureOpensItsLink)
{
    game.launch();
    // The values are raw JSON: a string brings its own quotes, while kArticle goes in as an array.
    storeEvent({{"module_expansion_title", R"("")"}, {"article_data", kArticle}});
    openCard(detailsData());
    // openCard waits for the popup alone, which can be up while its list is still empty, so the
    // rows need a wait of their own.
    game.waitUntil([&] { return !rows().empty(); }, "the article");

    const std::vector<std::string> built = rows();
    // The comparison below reaches to built.begin() + 3, which would run past the end of a shorter
    // list.
    ASSERT_GE(built.size(), 3u);
    // The failed picture leaves a gap; the card is whole.
    EXPECT_EQ(std::vector<std::string>(built.begin(), built.begin() + 3),
              (std::vector<std::string>{"event_details_title_1", "event_details_text", "story_img_feature"}));
    // This counts over the whole list, so a row for event/lost.jpg further down would be noticed
    // too.
    EXPECT_EQ(std::count(built.begin(), built.end(), "story_img_feature"), 1);
    EXPECT_THAT(rowTexts("event_details_title_1", "txt_title"), ElementsAre("Fall 2026 Challenge"));
    game.screenshot("EventDetailsPopupArticle");

    game.tap("story_img_feature.ScalableImageLayout");
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_THAT(pages, SizeIs(1));
    EXPECT_EQ(pages[0].at(0), "http://example.org/garden");
    EXPECT_EQ(pages[0].at(1), "Link");
}

TEST_F(EventArticleCard, ACompletedEventSaysItHasEndedRatherThanShowATimeOfNothingLeft)
{
    game.launch();
    storeEvent({{"module_expansion_title", R"("")"}, {"article_data", kArticle}, {"status", R"("completed")"}});
    openCard(detailsData());
    game.waitUntil([&] { return !rows().empty(); }, "the article");
    // The fixture's entry_end_date still lies two days ahead, so ENDED follows from the status and
    // not from the clock.
    EXPECT_EQ(game.text("tag_2.txt"), "ENDED");
    EXPECT_EQ(game.text("tag_1.txt"), "");
}

/// The classic interface on a tablet.
class ClassicTabletCard : public test::EventCardJourney {
protected:
    ClassicTabletCard() : EventCardJourney({.interfaceVersion = 2}) {}
};

TEST_F(ClassicTabletCard, TheCardAndTheSeriesFitTheTablet)
{
    server.setToggle("new_prize_layout", true);
    const auto prize = server.product(R"({"super_type": "garment", "prize": "event_only"})");
    server.reply("InitializeEvent", R"({"valid_garments": []})");
    game.launch({.device = {.profile = test::kTablet}});
    // The prize's id comes from the product made above. The web link is what puts the entry on
    // btn_action_1, with the link beside it on btn_action_2.
    storeEvent({{"score_prizes",
                 R"({"4.0": {"garment": [")" + std::to_string(prize.id) + R"("]}, "5.8": {"diamonds": ["50"]}})"},
                {"sub_webpage_link", R"("example.org/garden")"}});
    openCard(detailsData());
    EXPECT_TRUE(game.isShown("btn_action_1"));
    EXPECT_TRUE(game.isShown("btn_action_2"));
    EXPECT_EQ(game.text("event_details_prize_item_1.txt_item"), prize.name);

    game.tap("btn_action_2");
    EXPECT_THAT(game.serviceCalls("loadUrlInWebView"), SizeIs(1));
    game.tap("btn_action_1");
    // The fixture's constructor clears lastData, so a value here can only come from a room opened
    // in this test.
    game.waitUntil([] { return test::RoomStandIn::lastData != nullptr; }, "the room");
}

TEST_F(ClassicTabletCard, TheSeriesAndTheRequirementsFitTheTablet)
{
    server.reply("CanEnterEvent", R"({"restrictions": [{"text": "A floral dress", "status": 1, "id": 11}]})");
    game.launch({.device = {.profile = test::kTablet}});
    storeEvent();

    auto series = engine::make<SeriesPopupData>();
    // Each row is parsed by itself and added in this order. The fill agrees with the words: 1 of 4
    // is 0.25.
    for (const char* json :
         {R"({"$": "ModuleLineItemDataObject", "id": 0, "type": "series_title", "text": "THE SERIES"})",
          R"({"$": "ModuleLineItemDataObject", "id": 0, "type": "series_progress", "text": "1 of 4",
                                 "fill": 0.25})",
          R"({"$": "ModuleLineItemDataObject", "id": 0, "type": "series_check", "text": "Enter one",
                                 "state": true})"}) {
        series->modules.push_back(ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(parseJson(json)));
    }
    sceneStack().pushPopup("SeriesPopup", "generic", series);
    // Three rows of the test's own: the picture is a stage's, and the game's series is the hub's.
    test::waitForPopupUnphotographed(game, "SeriesPopup");
    game.screenshot("StageSeriesPopupTablet");
    EXPECT_EQ(game.text("series_progress.txt"), "1 of 4");

    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    auto check = engine::make<RestrictionSceneData>();
    check->setText("Fall", "YOUR LOOK", nullptr, "", "ENTER", nullptr, 0, 0, 3, 0.25f, true, kEventId, "");
    // This data takes the handler itself, hence the dereference; the fixture's handlers_ keeps the
    // pointer alive beyond this statement.
    check->confirmHandler = *handler("confirm");
    sceneStack().pushPopup("RestrictionPopup", "restriction", check);
    game.waitForPopup("RestrictionPopup");
    EXPECT_EQ(game.text("restriction.btn_1"), "ENTER");
    expectPictureFillsItsBox("restriction.img");
}

} // namespace
} // namespace velloquin
