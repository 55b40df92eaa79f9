#include "Avatar/Avatar.h"
#include "Engine/Base/BackgroundWork.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace velloquin;

namespace {

/// A player of the large world, whose closet is listed whole however large it is.
class Player {
public:
    Player() : server({.large = true}), game(&server)
    {
        server.setGameData(R"({"garment_filter_count": 100000})");
        game.launch();
    }

    void setClosetSize(int garments)
    {
        server.setAccount(R"({"closet_size": )" + std::to_string(garments) + "}");
        hud().getLatestUserGarments();
        game.settle();
    }

    /// The seconds until the list stands.
    double openRoom()
    {
        const auto isListed = [] { return BaseDressScene::current() && room().filters.didRefilter; };
        const double seconds = yardstick::seconds(
            [&] {
                SwitchSceneManager::switchScene(SceneType::CreateLook);
                game.waitUntil(isListed);
            },
            1);
        game.settle();
        return seconds;
    }

    void leaveRoom()
    {
        sceneStack().restorePreviousScene();
        game.settle();
    }

    static BaseDressScene& room() { return *BaseDressScene::current(); }

    test::TestServer server;
    test::GameDriver game;
};

struct Opening {
    double seconds = 0;
    double liveTiles = 0;
};

/// The best of a few visits, since the first of them downloads the art.
Opening openWithClosetOf(Player& player, int garments)
{
    constexpr int kVisits = 5;
    player.setClosetSize(garments);
    Opening best;
    for (int visit = 0; visit < kVisits; ++visit) {
        const double seconds = player.openRoom();
        const BaseDressScene& room = Player::room();
        const auto tiles = BaseDressScene::allTilesOf(Player::room().getScrollView());
        best = {visit == 0 ? seconds : std::min(best.seconds, seconds),
                static_cast<double>(tiles.size() + room.list.layoutPool.size())};
        player.leaveRoom();
    }
    return best;
}

/// The time of each frame of a few flings from the top. Nothing is drawn, since software GL would hide the list's cost.
/// Each tile that comes into view reads its icon from the device on a worker, as the asset cache answers; a device's
/// main thread goes on meanwhile and shows the icon a frame or more later. So each frame waits, untimed, for the
/// workers of the frames before it, as a step of the driver does, and only the frame itself is timed: the wait is the
/// workers' turn for a processor, which follows the load of the machine, and no frame of the game spends it.
std::vector<double> flingFrames(Player& player)
{
    PlacableScrollView* list = Player::room().getScrollView();
    list->moveCellToVisibility(0, true, true);
    player.game.settle();

    std::vector<double> times;
    for (int fling = 0; fling < 4; ++fling) {
        player.game.fling("content", {0, 300});
        while (list->isScrolling) {
            if (!engine::BackgroundWork::waitUntilIdle())
                throw std::runtime_error("the icons' workers never finished");
            times.push_back(yardstick::seconds([&] { player.game.engine().step(); }, 1));
        }
    }
    return times;
}

} // namespace

YARDSTICK(OpenDressingRoom)
{
    Player player;
    const Opening small = openWithClosetOf(player, 100);
    const Opening large = openWithClosetOf(player, 10'000);
    yardstick::report("open_room_10000_garments", large.seconds, small.seconds, 3);
    yardstick::report("room_live_tiles", large.liveTiles, small.liveTiles, 1, yardstick::Unit::Count);
}

YARDSTICK(UseDressingRoom)
{
    Player player;
    player.setClosetSize(10'000);
    player.openRoom();

    BaseDressScene& room = Player::room();
    GarmentIconLayout* tile = BaseDressScene::visibleTilesOf(room.getScrollView()).front();
    const auto toggleGarment = [&] {
        const bool wasWorn = room.isWearing(tile->garmentId);
        bool rebuilt = false;
        room.getAvatar()->setAddGarmentsCompleteFunc([&] { rebuilt = true; });
        room.activateBtnTapIcon(tile);
        player.game.waitUntil([&] { return rebuilt && room.isWearing(tile->garmentId) != wasWorn; });
        player.game.engine().drawFrame();
    };
    yardstick::report("tap_to_redrawn_avatar", yardstick::seconds(toggleGarment, 11), 0.150, 1);

    flingFrames(player); // Downloads the icons on the way.
    std::vector<double> times = flingFrames(player);
    std::ranges::sort(times);
    yardstick::report("fling_garments_99th_percentile", times.at(times.size() * 99 / 100), 1.0 / 60, 1);
}
