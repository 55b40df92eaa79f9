// A process-wide count of the work that is in flight off the main thread.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

/// A token that counts as one piece of work for as long as it lives. Whoever drives the clock waits for the count to
/// reach zero before the next frame, so drop a token only after its result has been queued for the main thread, and
/// never hold one while waiting for the main thread to run a frame.
class BackgroundWork {
public:
    BackgroundWork();
    BackgroundWork(const BackgroundWork& other);
    BackgroundWork(BackgroundWork&& other) noexcept;
    BackgroundWork& operator=(BackgroundWork other) noexcept;
    ~BackgroundWork();

    /// Gives the token up early.
    void finish();

    /// Runs the job on a detached thread, counted from now until the job and its captures are gone.
    static void spawn(std::function<void()> job);

    /// For a repeatable run: from now on the jobs that this thread spawns take turns, in the order of spawning. They
    /// still run beside this thread.
    static void runJobsInOrder();

    /// For a repeatable run, whoever drives the clock brackets each frame with these two. Meanwhile the jobs that are
    /// spawned start only once the frame has ended, and `waitOutTheFrame` holds up the threads that call it, so that
    /// work off the main thread hands its results over between frames: never during one, where the frame would find
    /// a result or not by the threads' timing. Unbracketed frames hold nothing up.
    static void frameBegins();
    static void frameEnds();
    /// For a thread about to hand a result to the main thread: waits while a bracketed frame runs on another thread.
    static void waitOutTheFrame();

    static int inFlight();
    /// Blocks until nothing is in flight. False when the limit, in real time, passed first.
    static bool waitUntilIdle(std::chrono::milliseconds limit = std::chrono::minutes(2));

private:
    bool counted_ = true;
};

} // namespace engine
