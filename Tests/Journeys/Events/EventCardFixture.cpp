/*
 * Builds an event as JSON, stores it, opens the event card on it and reads the card's rows back
 * for the journeys derived from the fixture. The card's data holds just the event's id, so
 * storeEvent has to run before openCard. The row readers work on the popup that is current at the
 * time, so they need the card to be open. RoomStandIn passes its data on through a static member,
 * which the fixture's constructor clears.
 */
#include "Tests/Journeys/Events/EventCardFixture.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <fmt/format.h>

namespace test {

using namespace velloquin;

void RoomStandIn::onEnter()
{
    lastData = getSceneData();
    PushedSceneBase::onEnter();
}

EventCardJourney::EventCardJourney(const TestServer::Options& options) : Journey(options)
{
    FrameworkRig::standIn<RoomStandIn>({"EventStyle", "EventStyleUltra"});
    // The member is static and outlives a test. Left set, it would end the next test's wait for
    // the room before any room had opened.
    RoomStandIn::lastData = nullptr;
}

std::string EventCardJourney::eventJson(const std::map<std::string, std::string>& changes) const
{
    // The times are counted from the server's clock, so the event is open whenever the test runs:
    // with now at 1,000,000, entries began at 996,400 and end at 1,172,800, and voting ends at
    // 1,259,200.
    const std::int64_t now = const_cast<TestServer&>(server).now();
    std::map<std::string, std::string> members{
        {"$", R"("EventData")"},
        {"id", std::to_string(kEventId)},
        {"status", R"("available")"},
        {"available", "true"},
        {"event_que", R"("daily")"},
        {"event_type", R"("timed")"},
        {"module_header_title", R"("Garden Party")"},
        {"module_header_1", R"("Bloom where you are planted")"},
        {"module_expansion_title", R"("Florals for a long lunch on the lawn.")"},
        {"module_expansion_text", R"("Wear a floral dress.")"},
        {"judge_criteria", R"("Florals, lightness, a hat.")"},
        {"collection", R"("Fall")"},
        {"year", "2026"},
        {"ticket_cost", "10"},
        {"entry_start_date", std::to_string(now - 3600)},
        {"entry_end_date", std::to_string(now + 2 * 86400)},
        {"voting_end_date", std::to_string(now + 3 * 86400)},
        {"entry_prizes", R"({"cash": 100, "diamonds": 5})"},
        {"score_prizes", R"({"4.0": {"diamonds": ["20"]}, "5.8": {"diamonds": ["50"]}})"},
        {"img_url", R"("event/1.jpg")"},
        {"look_rating_prize_threshold", "3.5"},
    };
    for (const auto& [key, value] : changes)
        members[key] = value;
    // While json is the brace alone its size is 1, so the first member gets no comma. The map
    // sorts by key, which puts "$" in front of the names that begin with a letter.
    std::string json = "{";
    for (const auto& [key, value] : members)
        json += fmt::format("{}\"{}\": {}", json.size() > 1 ? ", " : "", key, value);
    return json + "}";
}

void EventCardJourney::storeEvent(const std::map<std::string, std::string>& changes) const
{
    FrameworkRig::storeModels("[" + eventJson(changes) + "]");
}

engine::Ref<EventDetailsPopupData> EventCardJourney::detailsData()
{
    auto data = engine::make<EventDetailsPopupData>();
    data->eventId = kEventId;
    return data;
}

void EventCardJourney::openCard(engine::Ref<EventDetailsPopupData> data)
{
    sceneStack().pushPopup("EventDetailsPopup", "event_details", data);
    game.waitForPopup("EventDetailsPopup");
}

std::vector<std::string> EventCardJourney::rows() const
{
    std::vector<std::string> names;
    const PlacableScrollView* list = sceneStack().currentPopup->getScrollView();
    // Only a cell's direct children that are layouts count; a cell without one adds no name, and
    // repeated layouts are all kept.
    for (const ScrollCell* cell : list->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            if (const auto* row = dynamic_cast<const PlacableLayout*>(child))
                names.push_back(row->layoutName);
        }
    }
    return names;
}

// Without a matching row the result is empty: ElementsAre with a text in it then fails, but
// Not(Contains) holds.
std::vector<std::string> EventCardJourney::rowTexts(const std::string& layout, const std::string& widget) const
{
    std::vector<std::string> texts;
    const PlacableScrollView* list = sceneStack().currentPopup->getScrollView();
    for (const ScrollCell* cell : list->getCells()) {
        for (engine::Node* child : cell->getChildren()) {
            const auto* row = dynamic_cast<const PlacableLayout*>(child);
            if (row && row->layoutName == layout)
                texts.push_back(row->getText(widget));
        }
    }
    return texts;
}

void EventCardJourney::expectPictureFillsItsBox(std::string_view path)
{
    auto* picture = dynamic_cast<DynamicButton*>(&game.waitFor(path));
    ASSERT_NE(picture, nullptr) << path;
    game.waitUntil([picture] { return picture->getTexture() != nullptr; }, "the event's picture");
    // Content size times scale is the size on screen: 200 by 100 at a scale of 1.5 is drawn 300 by
    // 150, which must match oldSize to within 1.
    const engine::Size drawn{picture->getContentSize().width * picture->getScaleX(),
                             picture->getContentSize().height * picture->getScaleY()};
    EXPECT_NEAR(drawn.width, picture->oldSize.width, 1) << path;
    EXPECT_NEAR(drawn.height, picture->oldSize.height, 1) << path;
}

std::shared_ptr<TapHandler> EventCardJourney::handler(const std::string& name)
{
    auto held = std::make_shared<TapHandler>([this, name](engine::Node*) { ++taps[name]; });
    // The fixture shares ownership, so a handler lives on when its caller keeps no pointer. It
    // captures this and counts into taps, where handlers of the same name share one count.
    handlers_.push_back(held);
    return held;
}

} // namespace test
