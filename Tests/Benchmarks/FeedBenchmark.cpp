#include "Engine/Render/Renderer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Feed/StoriesLevelOne.h"
#include "Tests/Benchmarks/FrameTimes.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

using namespace velloquin;

namespace {

/// Pages of this many stories, so that a long feed is in the list after a few requests; the game sends no page size.
constexpr int kPageSize = 100;

struct Fling {
    double slowestButOnePercent = 0;
    double mostCards = 0;
};

/// Cells that hold a card; the title row and the placeholders of the stories out of view hold none.
int liveCards(const PlacableScrollView& list)
{
    int cards = 0;
    for (const ScrollCell* cell : list.getCells())
        cards += cell->getChildrenCount() > 0 && list.getIndexAtCell(cell) > 0 ? 1 : 0;
    return cards;
}

bool showsLastCell(const PlacableScrollView& list)
{
    const auto visible = list.getVisibleCells();
    return !visible.empty() && visible.back() == list.getLastCell();
}

/// Opens the feed anew with that many stories, has every page in the list, then flings down from the top to the last
/// card, timing each frame of the flings.
Fling flingFeedOf(test::TestServer& server, test::GameDriver& game, int stories)
{
    constexpr int kMostFlings = 100;
    constexpr int kFrames = 50;
    server.control("set_feed", fmt::format(R"({{"length": {}, "page_size": {}}})", stories, kPageSize));
    SwitchSceneManager::switchScene(SceneType::Shop);
    game.settle();
    SwitchSceneManager::switchScene(SceneType::Stories);
    game.waitForScene("StoriesLevelOne");
    auto& feed = *sceneStack().currentSceneAs<StoriesLevelOne>();
    PlacableScrollView& list = *feed.getScrollView();
    // What the list asks for when the player reaches its end, until the last page has come.
    while (list.getCellCount() < stories + 1) {
        const int before = list.getCellCount();
        feed.loadMoreModules();
        game.settle();
        if (list.getCellCount() == before)
            throw std::runtime_error(fmt::format("the feed stopped at {} cells", before));
    }
    list.moveCellToVisibility(0, true, true);
    game.settle();

    std::vector<double> frames;
    int mostCards = 0;
    for (int fling = 0; fling < kMostFlings && !showsLastCell(list); ++fling) {
        game.fling("content", {0, 400});
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        for (int frame = 0; frame < kFrames; ++frame) {
            frames.push_back(frame_times::timeShown().shown);
            mostCards = std::max(mostCards, liveCards(list));
        }
        engine::renderer().setScreenDrawingEnabled(false);
        game.settle();
    }
    return {frame_times::percentile(frames, 0.99), static_cast<double>(mostCards)};
}

} // namespace

YARDSTICK(FlingFeed)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();

    const Fling few = flingFeedOf(server, game, 30);
    const Fling many = flingFeedOf(server, game, 600);
    yardstick::report("feed_fling_99th_percentile_frame", many.slowestButOnePercent, 1.0 / 60, 1);
    yardstick::report("feed_fling_live_cards", many.mostCards, few.mostCards, 1, yardstick::Unit::Count);
}
