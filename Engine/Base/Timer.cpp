#include "Engine/Base/Timer.h"

#include "Engine/Base/TimeTolerance.h"

#include <utility>

namespace engine {

Timer::Timer(Callback callback, float interval, float delay)
    : callback_(std::move(callback)), interval_(interval), delay_(delay)
{}

void Timer::update(float dt)
{
    elapsed_ += dt;
    if (elapsed_ + kTimeTolerance < (delay_ > 0 ? delay_ : interval_))
        return;
    delay_ = 0;
    const float waited = std::exchange(elapsed_, 0.f);
    // A copy, as the callback may replace or destroy the timer.
    if (const Callback callback = callback_)
        callback(waited);
}

} // namespace engine
