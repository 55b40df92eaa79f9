// What the renderer asked GL to draw, for measuring where a frame's drawing goes.
#pragma once

#include <cstdint>

namespace engine {

/// Totals since counting was switched on. The pixels are those of each quad's bounds within the clip and the target,
/// so a turned quad counts a little more than it fills.
struct DrawCounts {
    std::uint64_t drawCalls = 0;
    /// Draw calls that sample another texture than the call before, or use another program.
    std::uint64_t textureSwitches = 0;
    std::uint64_t programSwitches = 0;
    std::uint64_t pixelsFilled = 0;
    /// Of those, the ones drawn with blending, which read the target as well as write it.
    std::uint64_t pixelsBlended = 0;
    /// Whole targets cleared, the screen's among them.
    std::uint64_t clears = 0;
    std::uint64_t screenClears = 0;

    DrawCounts operator-(const DrawCounts& since) const
    {
        return {drawCalls - since.drawCalls,
                textureSwitches - since.textureSwitches,
                programSwitches - since.programSwitches,
                pixelsFilled - since.pixelsFilled,
                pixelsBlended - since.pixelsBlended,
                clears - since.clears,
                screenClears - since.screenClears};
    }
};

} // namespace engine
