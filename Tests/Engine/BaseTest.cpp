/*
 * Checks how the engine's base parts handle lifetime and time: references and release pools, the
 * scheduler, background jobs, the timer and the clock. Time is passed in by hand, as frame lengths
 * or clock steps, so that the frame of each call can be foretold. Tracked counts its living
 * instances in an integer that the test owns, which shows when an object is really gone. In the
 * threaded tests the jobs refer to the test's locals, so the test has to wait for them before it
 * ends.
 */
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/ReleasePool.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Base/Timer.h"

#include <gmock/gmock.h>

#include <future>

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr float kFrame = 1.f / 60;

// Stands before Object among Tracked's bases, so that a pointer to the Object part differs in
// address from one to the whole.
struct Mixin {
    virtual ~Mixin() = default;
};

struct Tracked : Mixin, Object {
    explicit Tracked(int& aliveCount, bool initSucceeds = true) : alive(aliveCount), valid(initSucceeds) { ++alive; }

    ~Tracked() override
    {
        // Taking and dropping a reference inside the destructor brings the count back to zero,
        // which must not destroy the object a second time.
        const Ref<Tracked> takenWhileDying = this;
        --alive;
    }

    // When this returns false, make gives null and the new object is destroyed.
    bool init() const { return valid; }
    void tick(float) { ++ticks; }

    int& alive;
    bool valid;
    int ticks = 0;
};

void runFrames(Scheduler& scheduler, int frames)
{
    while (frames-- > 0)
        scheduler.update(kFrame);
}

TEST(Ownership, AnObjectLivesUntilItsLastReferenceOrItsPoolGoes)
{
    int alive = 0;
    EXPECT_EQ(make<Tracked>(alive, false), nullptr);
    EXPECT_EQ(alive, 0);

    Ref<Object> kept;
    {
        ReleasePool outer("outer");
        create<Tracked>(alive);
        {
            ReleasePool inner("inner");
            create<Tracked>(alive);
            kept = create<Tracked>(alive);
        }
        // An object belongs to the innermost pool open when it was created. The inner pool let go
        // of two, but one of them is still held by kept; the other survivor is the outer pool's.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);
    kept.reset();
    EXPECT_EQ(alive, 0);
}

TEST(Scheduler, FiresOnTheFrameThatEachWaitEnds)
{
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> repeating;
    std::vector<int> once;
    scheduler.schedule(
        this, "repeating", [&](float) { repeating.push_back(frame); }, 0.5f, 0.1f);
    scheduler.scheduleOnce(
        this, "once", [&](float) { once.push_back(frame); }, 1);
    for (frame = 1; frame <= 70; ++frame)
        scheduler.update(kFrame);

    // The first call comes after the delay of 0.1 seconds, or 6 frames, and the next ones every
    // 30. Rounding in the sum of many 1/60 steps must not move a call to the next frame.
    EXPECT_THAT(repeating, ElementsAre(6, 36, 66));
    EXPECT_THAT(once, ElementsAre(60));
    EXPECT_FALSE(scheduler.isScheduled(this, "once"));
}

TEST(Scheduler, CallbacksMayRescheduleAndUnscheduleEachOther)
{
    Scheduler scheduler;
    std::string calls;
    const Scheduler::Callback again = [&](float) {
        calls += 'a';
        scheduler.unschedule(this, "victim");
        scheduler.scheduleOnce(this, "again", again);
    };
    scheduler.scheduleOnce(this, "again", again);
    scheduler.schedule(this, "victim", [&](float) { calls += 'v'; });
    // The string is too long for a string's inner buffer, so it lives in memory owned by the
    // callback. It is read after the callback has unscheduled itself, so the scheduler has to keep
    // a running callback alive.
    scheduler.schedule(this, "self", [&, letter = std::string(100, 's')](float) {
        scheduler.unschedule(this, "self");
        calls += letter.back();
    });
    runFrames(scheduler, 3);
    // Frame 1 gives "as", with the victim removed before its turn; frames 2 and 3 give one 'a'
    // each, as a call scheduled from a callback waits for the next frame.
    EXPECT_EQ(calls, "asaa");
}

TEST(Scheduler, KnowsATargetThroughAnyOfItsBases)
{
    Scheduler scheduler;
    int alive = 0;
    const auto target = make<Tracked>(alive);
    const Object* asObject = target;
    scheduler.schedule(target.get(), &Tracked::tick);
    // Scheduling the same method again adds no second call: two frames, two paused ones and one
    // more make 3 ticks.
    scheduler.schedule(target.get(), &Tracked::tick);
    runFrames(scheduler, 2);
    scheduler.pauseTarget(asObject);
    runFrames(scheduler, 2);
    scheduler.resumeTarget(asObject);
    runFrames(scheduler, 1);
    scheduler.unschedule(asObject, &Tracked::tick);
    runFrames(scheduler, 1);
    EXPECT_EQ(target->ticks, 3);
}

TEST(SchedulerThreads, TakesWorkFromOtherThreadsWhileFramesRun)
{
    constexpr int kWorkers = 4;
    constexpr int kJobs = 200;
    Scheduler scheduler;
    int done = 0;
    for (int worker = 0; worker < kWorkers; ++worker) {
        BackgroundWork::spawn([&, worker] {
            for (int job = 0; job < kJobs; ++job) {
                // A plain integer is enough, because both kinds of callback run on the thread that
                // calls update.
                scheduler.runOnMainThread([&] { ++done; });
                scheduler.scheduleOnce(this, std::to_string(worker * kJobs + job), [&](float) { ++done; });
            }
        });
    }
    runFrames(scheduler, 100);
    ASSERT_TRUE(BackgroundWork::waitUntilIdle());
    // Jobs may hand in work after the last of the hundred frames; one more frame runs whatever is
    // left.
    runFrames(scheduler, 1);
    EXPECT_EQ(done, 2 * kWorkers * kJobs);
}

TEST(BackgroundWorkThreads, CountsAJobUntilItsCapturesAreGone)
{
    int alive = 0;
    std::promise<void> go;
    BackgroundWork::spawn([capture = make<Tracked>(alive), signal = go.get_future().share()] { signal.wait(); });
    EXPECT_EQ(BackgroundWork::inFlight(), 1);
    EXPECT_FALSE(BackgroundWork::waitUntilIdle(std::chrono::milliseconds(0)));
    go.set_value();
    ASSERT_TRUE(BackgroundWork::waitUntilIdle());
    // Idle must mean that the job's captures are destroyed too, not just that its function has
    // returned.
    EXPECT_EQ(alive, 0);
}

TEST(Timer, FiresOnceHoweverLongTheStep)
{
    std::vector<float> waits;
    Timer timer([&](float waited) { waits.push_back(waited); }, 1);
    for (const float dt : {0.5f, 0.25f, 0.25f, 5.f, 0.5f})
        timer.update(dt);
    // The step of 5 gives one call that reports all 5 seconds, and nothing is carried over: the
    // last 0.5 does not fire.
    EXPECT_THAT(waits, ElementsAre(1, 5));
}

TEST(Clock, FrozenTimeMovesOnlyByHand)
{
    Clock::freeze();
    Clock::setWallSeconds(1'000'000);
    const auto start = Clock::milliseconds();
    Clock::advance(90.25);
    EXPECT_EQ(Clock::milliseconds() - start, 90'250);
    EXPECT_EQ(Clock::wallMilliseconds(), 1'000'090'250);
    Clock::unfreeze();
    // Once released, the clock may not fall back behind the time it was moved to by hand.
    EXPECT_GE(Clock::milliseconds() - start, 90'250);
}

} // namespace
