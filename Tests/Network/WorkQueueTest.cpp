/*
 * Drives the one shared WorkQueue frame by frame and checks which orders run, in what sequence and
 * in which frame. The fixture freezes the clock, empties the queue before each test and stands in
 * as the screen host that reports a busy screen. Orders append their names to one string, which
 * frames() returns with a bar after each frame, so "bac|" reads as a timetable. The last test
 * posts from several threads while the test thread runs the orders.
 */
#include "Network/WorkQueue.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Ref.h"
#include "Network/ActionDataManager.h"
#include "Network/NetworkScreenHost.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

class WorkQueueTest : public testing::Test, public NetworkScreenHost {
protected:
    WorkQueueTest()
    {
        // With the clock frozen, an order lasts exactly as long as it advances the clock itself,
        // so budget results do not depend on the machine.
        engine::Clock::freeze();
        install(this);
        // The queue and the network switch outlive each test: an earlier one may have left orders, a disabled network,
        // a pause, or a frame that ran orders and so makes the next frame rest. A frame with no orders clears that
        // rest.
        queue.removeAllWorkers();
        queue.update(0);
        queue.setPaused(false);
        ActionDataManager::singleton()->setDisabled(false);
    }

    ~WorkQueueTest() override { install(nullptr); }

    bool isScreenBusy() const override { return screenBusy; }

    /// An order that adds its name to the frame's record, and takes so many milliseconds.
    WorkQueue::WorkOrder order(const std::string& name, int priority = 0, int milliseconds = 0)
    {
        return {priority,
                [=, this] {
                    ran += name;
                    engine::Clock::advance(milliseconds / 1000.0);
                },
                name};
    }

    /// What ran in so many frames, with a "|" after each.
    std::string frames(int count, float dt = 1.0F / 60)
    {
        for (int frame = 0; frame < count; ++frame) {
            queue.update(dt);
            ran += '|';
        }
        // Emptying the record here lets each call report its own frames alone.
        return std::exchange(ran, "");
    }

    static void restart()
    {
        // The frozen clock would otherwise give earlier orders and the new start the same time,
        // and none would count as older.
        engine::Clock::advance(1);
        ActionDataManager::singleton()->setStartTime();
    }

    // Initialised before the constructor's body, which already clears the queue through it.
    WorkQueue& queue = *WorkQueue::getInstance();
    std::string ran;
    bool screenBusy = false;
};

TEST_F(WorkQueueTest, RunsByPriorityThenInPostingOrderAndRestsEveryOtherFrame)
{
    queue.addWorker(this, order("a", 5));
    queue.addWorker(this, order("b", 0));
    queue.addWorker(this, order("c", 5));
    // The lowest number runs first: b has 0, while a and c share 5 and keep their posting order.
    EXPECT_EQ(frames(1), "bac|");

    queue.addWorker(this, order("d"));
    EXPECT_EQ(frames(2), "|d|");
}

TEST_F(WorkQueueTest, TheBudgetShrinksWithTheFrameRateButOneOrderAlwaysRuns)
{
    // Orders take 8 ms here. Three runs mean that the queue still started one with 16 ms spent; at
    // 1/30 s it stops at 16 ms, and at 5 s after the first order.
    const std::pair<float, std::string> cases[] = {{0, "xxx|"}, {1.0F / 60, "xxx|"}, {1.0F / 30, "xx|"}, {5, "x|"}};
    for (const auto& [dt, expected] : cases) {
        for (int count = 0; count < 5; ++count)
            queue.addWorker(this, order("x", 1, 8));
        EXPECT_EQ(frames(1, dt), expected) << dt;
        queue.removeAllWorkers();
        // Spends the rest that follows a working frame, so the next case starts in a frame that
        // may run orders.
        frames(1);
    }
}

TEST_F(WorkQueueTest, WaitsForSlowFramesBusyScreensAndSlidingPages)
{
    queue.addWorker(this, order("a", 2));
    EXPECT_EQ(frames(2, 0.1F), "||");
    screenBusy = true;
    EXPECT_EQ(frames(2), "||");
    screenBusy = false;
    queue.setPaused(true);
    EXPECT_EQ(frames(2), "||");
    queue.setPaused(false);
    // A negative priority gets past the slow frame that held the same order back at priority 2.
    queue.rePrioritizeWorkers(this, -1);
    EXPECT_EQ(frames(1, 0.1F), "a|");
}

