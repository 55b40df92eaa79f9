#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Layouts/Feed/FacebookProfileLayout.h"
#include "Layouts/Feed/LeaderboardListLayout.h"
#include "Layouts/Feed/WhatsHotListLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/PushedScenes/Feed/WhatsHotLevelOne.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace velloquin;

namespace {

constexpr int kBoards = 5;
/// The first board, of the best closets.
constexpr std::int64_t kClosetsBoard = 101;
constexpr int kLookLists = 10;
constexpr int kLooksEach = 25;
/// The game keeps a reply of the boards for this long, and would answer a reload from it.
constexpr int kBoardsCacheSeconds = 31;

struct Build {
    double slowestFrame = 0;
    double slowestGameWork = 0;
    double rows = 0;
    double cards = 0;
};

struct Frame {
    /// The game's own work, with its drawing handed to GL.
    double game = 0;
    /// Until the frame is drawn, as a window's swap waits for it (see ShopBenchmark.cpp).
    double shown = 0;
};

/// The clock runs meanwhile, as on a device: the work queue gives its orders a share of each frame by the clock,
/// which, stopped, would let every queued order run in the first frame.
Frame timeShownFrame()
{
    const double work = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    return {work, work + yardstick::seconds([] { glFinish(); }, 1)};
}

/// Player rows of the boards and the lists, and look cards of the hot lists, alive under `node`.
void countLive(const engine::Node& node, bool inHotList, Build& build)
{
    if (dynamic_cast<const LeaderboardItemLayout*>(&node) || dynamic_cast<const FacebookProfileLayout*>(&node))
        ++build.rows;
    else if (inHotList && dynamic_cast<const ProfileModuleLayout*>(&node))
        ++build.cards;
    inHotList = inHotList || dynamic_cast<const WhatsHotListLayout*>(&node);
    for (const engine::Node* child : node.getChildren())
        countLive(*child, inHotList, build);
}

/// Flings the first board's strip along to its end and back, keeping the most rows and cards alive on the way.
void flingFirstBoard(test::GameDriver& game, WhatsHotLevelOne& home, Build& most)
{
    constexpr int kFlings = 8;
    game.scrollTo("LeaderboardListLayout.content");
    for (int fling = 0; fling < 2 * kFlings; ++fling) {
        game.fling("LeaderboardListLayout.content", {fling < kFlings ? -600.0F : 600.0F, 0});
        game.settle();
        Build now;
        countLive(*home.getScrollView(), false, now);
        most.rows = std::max(most.rows, now.rows);
        most.cards = std::max(most.cards, now.cards);
    }
}

bool isBuilt(const WhatsHotLevelOne& home)
{
    return home.getObjectDataId() == 0 && WorkQueue::getInstance()->isEmpty() &&
           NetworkManager::GetInstance()->isIdle();
}

/// Reloads what's hot with boards of that many rows, timing every frame from the one after the old rows went until
/// the last strip is built and its pictures are in; then counts what is alive, also while a board is flung along.
Build reloadWithBoardsOf(test::TestServer& server, test::GameDriver& game, int rows)
{
    constexpr int kQuietFrames = 10;
    constexpr int kMostFrames = 20 * 60;
    server.control("set_whats_hot", fmt::format(R"({{"boards": {}, "rows": {}, "look_lists": {}, "looks_each": {}}})",
                                                kBoards, rows, kLookLists, kLooksEach));
    game.skipTime(kBoardsCacheSeconds);
    auto& home = *sceneStack().currentSceneAs<WhatsHotLevelOne>();
    const size_t asked = server.calls("GetLeaderboards").size();

    engine::Clock::unfreeze();
    home.reloadScene();
    engine::renderer().setScreenDrawingEnabled(true);
    glFinish(); // What was queued before is no frame's.
    // The reload first clears the rows of the last one; the strips build from the frame after.
    bool cleared = false;
    Build build;
    for (int quiet = 0, frames = 0; quiet < kQuietFrames && frames < kMostFrames; ++frames) {
        const Frame frame = timeShownFrame();
        if (cleared) {
            build.slowestFrame = std::max(build.slowestFrame, frame.shown);
            build.slowestGameWork = std::max(build.slowestGameWork, frame.game);
        }
        cleared = cleared || home.getScrollView()->getCellCount() == 0;
        quiet = isBuilt(home) ? quiet + 1 : 0;
    }
    engine::renderer().setScreenDrawingEnabled(false);
    engine::Clock::freeze();
    game.settle();
    // The journal may note a call a moment after its reply has left; this waits for it, and fails when it never came.
    server.awaitCalls("GetLeaderboards", static_cast<int>(asked) + 1);
    const auto closets = copyModel<LeaderboardDataObject>(kClosetsBoard);
    if (!closets || static_cast<int>(closets->getItemValues().size()) != rows)
        throw std::runtime_error("the list was built from other boards than those asked for");

    countLive(*home.getScrollView(), false, build);
    flingFirstBoard(game, home, build);
    return build;
}

} // namespace

YARDSTICK(BuildHomeStrips)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    SwitchSceneManager::switchScene(SceneType::Home);
    game.waitForScene("WhatsHotLevelOne");
    game.settle();
    // The first visit asks for the location, which the player answers later.
    if (sceneStack().isCurrentPopup("TourPopup")) {
        game.tap("btn_action_1");
        game.waitForNoPopup();
    }

    reloadWithBoardsOf(server, game, 10); // downloads the pictures of the players and looks
    const Build few = reloadWithBoardsOf(server, game, 10);
    const Build many = reloadWithBoardsOf(server, game, 100);
    yardstick::report("home_slowest_frame_building_strips", std::max(few.slowestFrame, many.slowestFrame), 1.0 / 60, 1);
    yardstick::report("home_slowest_game_work_building_strips", std::max(few.slowestGameWork, many.slowestGameWork),
                      1.0 / 60, 1);
    yardstick::report("home_live_rows_boards_of_100", many.rows, few.rows, 1, yardstick::Unit::Count);
    yardstick::report("home_live_look_cards_boards_of_100", many.cards, few.cards, 1, yardstick::Unit::Count);
}
