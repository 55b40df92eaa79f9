#include "Network/WorkQueue.h"

#include "Engine/Base/Clock.h"
#include "Network/ActionDataManager.h"
#include "Network/Extract.h"
#include "Network/NetworkScreenHost.h"

#include <algorithm>
#include <optional>

namespace velloquin {
namespace {

constexpr float kSlowFrameSeconds = 0.05F;
constexpr int kLastUrgentPriority = 1;
constexpr float kLargestBudgetMs = 20;

/// The slower the frame, the less time for orders: 20 ms at 60 frames a second, 12 ms at 30.
int budgetMilliseconds(float dt)
{
    constexpr float kBudgetTimesFrameMs = 400;
    return static_cast<int>(dt > 0 ? std::min(kBudgetTimesFrameMs / (dt * 1000), kLargestBudgetMs) : kLargestBudgetMs);
}

bool isFromBeforeRestart(const WorkQueue::WorkOrder& order)
{
    return order.creationTime < ActionDataManager::singleton()->getStartTime();
}

} // namespace

WorkQueue::WorkOrder::WorkOrder(int priority, Work work, std::string name, bool exclusive, bool reissue)
    : priority(priority), work(std::move(work)), name(std::move(name)), exclusive(exclusive),
      creationTime(engine::Clock::wallMilliseconds()), reissue(reissue)
{}

WorkQueue::WorkOrder WorkQueue::WorkOrder::generateNewOrder() const
{
    return {priority, work, name, exclusive, reissue};
}

WorkQueue* WorkQueue::getInstance()
{
    static auto* const instance = new WorkQueue;
    return instance;
}

void WorkQueue::addWorker(Owner owner, WorkOrder order)
{
    order.owner = owner;
    const std::scoped_lock lock(mutex_);
    // Not a binary search: rePrioritizeWorkers leaves the queue unsorted.
    const auto place = std::find_if(queue_.begin(), queue_.end(),
                                    [&](const WorkOrder& queued) { return queued.priority > order.priority; });
    queue_.insert(place, std::move(order));
}

void WorkQueue::removeWorkers(Owner owner)
{
    // Every layout that goes asks, and most have no orders: the removed ones get a deque of their own only when there
    // are some, since even an empty one takes two blocks from the allocator.
    std::optional<std::deque<WorkOrder>> removed;
    const auto owned = [&](const WorkOrder& order) { return order.owner == owner; };
    const std::scoped_lock lock(mutex_);
    if (std::ranges::any_of(queue_, owned))
        removed = extractIf(queue_, owned);
}

void WorkQueue::removeAllWorkers()
{
    std::deque<WorkOrder> removed;
    const std::scoped_lock lock(mutex_);
    removed.swap(queue_);
}

void WorkQueue::rePrioritizeWorkers(Owner owner, int delta)
{
    const std::scoped_lock lock(mutex_);
    for (WorkOrder& order : queue_) {
        if (order.owner == owner)
            order.priority += delta;
    }
}

bool WorkQueue::checkAndCleanOrderPlacedAfterRestart(Owner owner, const std::string& name)
{
    const std::int64_t startTime = ActionDataManager::singleton()->getStartTime();
    Work removed;
    const std::scoped_lock lock(mutex_);
    const auto outdated = std::find_if(queue_.begin(), queue_.end(), [&](const WorkOrder& order) {
        return order.owner == owner && order.name == name && order.creationTime < startTime;
    });
    if (outdated == queue_.end())
        return false;
    removed = std::move(outdated->work);
    queue_.erase(outdated);
    return true;
}

std::size_t WorkQueue::size() const
{
    const std::scoped_lock lock(mutex_);
    return queue_.size();
}

void WorkQueue::update(float dt)
{
    // A frame that ran orders is followed by one that runs none.
    if (std::exchange(skipNextFrame_, false) || !mayRunThisFrame(dt))
        return;

    const std::int64_t deadline = engine::Clock::milliseconds() + budgetMilliseconds(dt);
    bool anyRan = false;
    // Counting keeps an order that posts itself again from using up the frame.
    for (std::size_t left = size(); left > 0; --left) {
        const std::optional<WorkOrder> order = takeNextOrder(!anyRan);
        if (!order)
            break;
        skipNextFrame_ = true;
        if (!dispatch(*order))
            continue;
        anyRan = true;
        if (order->exclusive || engine::Clock::milliseconds() >= deadline)
            break;
    }
}

bool WorkQueue::mayRunThisFrame(float dt) const
{
    {
        const std::scoped_lock lock(mutex_);
        if (queue_.empty() || (dt > kSlowFrameSeconds && queue_.front().priority > kLastUrgentPriority))
            return false;
    }
    return !paused_ && !NetworkScreenHost::current().isScreenBusy();
}

std::optional<WorkQueue::WorkOrder> WorkQueue::takeNextOrder(bool firstOfFrame)
{
    const std::scoped_lock lock(mutex_);
    if (queue_.empty() || (queue_.front().exclusive && !firstOfFrame))
        return std::nullopt;
    WorkOrder order = std::move(queue_.front());
    queue_.pop_front();
    return order;
}

/// Runs the order, posts it again or drops it. True when it ran.
bool WorkQueue::dispatch(const WorkOrder& order)
{
    if (ActionDataManager::singleton()->isDisabled()) {
        if (order.name != kRestartOrder)
            return false;
    } else if (isFromBeforeRestart(order)) {
        if (order.reissue && order.owner)
            addWorker(order.owner, order.generateNewOrder());
        return false;
    }
    order.work();
    return true;
}

} // namespace velloquin
