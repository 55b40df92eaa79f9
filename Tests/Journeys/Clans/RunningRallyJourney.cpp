/*
 * The tests open the Runway Rally tab in several states of the clan's rally and read what the list
 * then shows: goals, event cards, section headers and time tags. Most of them launch the game,
 * start a rally on the test server and only then open the tab, so that the tab finds the rally
 * already running. The two helpers walk the cells of the current scene's scroll view, so they must
 * be called while the scene with that list is up. The last test needs no tab: it stores its own
 * events in the models cache and builds cards from them directly.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Clans/FrenzyStoryModuleLayout.h"
#include "Layouts/Clans/RunwayProgressLayout.h"
#include "Network/ActionManager.h"
#include "Tests/Journeys/Clans/RallyFixture.h"

#include <string>
#include <vector>

using namespace velloquin;

namespace {

using RunningRallyJourney = test::RallyFixture;

/// The layout names of the list's rows from the first card on.
std::vector<FrenzyStoryModuleLayout*> cards()
{
    // The result holds raw pointers to nodes that belong to the scene, in list order. Use them
    // only while that scene is up, and call again after the list has been rebuilt.
    std::vector<FrenzyStoryModuleLayout*> found;
    for (const auto& cell : sceneStack().currentScene->getScrollView()->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            if (auto* card = dynamic_cast<FrenzyStoryModuleLayout*>(child))
                found.push_back(card);
        }
    }
    return found;
}

/// The section headers of the list, each with the number of its marks that show.
std::vector<std::pair<std::string, int>> sectionHeaders()
{
    std::vector<std::pair<std::string, int>> found;
    for (const auto& cell : sceneStack().currentScene->getScrollView()->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            // The cast comes before the name check, so children that are not layouts drop out
            // before layoutName is read.
            auto* header = dynamic_cast<PlacableLayout*>(child);
            if (!header || header->layoutName != "feed_event_header")
                continue;
            int marks = 0;
            // Each of the four marks is dereferenced without a check, so every feed_event_header
            // must contain all four, hidden or not.
            for (const char* mark : {"type.type_1", "type.type_2", "type.type_3", "type.type_4"})
                marks += header->find(mark)->isVisible() ? 1 : 0;
            found.emplace_back(header->getText("txt_title"), marks);
        }
    }
    return found;
}

TEST_F(RunningRallyJourney, TheGoalsHeadTheFeedOfTheRallysEventsWhichOpenInTheEventsHub)
{
    launch();
    // The numbers come back formatted: 3 of 4 events won reads "3/4", and 12.5 of 40 stars reads
    // with two decimals as "12.50/40.00". One piece takes the singular, two the plural.
    startRally(R"("events_won": 3, "events_needed": 4, "stars_earned": 12.5, "stars_needed": 40.0,
                  "stars_needed_to_win": 40.0, "pieces_for_reward": 1, "pieces_for_bonus": 2)");
    openRallyTab();

    EXPECT_EQ(game.text("txt_goal_num"), "3/4");
    EXPECT_TRUE(game.showsText("12.50/40.00"));
    EXPECT_EQ(game.text("txt_goal_reward"), "1 piece");
    EXPECT_EQ(game.text("txt_stars_reward"), "2 pieces");
    EXPECT_TRUE(game.showsText("YOUR HOUSE IS ON THE RUNWAY"));
    EXPECT_TRUE(game.showsText("RALLY CHALLENGES"));
    EXPECT_FALSE(game.showsText("START A RALLY"));
    EXPECT_FALSE(game.showsText("VIEW PRIZES"));

    // The daily events come first under the one header of events still open, each with its goal.
    const auto shown = cards();
    // Besides guarding against a loop that checks nothing, this protects the call of front()
    // further down.
    ASSERT_FALSE(shown.empty());
    int dailies = 0;
    bool limitedSeen = false;
    for (FrenzyStoryModuleLayout* card : shown) {
        const auto event = readModel<EventDataObject>(card->getEventId());
        ASSERT_TRUE(event);
        // Only the leading run of open events is checked; the first event with another status ends
        // it, and the order of those after it is left alone.
        if (event->status != "available")
            break;
        if (event->isDaily) {
            EXPECT_FALSE(limitedSeen) << "a daily event after a limited-time one";
            ++dailies;
        } else {
            // The flag is never reset, so a single limited-time event makes each daily event after
            // it fail.
            limitedSeen = true;
        }
    }
    EXPECT_GE(dailies, 1);

    // Six of the house have entered each event: 40 stars would need 6.67 each.
    game.screenshot("StageRallyTabRunning");
    game.scrollTo("[=More of your house must enter to reach the goal]");
    EXPECT_TRUE(game.showsText("Entered by 6 of your house"));
    game.screenshot("StageRallyTabRunningCards");

    // The id is taken before the tap, because the card behind the pointer belongs to the scene
    // that the tap leaves.
    const int firstId = shown.front()->getEventId();
    game.scrollTo("content.FrenzyStoryModuleLayout");
    // The count before the tap is also the index of the first call after it: with two earlier
    // calls, at(2) is the hub's own request.
    const std::size_t feedsBefore = server.calls("GetUserEventStories").size();
    game.tap("content.FrenzyStoryModuleLayout.btn");
    // The wait is for leaving the rally's scene rather than for reaching the hub, so a wrong
    // destination shows up as a mismatch of names in the next line and not as a timeout.
    game.waitUntil([] { return sceneStack().currentSceneName != "RallyHostScene"; }, "the events hub");
    EXPECT_EQ(sceneStack().currentSceneName, "EventsScene") << "for event " << firstId;
    // The hub asks for its feed around the card's event, to which it then scrolls.
    game.waitUntil([&] { return server.calls("GetUserEventStories").size() > feedsBefore; }, "the hub's feed");
    const auto asked = server.calls("GetUserEventStories").at(feedsBefore);
    ASSERT_TRUE(asked.has("goto_id"));
    EXPECT_EQ(asked["goto_id"], std::to_string(firstId));
}

TEST_F(RunningRallyJourney, TheHeadersOfTheRallysEventsInVotingAndDoneShowOneMarkEach)
{
    launch();
    // 172800 seconds are 2 × 86400, two days. The clock moves after the rally has started and
    // before the tab opens, so the list is first built from the later state.
    startRally();
    // Two days on, the rally's first events are judged or done.
    server.control("advance_clock", R"({"seconds": 172800})");
    openRallyTab();

    const auto headers = sectionHeaders();
    ASSERT_FALSE(headers.empty());
    // A header with no visible mark fails here just like one with two; its title names it in the
    // failure.
    for (const auto& [title, marks] : headers)
        EXPECT_EQ(marks, 1) << title;
}

TEST_F(RunningRallyJourney, APlayerWhoSitsOutTheClansRallyIsToldFirstAndCannotStartAnother)
{
    launch();
    // The server starts the rally for clan 1 directly, without the fixture's startRally, and the
    // player is not made to take part.
    server.control("start_clan_rally", R"({"clan_id": 1})");
    openRallyTab();

    EXPECT_TRUE(game.showsText("Your house is on the runway without you"));
    EXPECT_FALSE(game.showsText("ASK FOR A RALLY"));
    EXPECT_TRUE(game.showsText("VIEW PRIZES"));
    EXPECT_FALSE(game.isShown("txt_goal_num"));
    // The notice stands in place of the feed: neither the goals nor a single event card may appear
    // for someone who sits out.
    EXPECT_TRUE(cards().empty());
    game.screenshot("StageRallyTabSittingOut");
}

TEST_F(RunningRallyJourney, OnATabletTheHouseScenesTabShowsTheRunningRallyUnderItsTabs)
{
    launch(false, test::kTablet);
    takePart();
    startRally();
    game.tap("nav_2.btn");
    game.waitForScene("ClanScene");
    game.tapText("RUNWAY RALLY");
    // This wait ends once the board has been requested; settling afterwards lets the reply reach
    // the screen before the texts are read.
    game.waitUntil([this] { return !server.calls("GetFrenzyBoard").empty(); }, "the rally's board");
    game.settle();
    EXPECT_EQ(game.text("tabs_3.btn_2"), "RUNWAY RALLY");
    EXPECT_TRUE(game.showsText("YOUR HOUSE IS ON THE RUNWAY"));
    EXPECT_TRUE(game.showsText("EVENTS WON"));
    EXPECT_TRUE(game.find("FrenzyStoryModuleLayout"));
    game.screenshot("ClanSceneRallyRunningTablet");
}

TEST_F(RunningRallyJourney, AnEventsTimeTagCountsCharactersNotBytes)
{
    // A player who plays in Spanish, whose texts the server sends in it.
    game.launch({.device = {.language = "es"}, .account = R"({"clan_id": 1, "language": "es"})"});
    constexpr std::int64_t kDay = 24 * 60 * 60;
    const struct {
        int days;
        const char* text;
        bool wide;
    } cases[] = {
        {100, "100 días", false},  // eight characters in nine bytes
        {1000, "1000 días", true}, // nine characters
    };
    // Each case gets its own id, 7001 and then 7002, so the second card cannot pick up the event
    // stored for the first.
    int eventId = 7001;
    for (const auto& entry : cases) {
        // The extra 60 seconds keep the count of whole days steady while the test runs. For 100
        // days the end lies 8,640,060 seconds ahead; without the margin one elapsed second would
        // leave only 99 full days.
        const std::int64_t end = ActionManager::singleton()->getLastServerTime() + entry.days * kDay + 60;
        ModelsCache::singleton()->storeModels(
            parseJson(R"([{"$": "EventData", "id": )" + std::to_string(eventId) +
                      R"(, "status": "available", "module_header_title": "Gala", "entered_user_count": 8,
                "stars_needed_to_win": 40, "entry_end_date": )" +
                      std::to_string(end) + "}]"));
        const auto card = engine::make<FrenzyStoryModuleLayout>(nullptr, eventId);
        ASSERT_EQ(card->getTimeLeftInfoText(eventId), entry.text);
        PlacableLayout* picture = card->getChildLayout("feed_img");
        ASSERT_TRUE(picture);
        // The accented letter takes two bytes in UTF-8. Counted in bytes, "100 días" would be as
        // long as the nine characters of "1000 días" and would wrongly get the wide tag.
        EXPECT_EQ(picture->find("tag_2")->isVisible(), entry.wide) << entry.text;
        EXPECT_EQ(picture->getText(entry.wide ? "tag_2.txt" : "tag_1.txt"), entry.text);
        ++eventId;
    }
}

} // namespace
