/*
 * Checks the texts, tags and marks of event cards, the small rows of a series and the event alert.
 * Most tests cache an event as JSON under an id of their own, then ask StoryModuleLayout's static
 * functions for a text by that id or build a card from it. The event has to be cached before the
 * card is made, since the card is given the id alone. End dates are set as offsets from the last
 * server time, which is why SetUp launches the game before a test body runs.
 */
#include "Controllers/Events/EventsController.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Layouts/Events/EventAlertLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Network/ActionManager.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "UI/Widgets/ProgressBar.h"

#include <string>

namespace velloquin {
namespace {

// In seconds, the unit of the server time that these are added to.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

/// The texts, clock and rows of event cards, from models cached by hand.
class StoryCardJourney : public test::Journey {
protected:
    void SetUp() override { game.launch(); }

    // The tests date their events by the server's clock, so the device's own clock does not shift
    // the expected texts.
    static std::int64_t now() { return ActionManager::singleton()->getLastServerTime(); }

    /// Caches an event with these members besides its id.
    static void cacheEvent(std::int64_t id, const std::string& members)
    {
        // The members are pasted in after a comma, so they must hold at least one and neither
        // start nor end with a comma; an empty string would leave broken JSON.
        test::FrameworkRig::storeModels(R"([{"$": "EventData", "id": )" + std::to_string(id) + ", " + members + "}]");
    }

    static StoryModuleLayout* cardOf(std::int64_t eventId, const std::string& layout = "feed_event_available")
    {
        // The story element is empty, so what the tests read from the card rests on the event.
        auto* card = engine::create<StoryModuleLayout>(StoryElementDataObject(), eventId, layout,
                                                       StoryModuleLayout::ArticleMode::Feed, true, false);
        card->setEventData(eventId);
        return card;
    }

