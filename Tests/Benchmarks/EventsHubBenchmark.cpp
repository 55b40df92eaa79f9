#include "Data/Json/GameJSONDocument.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// Far above the ids of the sample world's season, so that the feed's own events are never among them.
constexpr std::int64_t kFirstListedEventId = 800'000;

/// Opens the hub on its events tab, as the bottom bar does, and waits until its cards stand.
void openHub(test::GameDriver& game)
{
    SwitchSceneManager::switchScene(SceneType::Events);
    game.waitForScene("EventsScene");
    game.settle();
}

void leaveHub(test::GameDriver& game)
{
    SwitchSceneManager::switchScene(SceneType::Stories);
    game.settle();
}

PlacableScrollView& feedList()
{
    return *sceneStack().currentScene->getScrollView();
}

int liveCards(const PlacableScrollView& list)
{
    int cards = 0;
    for (const ScrollCell* cell : list.getCells()) {
        for (const engine::Node* child : cell->getChildren())
            cards += dynamic_cast<const StoryModuleLayout*>(child) != nullptr;
    }
    return cards;
}

/// The ids of the season's events, whose banners the server draws, for the listed events to borrow.
std::vector<std::int64_t> seasonEventIds(test::TestServer& server)
{
    std::vector<std::int64_t> ids;
    for (const GameJSONValue& event : server.control("find_events").elements())
        ids.push_back(event["id"].GetInt64());
    return ids;
}

/// Open limited-time events of the shape that the server sends, each with a banner of the season, and the feed's
/// first page listing them. The models go to the device's cache, as a reply's models do.
void listOpenEvents(test::TestServer& server, int count)
{
    const std::vector<std::int64_t> banners = seasonEventIds(server);
    const std::int64_t now = server.now();
    std::string models = "[";
    std::vector<std::int64_t> ids;
    for (int index = 0; index < count; ++index) {
        const std::int64_t id = kFirstListedEventId + index;
        ids.push_back(id);
        models += fmt::format(
            R"({}{{"$": "EventData", "id": {}, "version": 1, "status": "available", "available": true,
                "event_que": "", "event_type": "timed", "is_daily": false, "is_entered": 0,
                "module_header_title": "Garden Party {}", "judge_criteria": "Garden Party",
                "module_expansion_title": "Garden Party {}",
                "module_expansion_text": "Tea is laid under the roses. Come in something that can hold its own.",
                "img_url": "event/{}.jpg", "event_background_img_url": "background/garden.jpg",
                "entry_start_date": {}, "entry_end_date": {}, "voting_start_date": {}, "voting_end_date": {},
                "ticket_cost": 10, "year": 2026, "collection": "Fall",
                "entry_prizes": {{"cash": 50, "diamonds": 0}},
                "score_prizes": {{"3.0": {{"diamonds": ["2"]}}, "4.0": {{"diamonds": ["5"]}},
                                  "5.8": {{"diamonds": ["25"]}}}}}})",
            index ? "," : "", id, index + 1, index + 1, banners[index % banners.size()], now - 3600, now + 2 * 86400,
            now + 2 * 86400, now + 3 * 86400);
    }
    test::FrameworkRig::storeModels(models + "]");
    std::reverse(ids.begin(), ids.end()); // The feed takes each list from its end.
    server.reply(
        "GetUserEventStories",
        fmt::format(R"({{"limited_time_available_stories": [{}], "last_id": "", "index": ""}})", fmt::join(ids, ",")),
        test::TestServer::kAlways);
}

struct Fling {
    double slowestButOnePercent = 0;
    double mostCards = 0;
};

/// Opens the hub on that many open events and times every frame of flings down its feed, to its end.
Fling flingThroughFeed(test::TestServer& server, test::GameDriver& game, int events)
{
    constexpr int kFlings = 60;
    listOpenEvents(server, events);
    openHub(game);
    const PlacableScrollView& list = feedList();

    int mostCards = 0;
    const std::vector<frame_times::Frame> frames = frame_times::fling(
        game, "content", {0, 900}, kFlings, [&] { mostCards = std::max(mostCards, liveCards(list)); });
    leaveHub(game);
    server.clearFaults();
    return {frame_times::percentile(frame_times::shownTimes(frames), 0.99), static_cast<double>(mostCards)};
}

} // namespace

YARDSTICK(FlingEventCards)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    openHub(game); // The season's own feed, and its launch popup, out of the way.
    sceneStack().popAllPopup(false, true);
    leaveHub(game);

    const Fling few = flingThroughFeed(server, game, 20);
    const Fling many = flingThroughFeed(server, game, 200);
    yardstick::report("event_cards_fling_99th_percentile_frame", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("event_cards_fling_live_cards", many.mostCards, few.mostCards, 1, yardstick::Unit::Count);
}

namespace {

/// From the hub to the card of an event that is always open, into its room, and back to the hub by the back key.
void visitCardAndRoom(test::GameDriver& game)
{
    game.scrollTo("[=Garden Party]");
    game.tapText("Garden Party");
    game.waitForPopup("EventDetailsPopup");
    game.tap("btn_action_3");
    game.waitForScene("EventStyleUltra");
    game.settle();
    game.back();
    game.waitForScene("EventsScene");
    game.settle();
}

/// What the process holds once the hub is drawn again.
double residentAfterRounds(test::GameDriver& game, int rounds)
{
    for (int round = 0; round < rounds; ++round)
        visitCardAndRoom(game);
    game.engine().screenshot(); // Only a screenshot draws the frame.
    return yardstick::residentBytes();
}

} // namespace

YARDSTICK(HubCardAndRoomRounds)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    openHub(game);
    sceneStack().popAllPopup(false, true); // The season's launch popup.
    game.settle();

    const double afterTwo = residentAfterRounds(game, 2);
    yardstick::report("memory_after_20_event_rounds", residentAfterRounds(game, 18), afterTwo, 1.05,
                      yardstick::Unit::Bytes);
}
