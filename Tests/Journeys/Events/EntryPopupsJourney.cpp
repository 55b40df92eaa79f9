/*
 * Pushes the popups around entering an event directly onto the scene stack and checks their rows,
 * their texts, the server calls and the usage events they send. The openers build the scene data,
 * with handlers that record an answer in the fixture where a test needs it, and wait for the
 * popup; the tests then tap and compare. Game data is set before the launch, and models are stored
 * after it. Rows are read from whichever popup is current, so the popup must be open first.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/BurnUnwornPopup.h"
#include "Layouts/PopupScenes/Events/BurnUnwornSceneData.h"
#include "Layouts/PopupScenes/Events/EventRatingSceneData.h"
#include "Layouts/PopupScenes/Events/EventSuccessPopupSceneData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/ProgressBar.h"

#include <memory>

namespace velloquin {
namespace {

using testing::ElementsAre;

// Also written out as 4 in the JSON texts and as "4" in the expected values, so those must change
// with it.
constexpr std::int64_t kEvent = 4;

/// The garment tiles at any depth below the node.
int tilesIn(engine::Node* node)
{
    int count = 0;
    PlacableLayout::runForEachChild(
        node, [&](engine::Node* child) { count += dynamic_cast<GarmentIconLayout*>(child) != nullptr; });
    return count;
}

/// The layouts of the rows of a list, in order: "tile" for each garment tile, "" for a cell without a layout.
std::vector<std::string> rowLayouts(PlacableScrollView& list)
{
    std::vector<std::string> names;
    for (const auto& cell : list.getCells()) {
        const auto* row = PlacableLayout::getChildOfType<PlacableLayout>(cell.get());
        // One tile gives "tile" and two or more give "tiles". The tiles are counted first, so a
        // row that holds garments is never named by its layout. A row not yet filled gives "".
        if (const int tiles = tilesIn(cell.get()))
            names.push_back(std::string(tiles == 1 ? "tile" : "tiles"));
        else
            names.push_back(row ? row->layoutName : "");
    }
    return names;
}

/// The usage events of the game's "Event" family with that first pair.
std::vector<test::TestServer::Request> eventPixels(const test::TestServer& server, const std::string& actionItem)
{
    std::vector<test::TestServer::Request> found;
    for (const auto& pixel : server.pixels("Event")) {
        if (pixel["action_item"] == actionItem)
            found.push_back(pixel);
    }
    return found;
}

PlacableScrollView& popupList()
{
    // Throws instead of handing out null, so a test ends with a plain message when no popup is
    // open or the popup has no list.
    PlacableScrollView* list = sceneStack().currentPopup ? sceneStack().currentPopup->getScrollView() : nullptr;
    if (!list)
        throw std::runtime_error("the popup has no list");
    return *list;
}

/// Each runs in the classic interface and in version 3.
class EntryPopupsJourney : public test::Journey, public ::testing::WithParamInterface<int> {
protected:
    // GoogleTest sets the parameter before it makes the fixture and GetParam() is static, so it
    // can be read here although the WithParamInterface base is built after Journey.
    EntryPopupsJourney() : Journey({.interfaceVersion = GetParam()}) {}

    void openRating()
    {
        auto data = engine::make<EventRatingSceneData>();
        data->setEventId(kEvent);
        // Each call is recorded with its sender, so that tests can tell a button from the back
        // key, which sends null.
        data->onDone = [this](engine::Node* sender) { doneWith.push_back(sender); };
        sceneStack().pushPopup("EventRatingPopup", "event_rating", data, {.animate = true});
        game.waitForPopup("EventRatingPopup");
    }

    bool isChosen(const char* button) { return game.find<PlacableButton>(button)->isToggled(); }

    std::vector<engine::Node*> doneWith;
};

TEST_P(EntryPopupsJourney, TheRatingSendsTheChosenAnswerOnceAndHandsBack)
{
    game.launch();
    openRating();
    EXPECT_EQ(game.text("txt_title"), "RATE THIS CHALLENGE");

    // Submitting without an answer only asks for one.
    game.tap("btn_action_2");
    EXPECT_EQ(game.text("txt_message"), "Choose an answer first.");
    EXPECT_TRUE(doneWith.empty());

    game.tap("btn_3");
    game.tap("btn_1");
    EXPECT_TRUE(isChosen("btn_1"));
    for (const char* other : {"btn_2", "btn_3", "btn_4", "btn_5"})
        EXPECT_FALSE(isChosen(other)) << other;
    // Tapping the chosen answer again keeps it chosen.
    game.tap("btn_1");
    EXPECT_TRUE(isChosen("btn_1"));

    game.tap("btn_action_2");
    game.settle();
    ASSERT_EQ(server.calls("SubmitEventRating").size(), 1u);
    EXPECT_EQ(server.calls("SubmitEventRating")[0]["amount"], "-2");
    EXPECT_EQ(server.calls("SubmitEventRating")[0]["event_id"], "4");
    ASSERT_EQ(doneWith.size(), 1u);
    EXPECT_EQ(doneWith[0], game.find("btn_action_2"));
    std::vector<int> kept;
    for (const auto& [player, amount] : server.control("event_ratings", R"({"event_id": 4})").members())
        kept.push_back(amount.GetInt());
    EXPECT_THAT(kept, ElementsAre(-2));

    // The popup stays for the opener to close; its touches are off, and the back key still declines, once.
    EXPECT_EQ(game.popupName(), "EventRatingPopup");
    // Two presses, one result: the second entry in doneWith is the null of the back key, and the
    // decline is reported once.
    game.back();
    game.back();
    game.settle();
    EXPECT_EQ(doneWith.size(), 2u);
    EXPECT_EQ(doneWith[1], nullptr);
    EXPECT_EQ(server.calls("SubmitEventRating").size(), 1u);
    const auto declines = eventPixels(server, "event_rating_survey");
    ASSERT_EQ(declines.size(), 1u);
    EXPECT_EQ(declines[0]["action_item"], "event_rating_survey");
    EXPECT_EQ(declines[0]["event_id"], "4");
    EXPECT_EQ(declines[0]["success"], "false");
}

TEST_P(EntryPopupsJourney, DecliningTheRatingSendsNoAnswer)
{
    game.launch();
    openRating();
    // An answer is chosen first to show that declining drops it. The second tap on the decline
    // button must hand back nothing more.
    game.tap("btn_5");
    game.tap("btn_action_1");
    game.tap("btn_action_1");
    game.settle();
    EXPECT_EQ(doneWith.size(), 1u);
    EXPECT_TRUE(server.calls("SubmitEventRating").empty());
    EXPECT_EQ(eventPixels(server, "event_rating_survey").size(), 1u);
}

class SuccessPopupJourney : public EntryPopupsJourney {
protected:
    static std::shared_ptr<const ModuleLineItemDataObject> seriesLine(const std::string& title, float fill)
    {
        auto line = std::make_shared<ModuleLineItemDataObject>();
        line->title = title;
        line->text = "2/4";
        line->description = "Enter two more events of the series for a prize.";
        line->fill = fill;
        return line;
    }

    void openSuccess(const EventSuccessPopupSceneData::SeriesItems& series)
    {
        auto data = engine::make<EventSuccessPopupSceneData>();
        data->setText(localized("challenge_entered"));
        data->setupButtonByIndex(1, "continue", [](engine::Node*) {});
        data->setLookText("Your look is in. Voting starts when the entries close.");
        data->setEventSeriesList(series);
        // Hands the list back to its own setter. The rows must still come out once each, so the
        // setter may neither empty the list before it copies nor append to it.
        data->setEventSeriesList(data->getEventSeriesList());
        sceneStack().pushPopup("EventSuccessPopup", "generic", data);
        game.waitForPopup("EventSuccessPopup");
    }
};

TEST_P(SuccessPopupJourney, EachSeriesLineFollowsADividerInTheOrderGiven)
{
    game.launch();
    openSuccess({seriesLine("Summer Series", 1.6f), nullptr, seriesLine("Resort Series", 0.25f)});

    // A line adds a divider, a spacer, its row and a spacer; the null line adds just a divider and
    // a spacer. Counted out: 3 rows for the message, then 4, 2 and 4, 13 in all.
    EXPECT_THAT(rowLayouts(popupList()),
                ElementsAre("generic_spacer", "generic_msg_advanced", "generic_spacer", "generic_divider",
                            "generic_spacer", "series_submit", "generic_spacer", "generic_divider", "generic_spacer",
                            "generic_divider", "generic_spacer", "series_submit", "generic_spacer"));
    EXPECT_TRUE(game.showsText("LOOK ENTERED"));
    EXPECT_TRUE(game.showsText("Your look is in. Voting starts when the entries close."));
    EXPECT_FALSE(game.isShown("header.btn"));

    const auto bars = [] {
        std::vector<float> fills;
        for (const auto& cell : popupList().getCells()) {
            if (const auto* row = PlacableLayout::getChildOfType<PlacableLayout>(cell.get());
                row && row->layoutName == "series_submit")
                fills.push_back(row->find<ProgressBar>("bar")->currentProgress);
        }
        return fills;
    }();
    // 1.6 is cut to a full bar of 1. The values can be compared exactly, as 0.25 has an exact
    // float form.
    EXPECT_THAT(bars, ElementsAre(1.f, 0.25f));
}

TEST_P(SuccessPopupJourney, WithoutASeriesOnlyTheMessageShows)
{
    game.launch({.device = {.profile = test::kTablet}});
    openSuccess({});
    EXPECT_THAT(rowLayouts(popupList()), ElementsAre("generic_spacer", "generic_msg_advanced", "generic_spacer"));
}

class UnwornPopupJourney : public EntryPopupsJourney {
protected:
    std::vector<std::int64_t> unownedIds(int count)
    {
        std::vector<std::int64_t> ids;
        for (const auto& product : server.products(R"({"owned": false})", count))
            ids.push_back(product.id);
        return ids;
    }

    // Takes both lists by value and moves them into the data. The factor of 2.5 lies behind the
    // amounts in the tests: a divisor of 1000 gives 2,500 and a divisor of 3 gives 7.
    void openOffer(std::vector<std::int64_t> suggested, std::vector<std::int64_t> available,
                   std::int64_t eventId = kEvent)
    {
        auto data = engine::make<BurnUnwornSceneData>();
        data->suggestedGarmentIds = std::move(suggested);
        data->availableGarmentIds = std::move(available);
        data->bonusFactor = 2.5f;
        data->eventId = eventId;
        data->garmentHandler = [this](engine::Node*, std::int64_t id) { picked.push_back(id); };
        // Counts a call only if its second argument is null, so a decline with anything else would
        // leave the count too low.
        data->declineHandler = [this](engine::Node*, void* nothing) { declined += nothing == nullptr; };
        sceneStack().pushPopup("BurnUnwornPopup", "style_alert_bonus", data, {.animate = true});
        game.waitForPopup("BurnUnwornPopup");
        game.settle();
    }

    std::vector<std::int64_t> picked;
    int declined = 0;
};

// Needs no game and no interface version, so it is a plain TEST. 3 times 2.5 is 7.5 and gives 7; 3
// times -0.5 is -1.5 and gives -1, so the cut goes towards zero and not down to -2.
TEST(UnwornBonus, TheAmountIsTheDivisorTimesTheFactorCutToAWholeNumber)
{
    EXPECT_EQ(BurnUnwornPopup::bonusAmount(3, 2.5f), 7);
    EXPECT_EQ(BurnUnwornPopup::bonusAmount(100, 0.333f), 33);
    EXPECT_EQ(BurnUnwornPopup::bonusAmount(3, -0.5f), -1);
    EXPECT_EQ(BurnUnwornPopup::bonusAmount(0, 2.5f), 0);
}

TEST_P(UnwornPopupJourney, AnEventThatIsNotCachedIsLeftOutOfTheBonusLine)
{
    server.setGameData(R"({"new_items_bonus_divisor_constant": 1000})");
    game.launch();
    constexpr std::int64_t kUncached = 990001;
    ASSERT_FALSE(readModel<EventDataObject>(kUncached));
    const auto ids = unownedIds(2);
    openOffer({ids[0]}, {ids[1]}, kUncached);
    // 1000 times 2.5, written with a thousands separator; without the event the line ends after
    // the word bonus.
    EXPECT_EQ(game.text("content.[#0].txt_sub"), "Up to 2,500 more bonus");
    EXPECT_EQ(BurnUnwornPopup::bonusLine(7, "2016 Fall"), "Up to 7 more bonus for 2016 Fall");
}

TEST_P(UnwornPopupJourney, APickedGarmentGoesBackAndTheOfferCloses)
{
    server.setGameData(R"({"new_items_bonus_divisor_constant": 1000})");
    game.launch();
    ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 4, "year": 2016,
        "collection": "Fall", "secondary_year": 2017, "secondary_collection": "Resort"}])"));
    const auto ids = unownedIds(6);
    openOffer({ids[0], ids[1], ids[2]}, {ids[3], ids[4], ids[5]});

    EXPECT_EQ(game.text("header.txt_title"), "WEAR SOMETHING NEW");
    EXPECT_TRUE(game.showsText("Up to 2,500 more bonus for 2016 Fall / 2017 Resort"));
    // The suggested tiles fill the view, so the three other garments wait below in two rows of their own.
    EXPECT_THAT(rowLayouts(popupList()), ElementsAre("style_alert_bonus_msg", "style_alert_bonus_header", "tile",
                                                     "tile", "tile", "style_alert_bonus_header", "", ""));
    // Rows count from 0, so #7 is the last of the eight. Once scrolled to, the three garments
    // stand as two and one.
    game.scrollTo("content.[#7]");
    game.settle();
    EXPECT_THAT(rowLayouts(popupList()), ElementsAre("style_alert_bonus_msg", "style_alert_bonus_header", "tile",
                                                     "tile", "tile", "style_alert_bonus_header", "tiles", "tile"));
    game.fling("content", {0, -3000});
    game.settle();

    // Rows 0 and 1 are the message and the header and row 2 shows ids[0], so row 3 is ids[1].
    game.tap("content.[#3].btn");
    game.waitForNoPopup();
    EXPECT_THAT(picked, ElementsAre(ids[1]));
    EXPECT_EQ(declined, 0);
    EXPECT_TRUE(eventPixels(server, "burn_unworn").empty());
}

TEST_P(UnwornPopupJourney, DecliningEntersTheLookAndTellsHowMuchWasDeclined)
{
    server.setGameData(R"({"new_items_bonus_divisor_constant": 3})");
    game.launch({.device = {.profile = test::kTablet}});
    const auto ids = unownedIds(3);
    openOffer({ids[0]}, {ids[1], ids[2]});
    game.tap("footer.btn");
    game.waitForNoPopup();
    game.settle();

    EXPECT_EQ(declined, 1);
    const auto pixels = eventPixels(server, "burn_unworn");
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0]["status"], "declined");
    EXPECT_EQ(pixels[0]["event_id"], "4");
    // 3 times 2.5 is 7.5, reported as 7.
    EXPECT_EQ(pixels[0]["amount"], "7");
    EXPECT_TRUE(picked.empty());
}

TEST_P(UnwornPopupJourney, TheCrossAndTheBackKeyOnlyClose)
{
    game.launch();
    const auto ids = unownedIds(2);
    openOffer({ids[0]}, {ids[1]});
    game.tap("btn_close");
    game.waitForNoPopup();
    openOffer({ids[0]}, {ids[1]});
    game.back();
    game.waitForNoPopup();
    game.settle();
    // Both closings happen in one run with the same counters, so the zeros here cover the cross
    // and the back key.
    EXPECT_EQ(declined, 0);
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(eventPixels(server, "burn_unworn").empty());
}

TEST_P(UnwornPopupJourney, ALongListFillsTwoTilesARowAsItScrollsAndReusesThem)
{
    game.launch();
    std::vector<std::int64_t> available;
    for (const std::int64_t id : unownedIds(40))
        available.push_back(id);
    // A copy is needed because a vector must not be given its own range to insert.
    const std::vector<std::int64_t> few = available;
    // Many rows of the same garments are enough to make the list lazy.
    while (available.size() < 601)
        available.insert(available.end(), few.begin(), few.end());
    // Forty garments repeated sixteen times make 640, cut here to 601: an odd number, so the last
    // row has a single tile. The last entry, index 600, is the first garment again.
    available.resize(601);
    openOffer({}, available);

    PlacableScrollView& list = popupList();
    // Looks at the direct children of the cells, not deeper, and counts anew at each call, so it
    // gives the tiles that exist at that moment.
    const auto tiles = [&] {
        int count = 0;
        for (const auto& cell : list.getCells()) {
            for (const engine::Node* child : cell->getChildren())
                count += dynamic_cast<const GarmentIconLayout*>(child) != nullptr;
        }
        return count;
    };
    // The message, two headers and 301 rows of two: the last one holds the odd garment alone.
    ASSERT_EQ(list.getCellCount(), 3 + 301);
    const int shownAtFirst = tiles();
    EXPECT_LT(shownAtFirst, 60);

    // Ends when the last row has a tile. The limit of 40 flings keeps a list that never gets there
    // from looping without end; the assertion below then fails.
    for (int flings = 0; flings < 40 && list.getCells().back()->getChildrenCount() == 0; ++flings) {
        game.fling("content", {0, 1500});
        game.settle();
    }
    const ScrollCell& last = *list.getCells().back();
    ASSERT_EQ(last.getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<const GarmentIconLayout*>(last.getChildren().front())->garmentId, available.back());
    // If rows kept their tiles after leaving the view, the count would have grown by hundreds on
    // the way down.
    EXPECT_LE(tiles(), shownAtFirst + 8);
}

const auto kInterfaceName = [](const ::testing::TestParamInfo<int>& info) {
    return info.param == 2 ? std::string("Classic") : std::string("Version3");
};
// A derived fixture does not inherit the parameters of its base: each TEST_P suite needs a line of
// its own here, or its tests do not run.
INSTANTIATE_TEST_SUITE_P(In, EntryPopupsJourney, ::testing::Values(2, 3), kInterfaceName);
INSTANTIATE_TEST_SUITE_P(In, SuccessPopupJourney, ::testing::Values(2, 3), kInterfaceName);
INSTANTIATE_TEST_SUITE_P(In, UnwornPopupJourney, ::testing::Values(2, 3), kInterfaceName);

} // namespace
} // namespace velloquin
