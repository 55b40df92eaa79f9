#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Layouts/Shop/StoreData.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

using namespace velloquin;

namespace {

struct Fling {
    double medianOfGame = 0;
    double slowestButOnePercent = 0;
    double mostTiles = 0;
};

struct Frame {
    /// The game's own work, with its drawing handed to GL.
    double game = 0;
    /// Until the frame is drawn, as a window's swap waits for it.
    double shown = 0;
};

/// Downloads go on meanwhile, as they do on a device. Without a window nothing waits for GL, which would then draw
/// several frames at once in whichever later frame first needs one of its textures: each frame therefore waits until
/// it is drawn, so that it carries its own drawing and no one else's.
Frame timeFrame()
{
    engine::Clock::advance(test::EngineDriver::kFrameTime);
    const double game = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    const double drawing = yardstick::seconds([] { glFinish(); }, 1);
    return {game, game + drawing};
}

int tilesIn(const PlacableScrollView& list)
{
    int tiles = 0;
    for (const ScrollCell* cell : list.getCells())
        tiles += cell->isSectionHeader() ? 0 : cell->getChildrenCount();
    return tiles;
}

/// Opens the list on the shop's first garments and times every frame of some flings down it.
Fling flingThrough(test::GameDriver& game, StoreData::Ids garments)
{
    constexpr int kFlings = 10;
    constexpr int kFrames = 50;
    storeData().storeGarmentIds = std::move(garments);
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.step(2);
    game.waitForScene("ShopLevelTwo");
    const PlacableScrollView& list = *sceneStack().currentScene->getScrollView();

    std::vector<double> gameTimes;
    std::vector<double> shownTimes;
    int mostTiles = 0;
    for (int fling = 0; fling < kFlings; ++fling) {
        game.fling("content", {0, 400});
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        for (int frame = 0; frame < kFrames; ++frame) {
            const Frame times = timeFrame();
            gameTimes.push_back(times.game);
            shownTimes.push_back(times.shown);
            mostTiles = std::max(mostTiles, tilesIn(list));
        }
        engine::renderer().setScreenDrawingEnabled(false);
        game.settle();
    }
    std::ranges::sort(gameTimes);
    std::ranges::sort(shownTimes);
    return {gameTimes[gameTimes.size() / 2], shownTimes[shownTimes.size() * 99 / 100], static_cast<double>(mostTiles)};
}

} // namespace

YARDSTICK(FlingShopList)
{
    test::TestServer server({.large = true});
    test::GameDriver game(&server);
    game.launch();
    const StoreData::Ids all = storeData().storeGarmentIds;

    const Fling few = flingThrough(game, {all.begin(), all.begin() + 600});
    const Fling many = flingThrough(game, all);
    yardstick::report("shop_fling_99th_percentile_frame", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("shop_fling_frame_150000_garments", many.medianOfGame, few.medianOfGame, 2);
    yardstick::report("shop_fling_live_tiles", many.mostTiles, few.mostTiles, 1, yardstick::Unit::Count);
}
