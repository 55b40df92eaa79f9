/*
 * Compares showing an event's details popup with showing a plain text popup. Both go through the
 * same timed steps over the same base scene, so the ratio is down to what the popups themselves
 * cost. The event has to be stored before the card is pushed, because the card's data names it
 * only by id.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Tests/Benchmarks/TextPopup.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/GameDriver.h"

#include <string>

using namespace velloquin;

namespace {

// The stored model below spells this id out, so the two have to change together.
constexpr int kEventId = 901;

/// An open event whose prize table has twelve rows of diamonds, at six ratings.
void storeEventWithTwelvePrizes()
{
    std::string prizes;
    for (int step = 0; step < 6; ++step) {
        // Cuts "3.000000" to "3.0"; the six steps run from there to "5.5", and two amounts at each
        // make the twelve rows.
        const std::string rating = std::to_string(3 + step * 0.5).substr(0, 3);
        prizes += (prizes.empty() ? "" : ", ") + ("\"" + rating + "\": {\"diamonds\": [\"10\", \"20\"]}");
    }
    test::FrameworkRig::storeModels(R"([{"$": "GameData", "id": 0},
        {"$": "EventData", "id": 901, "status": "available", "available": true, "event_que": "daily",
         "module_header_title": "Garden Party", "module_expansion_title": "Florals for a long lunch on the lawn.",
         "module_expansion_text": "Wear a floral dress.", "collection": "Fall", "year": 2026, "ticket_cost": 10,
         "entry_prizes": {"cash": 100, "diamonds": 5}, "score_prizes": {)" +
                                    prizes + "}}]");
}

void pushCard()
{
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = kEventId;
    sceneStack().pushPopup("EventDetailsPopup", "event_details", data);
}

} // namespace

YARDSTICK(ShowEventCardWithTwelvePrizes)
{
    test::GameDriver game;
    game.start();
    const test::FrameworkRig rig;
    sceneStack().pushScene("LevelOne", "base");
    storeEventWithTwelvePrizes();
    game.settle();

    const auto show = [&](void (*push)()) {
        return yardstick::seconds([&] {
            push();
            game.step();
            game.engine().screenshot();
            // Closing is timed too, and leaves only the base scene for the next run.
            sceneStack().popAllPopup(false, true);
            game.step();
        });
    };
    const double generic = show(&pushTextPopup);
    const double card = show(&pushCard);
    yardstick::report("event_card_with_12_prize_rows", card, generic, 3);
}
