/*
 * Times how long the rally's screen takes to build with 30 event cards, against the same work with
 * three. The events are stored as models first; a listing then names some of them by id and goes
 * straight into the controller's callback, so no request is part of the time.
 */
#include "Controllers/Clans/RunwayRallyController.h"
#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"

#include <string>

using namespace velloquin;

namespace {

// The stored events take the ids 5001 to 5030, and the listings count up from the same start, so a
// listing of more than 30 would name events that were not stored.
constexpr int kFirstEventId = 5001;

/// A player whose rally runs, and 30 daily events of the rally.
void storeRunningRally()
{
    // The models below refer to each other by id: the player to clan 1 and board 1, the clan and
    // the player's board data to frenzy 9. Change such an id in every model that uses it.
    const std::string user = std::to_string(test::FrameworkRig::Session::kUserId);
    std::string models = R"([{"$": "GameData", "id": 0},
        {"$": "UserData", "id": )" +
                         user + R"(, "clan_id": 1, "current_user_frenzy_board_id": )" + user +
                         R"(, "current_frenzy_board_id": 1},
        {"$": "FrenzyBoardData", "id": 1, "end_date": 2000000000, "trunk_images": {
            "small": ["rally/s_%d.png", "rally/s_%d_c.png"], "medium": ["rally/m_%d.png", "rally/m_%d_c.png"],
            "large": ["rally/l_%d.png", "rally/l_%d_c.png"]}},
        {"$": "UserFrenzyBoardData", "id": )" +
                         user + R"(, "frenzy_board_id": 1, "current_frenzy_id": 9},
        {"$": "FrenzyData", "id": 9, "frenzy_board_id": 1, "end_time": 2000000000, "events_needed": 4,
         "stars_needed": 40, "pieces_for_reward": 3, "pieces_for_bonus": 1},
        {"$": "ClanData", "id": 1, "current_frenzy_id": 9, "frenzy_users": [)" +
                         user + "]}";
    for (int index = 0; index < 30; ++index) {
        models += R"(, {"$": "EventData", "id": )" + std::to_string(kFirstEventId + index) +
                  R"(, "status": "available", "is_daily": true, "module_header_title": "Garden Party",
                   "entry_end_date": 2000000000, "stars_needed_to_win": 40, "entered_user_count": 8})";
    }
    test::FrameworkRig::storeModels(models + "]");
}

GameJSONValue replyListing(int count)
{
    std::string ids;
    // Three events give "5001,5002,5003"; the empty string before the first id keeps a leading
    // comma out.
    for (int index = 0; index < count; ++index)
        ids += (ids.empty() ? "" : ",") + std::to_string(kFirstEventId + index);
    return parseJson(R"({"daily_available_stories": [)" + ids + "]}");
}

} // namespace

YARDSTICK(ShowRallyTabWithThirtyCards)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    sceneStack().pushScene("LevelOne", "base");
    storeRunningRally();
    game.settle();

    const auto build = [&](int count) {
        const GameJSONValue reply = replyListing(count);
        // Declared outside the timed step so that the controller outlives it and is released in
        // the second callback, not as part of the building.
        engine::Ref<RunwayRallyController> controller;
        return yardstick::seconds(
            [&] {
                controller = engine::make<RunwayRallyController>(sceneStack().currentScene.get());
                controller->getFrenzyBoardDataCallback(reply, true, false);
                // The frame belongs to the time, so that work the callback leaves for it counts
                // too.
                game.step();
            },
            [&] { controller = nullptr; });
    };
    const double three = build(3);
    const double thirty = build(30);
    yardstick::report("rally_tab_30_cards", thirty, three, 3);
}