    static std::unique_ptr<ModuleLineItemDataObject> item(const std::string& json)
    {
        // The fields are pasted in behind the model's type marker, so the same rule on commas
        // holds as in cacheEvent.
        return ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(
            parseJson(R"({"$": "ModuleLineItemDataObject", )" + json + "}"));
    }
};

TEST_F(StoryCardJourney, TheStatusLineSaysWhetherTheLookIsInAndWhenItsResultsCome)
{
    // The first two events differ in is_entered alone, which shows that the entry decides between
    // the two texts. The third is over, its voting end a day past, and so loses the part about
    // results.
    cacheEvent(9101, R"("status": "vote", "is_entered": 1, "voting_end_date": )" + std::to_string(now() + 2 * kDay));
    cacheEvent(9102, R"("status": "vote", "is_entered": 0, "voting_end_date": )" + std::to_string(now() + 2 * kDay));
    cacheEvent(9103, R"("status": "completed", "is_entered": 1, "voting_end_date": )" + std::to_string(now() - kDay));

    const std::string entered = StoryModuleLayout::getEnteredTimeLeftInfoText(9101);
    EXPECT_THAT(entered, testing::StartsWith("Entered "));
    EXPECT_THAT(entered, testing::HasSubstr("Results in"));
    EXPECT_EQ(StoryModuleLayout::getEnteredTimeLeftInfoText(9102), "Not entered");
    EXPECT_EQ(StoryModuleLayout::getEnteredTimeLeftInfoText(9103), "Entered");
    EXPECT_EQ(StoryModuleLayout::getEnteredTimeLeftInfoText(9999), "") << "an uncached event";
}

TEST_F(StoryCardJourney, TheClockCountsToTheVotingEndInVotingAndNeedsAnEntryEnd)
{
    const std::string ends = std::to_string(now() + 5 * kHour);
    const std::string votes = std::to_string(now() + 30 * kHour);
    // The first two events share both dates, five and thirty hours ahead, and differ in status
    // alone. The third has a voting end but an entry end of 0, which leaves it without a clock.
    cacheEvent(9111, R"("status": "available", "entry_end_date": )" + ends + R"(, "voting_end_date": )" + votes);
    cacheEvent(9112, R"("status": "vote", "entry_end_date": )" + ends + R"(, "voting_end_date": )" + votes);
    cacheEvent(9113, R"("status": "available", "entry_end_date": 0, "voting_end_date": )" + votes);
    EXPECT_NE(StoryModuleLayout::getTimeLeftInfoText(9111), StoryModuleLayout::getTimeLeftInfoText(9112));
    // Thirty hours is more than a day, while the entry end, five hours off, would give no "day":
    // the text must come from the voting end.
    EXPECT_THAT(StoryModuleLayout::getTimeLeftInfoText(9112), testing::HasSubstr("day"));
    EXPECT_EQ(StoryModuleLayout::getTimeLeftInfoText(9113), "");

    // A short clock goes into the small tag, a long one into the wide tag, and none hides the tags.
    StoryModuleLayout* shortClock = cardOf(9111);
    PlacableLayout* picture = shortClock->childLayout("feed_img");
    ASSERT_TRUE(picture);
    // Eight characters part the two cases: this text must stay within them to land in tag_1, and
    // the one of event 9112 must exceed them to land in tag_2.
    EXPECT_LE(StoryModuleLayout::getTimeLeftInfoText(9111).size(), 8u);
    EXPECT_EQ(picture->getText("tag_1.txt"), StoryModuleLayout::getTimeLeftInfoText(9111));
    EXPECT_FALSE(picture->find("tag_2")->isVisible());

    StoryModuleLayout* longClock = cardOf(9112, "feed_event_unavailable");
    EXPECT_GT(StoryModuleLayout::getTimeLeftInfoText(9112).size(), 8u);
    EXPECT_EQ(longClock->childLayout("feed_img")->getText("tag_2.txt"), StoryModuleLayout::getTimeLeftInfoText(9112));
    // The tags do not simply swap: a short clock hides tag_2, but a long one leaves tag_1 visible.
    EXPECT_TRUE(longClock->childLayout("feed_img")->find("tag_1")->isVisible());

    // Here the parent of both tags is hidden, not each tag by itself.
    EXPECT_FALSE(cardOf(9113)->childLayout("feed_img")->find("tag")->isVisible());
}

TEST_F(StoryCardJourney, AFashionFixCountsItsDiamondsOnceAndOthersAddTheirGarmentsPrices)
{
    const auto garment = server.product(R"({"type": "Dresses"})");
    // Score prizes hold lists of strings while entry prizes hold plain numbers, and the total has
    // to take in both forms.
    const std::string prizes =
        R"("score_prizes": {"3.0": {"diamonds": ["10"]}, "4.0": {"diamonds": ["20"], "garment": [")" +
        std::to_string(garment.id) + R"("]}}, "entry_prizes": {"cash": 100, "diamonds": 5})";
    cacheEvent(9121, R"("event_que": "fashion_fix", )" + prizes);
    cacheEvent(9122, R"("event_que": "", )" + prizes);
    cacheEvent(9123, R"("event_que": "", "score_prizes": {}, "entry_prizes": {"cash": 0})");

    // The diamonds 10, 20 and 5 and the cash of 100 add up to 135. The garment is left out for the
    // fashion fix and added for the other event, so a garment priced 250 would make that one 385.
    EXPECT_EQ(StoryModuleLayout::getPrizeDiamondValueInfoTxt(9121), "135");
    EXPECT_EQ(StoryModuleLayout::getPrizeDiamondValueInfoTxt(9122), std::to_string(135 + garment.price));
    // Prizes worth nothing give an empty text, not "0".
    EXPECT_EQ(StoryModuleLayout::getPrizeDiamondValueInfoTxt(9123), "");

    // The fix's line names its cash; the others lead with the garments' worth.
    EXPECT_THAT(StoryModuleLayout::getPrizeCashValueTimeLeftInfoText(9121), testing::HasSubstr("In prizes"));
    // The number in front is the garment's price alone, without the 135 of cash and diamonds. The
    // match is case sensitive, so "In prizes" above is another text.
    EXPECT_THAT(StoryModuleLayout::getPrizeCashValueTimeLeftInfoText(9122),
                testing::HasSubstr(std::to_string(garment.price) + " in prizes"));
}

TEST_F(StoryCardJourney, TheKindOfEventPicksTheMarksOfItsPicture)
{
    // The daily event should light type_2 and the fashion fix type_1. An entry end of 1 is set but
    // long past, so no running clock takes part.
    cacheEvent(9131, R"("status": "available", "is_daily": true, "tag_label": "New", "entry_end_date": 1)");
    cacheEvent(9132, R"("status": "vote", "event_que": "fashion_fix", "tag_label": "null", "entry_end_date": 1)");
    PlacableLayout* daily = cardOf(9131)->childLayout("feed_img");
    const auto shown = [](PlacableLayout* section, const std::string& path) {
        return section->find(path)->isVisible();
    };
    EXPECT_FALSE(shown(daily, "type.type_1"));
    EXPECT_TRUE(shown(daily, "type.type_2"));
    EXPECT_FALSE(shown(daily, "type.type_3"));
    EXPECT_TRUE(shown(daily, "tag_alt.type_2"));
    EXPECT_FALSE(shown(daily, "tag_alt.type_3"));
    EXPECT_EQ(daily->getText("tag_alt.txt"), "New");

    PlacableLayout* fix = cardOf(9132, "feed_event_unavailable")->childLayout("feed_img");
    EXPECT_TRUE(shown(fix, "type.type_1"));
    // The label is the string "null", not a JSON null, and it must count as no label.
    EXPECT_FALSE(shown(fix, "tag_alt"));
    EXPECT_FALSE(shown(fix, "type.type_4"));
}

