/*
 * Measures the level-up popup in two ways: how slow its frames get over the whole animation, and
 * whether opening it again and again piles up nodes or textures. The first part draws to the
 * screen and times every frame; the second plays rounds of open, skip and close without drawing to
 * the screen, and compares the live counts after 2 rounds with those after 100. Both go through
 * the same opening helper and end with all popups popped.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Inbox/ModularLevelUpPopup.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace velloquin;

namespace {

/// The level-up's actions all run within this, and the skip's within a second.
constexpr double kWholeAnimationSeconds = 8;
constexpr double kSkipSeconds = 1;

void openLevelUp(test::GameDriver& game)
{
    auto data = engine::make<ModularPopupData>();
    data->layoutData = parseJson(PlacableLayout::getJSONdata("module_level_up_banner"));
    sceneStack().pushPopup("ModularLevelUpPopup", "generic", data);
    game.step(2);
}

/// A frame of the game and then its drawing, as a window's swap waits for it (see ShopBenchmark.cpp).
double timeShownFrame()
{
    // The animation moves on by one frame's time per frame, and the clock is advanced before the
    // timing starts.
    engine::Clock::advance(test::EngineDriver::kFrameTime);
    const double work = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    return work + yardstick::seconds([] { glFinish(); }, 1);
}

} // namespace

YARDSTICK(PlayLevelUp)
{
    test::TestServer server(test::TestServer::Options{});
    server.setToggle("level_up_rewards", true);
    test::GameDriver game(&server);
    game.launch({.account = R"({"closet_value": 20000})"});

    // Every frame of the whole animation, particles, counts and slides.
    openLevelUp(game);
    engine::renderer().setScreenDrawingEnabled(true);
    // Work queued in GL before this would otherwise be charged to the first timed frame.
    glFinish();
    std::vector<double> frames;
    for (int frame = 0; frame < kWholeAnimationSeconds / test::EngineDriver::kFrameTime; ++frame)
        frames.push_back(timeShownFrame());
    engine::renderer().setScreenDrawingEnabled(false);
    sceneStack().popAllPopup(false, true);
    game.settle();
    std::ranges::sort(frames);
    // The times are sorted upwards, so of 480 frames this takes index 475 and leaves the four
    // slowest out.
    yardstick::report("level_up_99th_percentile_frame", frames[frames.size() * 99 / 100], 1.0 / 60, 1);

    // Opened, skipped and closed again and again, it leaves nothing behind.
    const auto play = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            openLevelUp(game);
            game.advance(kSkipSeconds);
            // The popup may no longer be the current one after the first second, and then there is
            // nothing to skip.
            if (auto* popup = sceneStack().currentPopupAs<ModularLevelUpPopup>())
                popup->activateFooterBtn(nullptr);
            game.advance(kSkipSeconds);
            sceneStack().popAllPopup(false, true);
            game.settle();
        }
        // The added byte keeps the baseline above zero even when the cache holds no textures.
        return std::pair<double, double>(engine::Node::liveCount(), engine::textureCache().getTotalBytes() + 1);
    };
    // What the first openings load and keep belongs to the baseline, so two rounds come first; the
    // 98 after them make 100.
    const auto [fewNodes, fewTextureBytes] = play(2);
    const auto [nodes, textureBytes] = play(98);
    yardstick::report("level_up_nodes_after_100_openings", nodes, fewNodes, 1, yardstick::Unit::Count);
    yardstick::report("level_up_textures_after_100_openings", textureBytes, fewTextureBytes, 1, yardstick::Unit::Bytes);
}
