#pragma once

#include "Network/Owner.h"
#include "Utilities/Delegate.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace velloquin {

/// The main thread's queue of named work orders. Any thread posts; the end-of-frame hook runs what fits the frame.
/// An owner that goes away calls removeWorkers(this).
class WorkQueue {
public:
    using Work = FastDelegate0;

    struct WorkOrder {
        WorkOrder(int priority, Work work, std::string name, bool exclusive = false, bool reissue = false);

        /// The same order, without an owner and created now.
        WorkOrder generateNewOrder() const;

        Owner owner;
        /// Smaller numbers run first; only 0 and 1 run on slow frames.
        int priority;
        Work work;
        std::string name;
        /// Runs alone in its frame.
        bool exclusive;
        /// Milliseconds since the epoch.
        std::int64_t creationTime;
        /// When left over from before a restart, the order is posted again instead of being dropped.
        bool reissue;
    };

    /// The only order that runs while a restart is pending.
    static constexpr const char* kRestartOrder = "restart_game_order";

    static WorkQueue* getInstance();

    void addWorker(Owner owner, WorkOrder order);
    void removeWorkers(Owner owner);
    void removeAllWorkers();

    /// Adds `delta` to the priority of the owner's orders. They keep their places in the queue.
    void rePrioritizeWorkers(Owner owner, int delta);

    /// Removes the owner's first order of that name that a restart has outdated. True when there was one.
    bool checkAndCleanOrderPlacedAfterRestart(Owner owner, const std::string& name);

    /// Set while a page slides.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    std::size_t size() const;
    bool isEmpty() const { return size() == 0; }

    void update(float dt);

private:
    WorkQueue() = default;

    bool mayRunThisFrame(float dt) const;
    std::optional<WorkOrder> takeNextOrder(bool firstOfFrame);
    bool dispatch(const WorkOrder& order);

    mutable std::mutex mutex_;
    std::deque<WorkOrder> queue_;
    bool skipNextFrame_ = false;
    std::atomic<bool> paused_ = false;
};

/// Runs `work` on the main thread in a later frame:  postWork(this, "refresh_rows", [this] { refreshRows(); });
inline void postWork(Owner owner, std::string name, WorkQueue::Work work, int priority = 0)
{
    WorkQueue::getInstance()->addWorker(owner, {priority, std::move(work), std::move(name)});
}

/// The same for a member function:  postWork(this, "refresh_rows", &RowList::refreshRows);
template <class T, class Base, class Function>
void postWork(T* owner, std::string name, Function Base::*work, int priority = 0)
{
    postWork(Owner(owner), std::move(name), WorkQueue::Work(owner, work), priority);
}

} // namespace velloquin
