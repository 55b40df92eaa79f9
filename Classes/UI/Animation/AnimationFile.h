#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

/// One keyframe. Positions are in stage units and only their differences matter: playback moves the actor relatively.
struct VQAnimationFrame {
    std::string label;
    std::string effect = "none"; ///< Easing of the step that ends at this frame.
    float effectStrength = 1;
    std::int32_t frame = 0;
    float time = 0;
    float x = 0;
    float y = 0; ///< Grows upward; the file measures it downward.
    float scaleX = 0;
    float scaleY = 0;
    float width = 0;
    float height = 0;
    std::uint8_t alpha = 255;
    float anchorX = 0;
    float anchorY = 0;
};

/// The contents of an animation file: labelled runs of keyframes for one moving node.
struct AnimationFile {
    /// The frames `[start, end)` of one label.
    struct Run {
        int start = 0;
        int end = 0;
    };

    /// Null when `text` is not JSON.
    static std::shared_ptr<const AnimationFile> parse(const std::string& text);

    /// The first run of frames that carry `label`.
    std::optional<Run> findRun(const std::string& label) const;

    std::int32_t stageWidth = 1536;
    std::int32_t stageHeight = 2048;
    bool fullscreen = false; ///< Vertical moves scale with the window's height rather than with its smaller factor.
    std::vector<VQAnimationFrame> frames;
};

} // namespace velloquin
