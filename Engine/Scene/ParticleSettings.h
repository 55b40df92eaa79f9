// The content of a particle file.
#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file is a property list whose keys are the names of these members. A `Range` is written "{value, variance}" or
/// as one number, a point "{x, y}" and a colour "{r, g, b, a}" from 0 to 1. Only "texture", "count" and "life" are
/// needed.
struct ParticleSettings {
    static constexpr int kMaxCount = 10000;

    /// Each particle draws its own value from value - variance to value + variance.
    struct Range {
        float value = 0;
        float variance = 0;
    };

    /// Nothing when the text is damaged or a needed key is missing or absurd.
    static std::optional<ParticleSettings> parse(std::string_view xml);

    /// The name of a picture file.
    std::string texture;
    bool additive = false;
    /// The most particles alive at once.
    int count = 0;
    /// Particles born in a second; by default as many as keep `count` alive.
    float rate = 0;
    /// Seconds of emitting; below 0, for ever.
    float duration = -1;

    /// Seconds.
    Range life;
    /// Degrees anticlockwise from the right.
    Range angle{90, 0};
    Range speed;
    Vec2 gravity;
    Vec2 positionVariance;
    Range startSize{16, 0};
    /// By default the start size.
    std::optional<Range> endSize;
    /// Degrees a second.
    Range spin;
    ColorF startColor{1, 1, 1, 1};
    /// By default the start colour, fully transparent.
    ColorF endColor;
};

} // namespace engine
