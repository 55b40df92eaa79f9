#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <vector>

using namespace velloquin;

namespace {

/// A player of the large world in the room of an event that is always open, reached from its card in the hub.
class Entrant {
public:
    Entrant() : server({.large = true}), game(&server)
    {
        game.launch();
        SwitchSceneManager::switchScene(SceneType::Events);
        game.waitForScene("EventsScene");
        game.settle();
        sceneStack().popAllPopup(false, true); // The season's launch popup.
        game.settle();
        game.scrollTo("[=Garden Party]");
        game.tapText("Garden Party");
        game.waitForPopup("EventDetailsPopup");
        game.tap("btn_action_3");
        game.waitForScene("EventStyleUltra");
        game.settle();
    }

    static EventStyle& room() { return dynamic_cast<EventStyle&>(*BaseDressScene::current()); }

    /// The submission card's answer when it found that many unworn garments to offer: the two cheapest suggested, the
    /// rest listed, as the card reckons them.
    engine::Ref<EventDetailsPopupData> offerOf(int garments) const
    {
        auto offer = engine::make<EventDetailsPopupData>();
        offer->eventId = 1;
        offer->unwornBonusCap = 2.5f;
        offer->unwornBonus = 0.5f;
        for (const auto& product : server.products(R"({"owned": true})", garments + 2)) {
            auto& ids = offer->unwornSuggestions.size() < 2 ? offer->unwornSuggestions : offer->unwornCandidates;
            ids.push_back(product.id);
        }
        return offer;
    }

    test::TestServer server;
    test::GameDriver game;
};

int tilesIn(const PlacableScrollView& list)
{
    return static_cast<int>(BaseDressScene::allTilesOf(&list).size());
}

struct Offer {
    double seconds = 0;
    double mostTiles = 0;
};

/// The best of a few openings of the offer over the room, until its first frame is drawn, and the most tiles that its
/// list holds at once while it is flung from top to end.
Offer showOffer(Entrant& entrant, int garments)
{
    constexpr int kOpenings = 5;
    constexpr int kFlings = 12;
    const auto offer = entrant.offerOf(garments);
    const auto open = [&] {
        Entrant::room().activateBtnSubmitYesHandler(nullptr, offer.get());
        entrant.game.step();
        entrant.game.engine().screenshot(); // Only a screenshot draws the frame.
    };
    const auto close = [&] {
        sceneStack().popAllPopup(false, true);
        entrant.game.settle();
    };
    // Once untimed, so that the pictures of the first tiles are on the device for either list.
    open();
    entrant.game.waitForPopup("BurnUnwornPopup");
    close();
    const double seconds = yardstick::seconds(open, close, kOpenings);

    open();
    entrant.game.waitForPopup("BurnUnwornPopup");
    PlacableScrollView& list = *sceneStack().currentPopup->getScrollView();
    int mostTiles = tilesIn(list);
    for (int fling = 0; fling < kFlings; ++fling) {
        entrant.game.fling("content", {0, 900});
        while (list.isScrolling) {
            entrant.game.step();
            mostTiles = std::max(mostTiles, tilesIn(list));
        }
    }
    close();
    return {seconds, static_cast<double>(mostTiles)};
}

} // namespace

YARDSTICK(ShowUnwornOffer)
{
    Entrant entrant;
    const Offer few = showOffer(entrant, 50);
    const Offer many = showOffer(entrant, 5'000);
    yardstick::report("unworn_offer_5000_garments", many.seconds, few.seconds, 2);
    yardstick::report("unworn_offer_live_tiles", many.mostTiles, few.mostTiles, 1, yardstick::Unit::Count);
}
