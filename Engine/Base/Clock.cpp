/*
 * Answers monotonic and wall time from two hands that can be stopped and shifted. A hand shows its
 * system clock, or the moment at which it was stopped, plus an offset, so a shift works in either
 * state. Reads and changes go through withHands, whose one mutex lets other threads see both hands
 * change together.
 */
#include "Engine/Base/Clock.h"

#include "Engine/Base/Immortal.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace engine {

namespace {

using std::chrono::nanoseconds;

/// A system clock that can be shifted and stopped.
template <class SystemClock>
class Hand {
public:
    nanoseconds now() const { return frozenAt_.value_or(systemNow()) + offset_; }
    void shift(nanoseconds by) { offset_ += by; }
    bool isFrozen() const { return frozenAt_.has_value(); }

    /// Stops on a whole millisecond, so that the milliseconds between two frames are the same in every run.
    void freeze()
    {
        // Rounded up, so stopping does not turn the time back: 12.3 ms becomes 13 ms.
        const nanoseconds stop = std::chrono::ceil<std::chrono::milliseconds>(now());
        // The offset is taken off because now() adds it again.
        frozenAt_ = stop - offset_;
    }

    void unfreeze()
    {
        // Must come before the reset, while now() still answers the stopped time; the clock then
        // goes on from there without a jump.
        offset_ = now() - systemNow();
        frozenAt_.reset();
    }

private:
    static nanoseconds systemNow() { return SystemClock::now().time_since_epoch(); }

    std::optional<nanoseconds> frozenAt_;
    nanoseconds offset_{0};
};

struct Hands {
    std::mutex mutex;
    Hand<std::chrono::steady_clock> monotonic;
    Hand<std::chrono::system_clock> wall;
};

template <class Function>
auto withHands(Function function)
{
    auto& hands = immortal<Hands>();
    // Held while the function runs, so the function must not call a Clock method: one thread
    // cannot lock this mutex twice.
    const std::lock_guard lock(hands.mutex);
    return function(hands);
}

nanoseconds monotonicNow()
{
    return withHands([](Hands& hands) { return hands.monotonic.now(); });
}

template <class Unit>
std::int64_t wallNow()
{
    return std::chrono::floor<Unit>(withHands([](Hands& hands) { return hands.wall.now(); })).count();
}

} // namespace

double Clock::seconds()
{
    return std::chrono::duration<double>(monotonicNow()).count();
}

std::int64_t Clock::milliseconds()
{
    return std::chrono::floor<std::chrono::milliseconds>(monotonicNow()).count();
}

std::int64_t Clock::wallSeconds()
{
    return wallNow<std::chrono::seconds>();
}

std::int64_t Clock::wallMilliseconds()
{
    return wallNow<std::chrono::milliseconds>();
}

std::int64_t Clock::wallMicroseconds()
{
    return wallNow<std::chrono::microseconds>();
}

void Clock::freeze()
{
    withHands([](Hands& hands) {
        hands.monotonic.freeze();
        hands.wall.freeze();
    });
}

void Clock::unfreeze()
{
    withHands([](Hands& hands) {
        hands.monotonic.unfreeze();
        hands.wall.unfreeze();
    });
}

bool Clock::isFrozen()
{
    // Freezing and unfreezing treat both hands alike, so one answers for both.
    return withHands([](Hands& hands) { return hands.monotonic.isFrozen(); });
}

void Clock::advance(double seconds)
{
    const auto step = std::chrono::round<nanoseconds>(std::chrono::duration<double>(seconds));
    withHands([step](Hands& hands) {
        hands.monotonic.shift(step);
        hands.wall.shift(step);
    });
}

void Clock::setWallSeconds(std::int64_t secondsSinceEpoch)
{
    // Shifts by the gap between the wanted and the shown time, so it works on a stopped clock too,
    // and the monotonic hand stays as it is.
    withHands([=](Hands& hands) { hands.wall.shift(std::chrono::seconds(secondsSinceEpoch) - hands.wall.now()); });
}

} // namespace engine