TEST_F(StoryCardJourney, ATagKeepsOffTheFigureThatTheRightHalfOfThePictureHolds)
{
    // The rally's events carry the tag "Rally"; it stood at the top of the right half, over the figure's head.
    cacheEvent(9141, R"("status": "available", "tag_label": "Rally", "entry_end_date": )" +
                         std::to_string(now() + 5 * kHour));
    PlacableLayout* picture = cardOf(9141)->childLayout("feed_img");
    ASSERT_TRUE(picture);
    engine::Node* tag = picture->find("tag_alt");
    ASSERT_TRUE(tag && tag->isVisible());
    // The boxes are compared as they come, which holds as long as the tag, the image and the marks
    // share one parent's coordinates.
    const engine::Rect box = tag->getBoundingBox();
    const engine::Rect image = picture->find("img")->getBoundingBox();
    EXPECT_LE(box.maxX(), image.center().x) << "the tag reaches into the figure's half";
    // Joining a box to the image leaves the image unchanged only if the box lies wholly inside it.
    EXPECT_EQ(image.unionWith(box), image) << "the tag stands outside the picture";
    for (const char* mark : {"type", "tag"}) {
        const engine::Rect common = box.intersection(picture->find(mark)->getBoundingBox());
        // An area of 0 allows edges that touch: an overlap 5 wide and 0 high passes.
        EXPECT_EQ(common.size.width * common.size.height, 0) << "the tag covers " << mark;
    }
}

TEST_F(StoryCardJourney, SeriesRowsFollowTheFirstPatternTheirTypeContains)
{
    EventsController feed(nullptr, nullptr, {});
    // A type matches by what it contains, so "x_series_check_mini_y" still finds its row. The
    // second type holds two patterns and must yield the footer, which shows that the order of the
    // patterns counts. The last matches none and gives no row.
    const struct {
        const char* json;
        const char* layout;
    } cases[] = {
        {R"("type": "x_series_check_mini_y", "state": true)", "series_check_mini"},
        {R"("type": "series_footer series_title")", "series_footer_mini"},
        {R"("type": "series_progress", "fill": 1.4)", "series_progress_mini"},
        {R"("type": "series_title", "story_id": 0, "text": "A")", "series_title_mini"},
        {R"("type": "feed_series", "title": "T")", "feed_series"},
        {R"("type": "series_links")", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.json);
        PlacableLayout* row = feed.getSeriesMiniModuleLayout(*item(test.json), false);
        if (!test.layout) {
            EXPECT_FALSE(row);
            continue;
        }
        ASSERT_TRUE(row);
        EXPECT_EQ(row->layoutName, test.layout);
    }

    PlacableLayout* progress =
        feed.getSeriesMiniModuleLayout(*item(R"("type": "series_progress", "fill": 1.4)"), false);
    EXPECT_FLOAT_EQ(progress->find<ProgressBar>("bar")->currentProgress, 1.0f) << "a fill above 1 fills the bar";
    // A story id of 0 leaves the title nothing to open, so its button is hidden.
    PlacableLayout* title = feed.getSeriesMiniModuleLayout(*item(R"("type": "series_title", "story_id": 0)"), false);
    EXPECT_FALSE(title->find("btn")->isVisible());
    // The second argument is true here alone, and it is what gives the footer's button the
    // tutorial tag.
    PlacableLayout* footer = feed.getSeriesMiniModuleLayout(*item(R"("type": "series_footer")"), true);
    EXPECT_EQ(footer->find("btn")->getTag(), EventsController::kTutorialFooterTag);
}

TEST_F(StoryCardJourney, AnAlertTakesItsPriorityFromThePopupsAndPrefersItsHandlerToItsLink)
{
    // A third argument of 0 has the priority worked out from the popups on the stack: 0 with none,
    // 3 with two. Any popup pushed earlier would shift these numbers. A value such as 7 is kept,
    // whatever is open.
    EXPECT_EQ(engine::make<EventAlertLayout>("A", true, 0, false, 0)->getTouchPriority(), 0);
    sceneStack().pushPopup("ConfirmationPopup", "popup");
    sceneStack().pushPopup("ConfirmationPopup", "popup");
    game.settle();
    EXPECT_EQ(engine::make<EventAlertLayout>("A", true, 0, false, 0)->getTouchPriority(), 3);
    EXPECT_EQ(engine::make<EventAlertLayout>("A", true, 7, false, 0)->getTouchPriority(), 7);

    int handled = 0;
    auto alert = engine::make<EventAlertLayout>("A", true, 0, false, 1, TapHandler([&handled] { ++handled; }));
    // The alert now has a handler and a link to the shop; the scene's name, taken before the tap,
    // shows that the link was not followed as well.
    alert->setLinkId(static_cast<int>(SceneType::Shop));
    const std::string before = sceneStack().currentSceneName;
    alert->goToThing(nullptr);
    game.settle();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(sceneStack().currentSceneName, before);
}

} // namespace
} // namespace velloquin
