/*
 * Gives the dressing room tests their common steps: launching the game, opening an event, finding
 * and tapping garments, and pressing buttons. The order is launch(), then openEvent(), then the
 * calls that work on the open room. From the first launch on, a listener records the name of each
 * popup the game asks for in requestedPopups, which tests read and clear. Presses settle the game
 * before they return, so the caller sees the result.
 */
#include "Tests/Journeys/Dressing/EventRoomFixture.h"

#include "Engine/Input/EventDispatcher.h"
#include "Engine/Input/EventListener.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Network/ServerCall.h"
#include "Platform/Preferences.h"
#include "Tests/Support/DressingList.h"
#include "Tests/Support/TutorialEvents.h"

#include <algorithm>

namespace test {

using namespace velloquin;

EventRoomFixture::~EventRoomFixture()
{
    // The pointer is null if the test never launched. Otherwise the listener must go, because its
    // callback writes into this fixture.
    if (popupListener_)
        engine::eventDispatcher().removeListener(popupListener_);
}

void EventRoomFixture::launch(const std::string& account, const desktop::DeviceProfile& device)
{
    GameDriver::Launch options;
    options.device.profile = device;
    options.account = account;
    // The event's season would narrow every list to it; the journeys that want that switch it back on.
    server.setToggle("event_default_season_filter", seasonFilterByDefault);
    game.launch(options);
    // A test may launch more than once; a second listener would record each popup twice and spoil
    // the counts.
    if (!popupListener_) {
        popupListener_ = hearTutorialEvent("WILL_LOAD_POPUP", [this](const velloquin::GuidedFlowPayload& payload) {
            requestedPopups.push_back(payload.text);
        });
    }
}

void EventRoomFixture::openEvent(std::int32_t eventId, const Adjust& adjust)
{
    // Fetches the event's restrictions past the cache and waits for them, so the room opens with
    // the server's current list.
    callServer(Owner(this), "GetRestrictedGarments", {{"event_id", eventId}}, {}, CacheUse::Bypass);
    game.settle();
    // The offer of an event's pack has journeys of its own.
    if (!offerPack)
        setPrefsBool(std::to_string(eventId) + "___" + HudTopLayout::getCachedUserIDAsString(), true);
    const auto data = SwitchSceneManager::getEventStyleSceneData(eventId);
    // The last chance to change the scene's data, as the room is created from it right after.
    if (adjust)
        adjust(*data);
    SwitchSceneManager::switchScene(SceneType::EventStyle, data);
    game.waitForScene(SwitchSceneManager::getNameFromSceneType(SceneType::EventStyle));
    game.settle();
}

EventRoomFixture::Ids EventRoomFixture::wornClothes()
{
    const GarmentIds ids = room().getWornGarments();
    return {ids.begin(), ids.end()};
}

std::vector<std::int32_t> EventRoomFixture::listed()
{
    return DressingList::listed(room());
}

std::int32_t EventRoomFixture::owned(const std::string& type) const
{
    // The type is pasted into the JSON query as it stands, so it must contain no quotes.
    return server.product(R"({"owned": true, "type": ")" + type + "\"}").id;
}

std::int32_t EventRoomFixture::forSale(const std::string& type) const
{
    return server.product(R"({"owned": false, "prize": "none", "type": ")" + type + "\"}").id;
}

GarmentIconLayout& EventRoomFixture::showTile(std::int32_t garmentId)
{
    return DressingList::showTile(game, room(), garmentId);
}

void EventRoomFixture::tapGarment(std::int32_t garmentId)
{
    DressingList::tapGarment(game, room(), garmentId);
}

void EventRoomFixture::submitForCard(std::string_view path)
{
    requestedPopups.clear();
    press(path);
    // A player with a clan or with Facebook is told once that she could borrow.
    if (game.popupName() == "ConfirmationPopup" && game.showsText("You can borrow one piece")) {
        game.tap("ConfirmationPopup.[=Continue]");
        game.settle();
    }
    // Exactly one request is expected: none means that the look was turned down, two that the
    // press was handled twice.
    EXPECT_EQ(std::ranges::count(requestedPopups, "EventDetailsPopup"), 1) << "asked for " << requestedPopups.size();
    if (sceneStack().currentPopup) {
        sceneStack().popAllPopup(false, true);
        game.settle();
    }
}

std::string EventRoomFixture::submitPath()
{
    // The button's place depends on the layout, so the room must be open when this is asked.
    return room().presentation.useNewFilterLayout ? "footer.btn_set_1.btn" : "footer.btn_right";
}

void EventRoomFixture::press(std::string_view path)
{
    game.tap(path);
    game.settle();
    // Half a second more lets timed effects of the press run after the game has settled.
    game.advance(0.5);
}

} // namespace test
