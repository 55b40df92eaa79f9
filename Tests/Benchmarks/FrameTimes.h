#pragma once

#include "Engine/Math/Geometry.h"

#include <functional>
#include <string_view>
#include <vector>

namespace test {
class GameDriver;
}

/// Frames timed as a device shows them, for the benchmarks of screens that move.
namespace frame_times {

struct Frame {
    /// The game's own work, with its drawing handed to GL.
    double game = 0;
    /// Until the frame is drawn, as a window's swap waits for it.
    double shown = 0;
};

/// One frame of the game, then its drawing. Without a window nothing waits for GL, which would then draw several
/// frames at once in whichever later frame first needs one of their textures: each frame therefore waits until it is
/// drawn, so that it carries its own drawing and no one else's. The screen must be drawn (`setScreenDrawingEnabled`).
Frame timeShown();

/// Flings the list that holds the widget at `path` that many times by `offset`, and times each frame until the list
/// rests; `eachFrame` runs after every timed frame. The game settles between flings.
std::vector<Frame> fling(test::GameDriver& game, std::string_view path, engine::Vec2 offset, int flings,
                         const std::function<void()>& eachFrame = {});

/// The game's own work in that many frames of a screen at rest, none drawn, on average: what a screen costs while
/// nothing moves on it.
double meanGameFrame(int frames);

/// The value below which that share of the values lies, as 0.99 for the 99th percentile.
double percentile(std::vector<double> values, double share);
std::vector<double> shownTimes(const std::vector<Frame>& frames);

} // namespace frame_times
