// A countdown that its owner advances by hand.
#pragma once

#include <functional>

namespace engine {

class Timer {
public:
    /// Receives the seconds since the previous call.
    using Callback = std::function<void(float)>;

    Timer() = default;
    /// Fires every `interval` seconds (0: on every update); a `delay` above 0 replaces the first interval.
    Timer(Callback callback, float interval, float delay = 0);

    /// Fires at most once, however long `dt` is.
    void update(float dt);
    void restart() { elapsed_ = 0; }

    float getInterval() const { return interval_; }
    void setInterval(float interval) { interval_ = interval; }

private:
    Callback callback_;
    float interval_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
};

} // namespace engine