TEST_F(WorkQueueTest, AnExclusiveOrderRunsAlone)
{
    WorkQueue::WorkOrder exclusive = order("X");
    exclusive.exclusive = true;
    queue.addWorker(this, order("a"));
    queue.addWorker(this, exclusive);
    queue.addWorker(this, order("b"));
    // The exclusive order ends the first frame early and keeps b out of its own; the empty frames
    // are the usual rests.
    EXPECT_EQ(frames(5), "a||X||b|");
}

TEST_F(WorkQueueTest, AnOrderThatPostsItselfAgainWaitsForALaterFrame)
{
    // Named and captured by reference so that the function can post itself. Its second run leaves
    // one more order behind, which the fixture's constructor removes before its first frame.
    std::function<void()> again = [&] {
        ran += 'a';
        postWork(this, "again", again);
    };
    postWork(this, "again", again);
    EXPECT_EQ(frames(3), "a||a|");
}

TEST_F(WorkQueueTest, ARestartDropsOlderOrdersUnlessTheyAskToBeReissued)
{
    WorkQueue::WorkOrder reissued = order("r");
    reissued.reissue = true;
    queue.addWorker(this, order("a"));
    queue.addWorker(this, order("b"));
    queue.addWorker(this, reissued);
    EXPECT_FALSE(queue.checkAndCleanOrderPlacedAfterRestart(this, "b"));

    restart();
    EXPECT_TRUE(queue.checkAndCleanOrderPlacedAfterRestart(this, "b"));
    // The first positive answer has already removed the order, so asking again finds nothing.
    EXPECT_FALSE(queue.checkAndCleanOrderPlacedAfterRestart(this, "b"));
    EXPECT_EQ(frames(3), "||r|");
}

TEST_F(WorkQueueTest, OnlyTheRestartRunsOnceOneIsOrdered)
{
    queue.addWorker(this, order("a"));
    queue.addWorker(this, order(WorkQueue::kRestartOrder));
    ActionDataManager::singleton()->setDisabled(true);
    EXPECT_EQ(frames(1), "restart_game_order|");
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(WorkQueueTest, AnOwnerIsTheSameThroughEveryBaseAndMayDieWithItsOrder)
{
    struct Mixin {
        virtual ~Mixin() = default;
    };
    struct Widget : engine::Object {
        ~Widget() override { WorkQueue::getInstance()->removeWorkers(this); }
    };
    // Mixin comes first, so the Widget part lies at another address than the Screen. The order is
    // posted with a Screen pointer and removed with a Widget pointer, and both must count as one
    // owner.
    struct Screen : Mixin, Widget {};

    auto screen = engine::make<Screen>();
    queue.addWorker(screen.get(), order("a"));
    queue.addWorker(this, order("b"));
    postWork(&ran, "holds_the_last_reference", [screen] {});
    screen = nullptr;

    // Dropping this order frees the screen, whose destructor calls removeWorkers again while the
    // outer call is still at work.
    queue.removeWorkers(&ran);
    EXPECT_EQ(frames(1), "b|");
}

using WorkQueueThreads = WorkQueueTest;

TEST_F(WorkQueueThreads, NoOrderIsLostWhileOtherThreadsPost)
{
    constexpr int kThreads = 4;
    constexpr int kOrdersEach = 200;
    // A plain int is enough because the orders run on the thread that calls update(), not on those
    // that post.
    int done = 0;
    for (int thread = 0; thread < kThreads; ++thread) {
        engine::BackgroundWork::spawn([&] {
            for (int index = 0; index < kOrdersEach; ++index)
                postWork(
                    this, "count", [&] { ++done; }, index % 3);
        });
    }
    // The threads are checked before the queue: once none is in flight, an empty queue stays
    // empty. The other way round, a last order could slip in between the two checks.
    while (engine::BackgroundWork::inFlight() > 0 || !queue.isEmpty())
        queue.update(0);
    EXPECT_EQ(done, kThreads * kOrdersEach);
}

} // namespace
} // namespace velloquin
