/*
 * Runs the engine frame by frame on a simulated clock and measures each frame in real time.
 * `fling` drives a list and collects what `timeShown` returns, and `shownTimes` and `percentile`
 * turn those frames into one figure. Screen drawing is shared engine state: `fling` switches it on
 * for the timed frames only, while `timeShown` and `meanGameFrame` take it as they find it.
 */
#include "Tests/Benchmarks/FrameTimes.h"

#include "Engine/Base/Clock.h"
#include "Engine/Base/Director.h"
#include "Engine/Render/Renderer.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace frame_times {
namespace {

/// A fling comes to rest well within this; a list still moving after it is stuck.
constexpr int kMostFramesOfAFling = 600;

} // namespace

// The clock moves by a fixed step, so the game's motion does not depend on how long a frame really
// took. Each part is measured with a single run, because a second `runFrame` would be another
// frame. With 4 ms of game and 3 ms of waiting for GL, `shown` is 7 ms.
Frame timeShown()
{
    engine::Clock::advance(test::EngineDriver::kFrameTime);
    const double game = yardstick::seconds([] { engine::director().runFrame(); }, 1);
    const double drawing = yardstick::seconds([] { glFinish(); }, 1);
    return {game, game + drawing};
}

std::vector<Frame> fling(test::GameDriver& game, std::string_view path, engine::Vec2 offset, int flings,
                         const std::function<void()>& eachFrame)
{
    // Looked up once and used for all the flings, so the list must outlive them.
    auto* list = game.find<velloquin::PlacableScrollView>(path);
    if (!list)
        throw std::runtime_error("No list at " + std::string(path));
    std::vector<Frame> frames;
    for (int round = 0; round < flings; ++round) {
        game.fling(path, offset);
        engine::renderer().setScreenDrawingEnabled(true);
        glFinish(); // What was queued before is no frame's.
        // A fling that sets nothing moving, as at the end of the list, adds no frames, so the
        // result can be empty.
        for (int frame = 0; frame < kMostFramesOfAFling && list->isScrolling; ++frame) {
            frames.push_back(timeShown());
            if (eachFrame)
                eachFrame();
        }
        engine::renderer().setScreenDrawingEnabled(false);
        game.settle();
    }
    return frames;
}

// `frames` must be above zero, as it divides the total.
double meanGameFrame(int frames)
{
    double total = 0;
    for (int frame = 0; frame < frames; ++frame) {
        engine::Clock::advance(test::EngineDriver::kFrameTime);
        total += yardstick::seconds([] { engine::director().runFrame(); }, 1);
    }
    return total / frames;
}

// Takes a copy because it sorts. The index is rounded down: 250 values at 0.99 give 247, which
// leaves two values above it. A share of 1 would point past the end and is held to the last value;
// no values give 0.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(values.size() * share))];
}

std::vector<double> shownTimes(const std::vector<Frame>& frames)
{
    std::vector<double> times;
    for (const Frame& frame : frames)
        times.push_back(frame.shown);
    return times;
}

} // namespace frame_times
