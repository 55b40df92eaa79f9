// The one source of time for the engine and the game. Usable from any thread.
#pragma once

#include <cstdint>

namespace engine {

/// Follows the system's clocks until `freeze` is called; from then on time moves only by `advance`.
class Clock {
public:
    /// Monotonic time since an arbitrary start.
    static double seconds();
    static std::int64_t milliseconds();

    /// Calendar time since the Unix epoch.
    static std::int64_t wallSeconds();
    static std::int64_t wallMilliseconds();
    static std::int64_t wallMicroseconds();

    static void freeze();
    static void unfreeze();
    static bool isFrozen();
    /// Moves both monotonic and calendar time forward.
    static void advance(double seconds);
    /// Sets calendar time alone, as a user changing the device's date does.
    static void setWallSeconds(std::int64_t secondsSinceEpoch);
};

} // namespace engine
