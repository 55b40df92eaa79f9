// How close to a deadline counts as having reached it.
#pragma once

namespace engine {

/// Frame times are summed in floats: without this, thirty frames of 1/60 s could fall just short of half a second.
inline constexpr float kTimeTolerance = 1e-4f;

} // namespace engine
