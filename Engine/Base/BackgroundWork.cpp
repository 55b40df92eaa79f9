/*
 * Keeps a process-wide count of live tokens and a fence that holds threads back during a bracketed
 * frame. A spawned thread's closure owns a token, so the count rises before the thread starts and
 * falls when the closure is destroyed. A job waits for its turn, if jobs take turns, then for the
 * fence, and only then runs.
 */
#include "Engine/Base/BackgroundWork.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Base/ReleasePool.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

namespace {

struct Tally {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};

/// Closed while a bracketed frame runs.
struct FrameFence {
    std::mutex mutex;
    std::condition_variable opened;
    bool frameRunning = false;
    std::thread::id framer;
};

thread_local bool jobsTakeTurns = false;
thread_local std::future<void> lastJobDone;

void addToTally(int change)
{
    auto& tally = immortal<Tally>();
    const std::lock_guard lock(tally.mutex);
    tally.count += change;
    if (tally.count == 0)
        tally.idle.notify_all();
}

} // namespace

BackgroundWork::BackgroundWork()
{
    addToTally(1);
}

BackgroundWork::BackgroundWork(const BackgroundWork& other) : counted_(other.counted_)
{
    if (counted_)
        addToTally(1);
}

BackgroundWork::BackgroundWork(BackgroundWork&& other) noexcept : counted_(std::exchange(other.counted_, false)) {}

// The argument arrives already counted and leaves with this token's old count, which its
// destructor gives back.
BackgroundWork& BackgroundWork::operator=(BackgroundWork other) noexcept
{
    std::swap(counted_, other.counted_);
    return *this;
}

BackgroundWork::~BackgroundWork()
{
    finish();
}

void BackgroundWork::finish()
{
    // The exchange makes a second call do nothing, so the destructor may follow an early finish.
    if (std::exchange(counted_, false))
        addToTally(-1);
}

void BackgroundWork::spawn(std::function<void()> job)
{
    std::promise<void> done;
    // Takes the future of the job before and leaves this job's own for the next. The first job
    // gets an invalid one and does not wait.
    auto turn = jobsTakeTurns ? std::exchange(lastJobDone, done.get_future()) : std::future<void>();
    std::thread([token = BackgroundWork(), job = std::move(job), turn = std::move(turn),
                 done = std::move(done)]() mutable {
        if (turn.valid())
            turn.wait();
        // Comes after the wait for the turn, as a frame may have begun meanwhile.
        waitOutTheFrame();
        ReleasePool pool("background work");
        job();
        // Drops the captures before the next job may start and while the token still counts.
        job = nullptr;
        done.set_value();
    }).detach();
}

void BackgroundWork::runJobsInOrder()
{
    jobsTakeTurns = true;
}

void BackgroundWork::frameBegins()
{
    auto& fence = immortal<FrameFence>();
    const std::lock_guard lock(fence.mutex);
    fence.frameRunning = true;
    fence.framer = std::this_thread::get_id();
}

void BackgroundWork::frameEnds()
{
    auto& fence = immortal<FrameFence>();
    {
        const std::lock_guard lock(fence.mutex);
        fence.frameRunning = false;
    }
    fence.opened.notify_all();
}

void BackgroundWork::waitOutTheFrame()
{
    auto& fence = immortal<FrameFence>();
    std::unique_lock lock(fence.mutex);
    // The frame's own thread passes, as it would otherwise hold up the very frame whose end it
    // waits for.
    fence.opened.wait(lock, [&] { return !fence.frameRunning || fence.framer == std::this_thread::get_id(); });
}

int BackgroundWork::inFlight()
{
    auto& tally = immortal<Tally>();
    const std::lock_guard lock(tally.mutex);
    return tally.count;
}

bool BackgroundWork::waitUntilIdle(std::chrono::milliseconds limit)
{
    auto& tally = immortal<Tally>();
    std::unique_lock lock(tally.mutex);
    return tally.idle.wait_for(lock, limit, [&] { return tally.count == 0; });
}

} // namespace engine
