#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/Preferences.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

/// An event that lets its players borrow, and a player of the sample clan with Facebook linked, to whom its other
/// seven members and six friends lend; the list pages on only for a player with Facebook.
constexpr std::int32_t kGardenParty = 1;
constexpr const char* kClanPlayer = R"({"facebook_id": 77, "clan_id": 1})";
constexpr int kSampleLenders = 7 + 6;

/// A frame of the game and then its drawing, as a window's swap waits for it (see ShopBenchmark.cpp). The clock runs
/// meanwhile, as on a device, for the work queue's share of each frame.
double timeShownFrame()
{
    const double work = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    return work + yardstick::seconds([] { glFinish(); }, 1);
}

void press(test::GameDriver& game, std::string_view path)
{
    game.tap(path);
    game.settle();
    game.advance(0.5);
}

/// The event's dressing room, and in it the borrow list, as the player opens it from the closet's first filter.
PlacableScrollView& openBorrowList(test::GameDriver& game)
{
    callServer(Owner(&game), "GetRestrictedGarments", {{"event_id", kGardenParty}}, {}, CacheUse::Bypass);
    game.settle();
    // The offer of the event's pack is not what is measured.
    setPrefsBool(std::to_string(kGardenParty) + "___" + HudTopLayout::getCachedUserIDAsString(), true);
    SwitchSceneManager::switchScene(SceneType::EventStyle, SwitchSceneManager::getEventStyleSceneData(kGardenParty));
    game.waitForScene(SwitchSceneManager::getNameFromSceneType(SceneType::EventStyle));
    game.settle();
    press(game, "style_refine.btn_refine_1");
    press(game, "style_borrow_selector.txt_title");
    auto* list = game.find<PlacableScrollView>("BorrowOverlay.content");
    if (!list)
        throw std::runtime_error("the borrow list did not open");
    return *list;
}

} // namespace

YARDSTICK(FlingBorrowList)
{
    constexpr int kLenders = 300;
    constexpr int kFlings = 40;
    constexpr double kFlingSeconds = 1;
    test::TestServer server;
    // The room's closet of a large world would open on its filters instead.
    server.setGameData(R"({"garment_filter_count": 100000})");
    server.setToggle("event_default_season_filter", false);
    test::GameDriver game(&server);
    game.launch({.account = kClanPlayer});
    server.control("add_entries", fmt::format(R"({{"event_id": {}, "count": {}, "relation": "clan"}})", kGardenParty,
                                              kLenders - kSampleLenders));
    PlacableScrollView& list = openBorrowList(game);

    std::vector<double> frames;
    for (int fling = 0; fling < kFlings; ++fling) {
        game.fling("BorrowOverlay.content", {0, 900});
        engine::Clock::unfreeze();
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        for (const double start = engine::Clock::seconds(); engine::Clock::seconds() - start < kFlingSeconds;)
            frames.push_back(timeShownFrame());
        engine::renderer().setScreenDrawingEnabled(false);
        engine::Clock::freeze();
        game.settle();
    }
    if (list.getCellCount() < kLenders)
        throw std::runtime_error(fmt::format("the flings reached only {} cells", list.getCellCount()));
    std::ranges::sort(frames);
    yardstick::report("borrow_list_fling_99th_percentile_frame", frames[frames.size() * 99 / 100], 1.0 / 60, 1);
}
