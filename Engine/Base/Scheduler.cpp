/*
 * Keeps timed callbacks and queued functions and runs both from `update`. An ordered list owns the
 * entries and an index finds them by target; an entry is indexed exactly while it has a callback.
 * Unscheduling empties an entry and leaves its removal from the list to the next update. Each
 * update advances a copy of the list, then runs the functions queued for the main thread. The
 * mutex is released before a callback runs, so callbacks may schedule and unschedule.
 */
#include "Engine/Base/Scheduler.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Base/TimeTolerance.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

/// Shared, so that a callback survives being unscheduled while it runs. Its captures may call the scheduler when they
/// are destroyed, so the last reference is always dropped outside the lock.
using SharedCallback = std::shared_ptr<Scheduler::Callback>;

struct Entry {
    const void* target = nullptr;
    std::string key;
    /// Null once unscheduled.
    SharedCallback callback;
    float interval = 0;
    float wait = 0;
    float elapsed = 0;
    bool once = false;
    bool paused = false;
};

} // namespace

struct Scheduler::State {
    Entry* find(const void* target, const std::string& key) const
    {
        const auto found = byTarget.find(target);
        if (found == byTarget.end())
            return nullptr;
        const auto entry = std::ranges::find(found->second, key, &Entry::key);
        return entry == found->second.end() ? nullptr : *entry;
    }

    void add(Entry entry)
    {
        entries.push_back(std::make_shared<Entry>(std::move(entry)));
        // The index holds plain pointers, so an entry must leave it before the list drops it.
        byTarget[entries.back()->target].push_back(entries.back().get());
    }

    // Unindexes the entry and hands its callback to the caller, who must let go of it after
    // unlocking. Needs the mutex held and an entry that is null or still indexed.
    [[nodiscard]] SharedCallback retire(Entry* entry)
    {
        if (!entry)
            return nullptr;
        const auto siblings = byTarget.find(entry->target);
        std::erase(siblings->second, entry);
        if (siblings->second.empty())
            byTarget.erase(siblings);
        return std::move(entry->callback);
    }

    void setPaused(const void* target, bool paused)
    {
        const std::lock_guard lock(mutex);
        if (const auto found = byTarget.find(target); found != byTarget.end()) {
            for (Entry* entry : found->second)
                entry->paused = paused;
        }
    }

    std::vector<std::shared_ptr<Entry>> liveEntries()
    {
        const std::lock_guard lock(mutex);
        std::erase_if(entries, [](const auto& entry) { return !entry->callback; });
        // A copy, so that callbacks can add entries while the update loops; shared ownership keeps
        // the copied ones valid.
        return entries;
    }

    void advance(Entry& entry, float dt)
    {
        std::unique_lock lock(mutex);
        // An earlier callback of this same update may have unscheduled or paused the entry.
        if (!entry.callback || entry.paused)
            return;
        entry.elapsed += dt;
        // Frame times add up inexactly, so a shortfall within `kTimeTolerance` counts as due.
        if (entry.elapsed + kTimeTolerance < entry.wait)
            return;
        // The bookkeeping precedes the call, so that it cannot overwrite what the callback
        // reschedules. Overshoot is dropped: with interval 1 and steps of 0.75, the call comes at
        // 1.5, receives 1.5, and counting restarts at 0.
        entry.wait = entry.interval;
        const float waited = std::exchange(entry.elapsed, 0.f);
        // A one-shot is retired before it runs, so it can schedule its own key again from inside.
        const SharedCallback callback = entry.once ? retire(&entry) : entry.callback;
        lock.unlock();
        (*callback)(waited);
    }

    std::vector<std::function<void()>> takeMainThreadWork()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(mainThreadWork, {});
    }

    mutable std::mutex mutex;
    /// In order of scheduling. Retired entries stay until the next update.
    std::vector<std::shared_ptr<Entry>> entries;
    std::unordered_map<const void*, std::vector<Entry*>> byTarget;
    std::vector<std::function<void()>> mainThreadWork;
    /// What `beginFrame` took for the coming update.
    std::optional<std::vector<std::function<void()>>> frameWork;
};

Scheduler::Scheduler() : state_(std::make_unique<State>()) {}

Scheduler::~Scheduler()
{
    unscheduleAll();
}

void Scheduler::schedule(ScheduleTarget target, ScheduleKey key, Callback callback, float interval, float delay)
{
    if (!callback)
        return;
    auto shared = std::make_shared<Callback>(std::move(callback));
    const std::lock_guard lock(state_->mutex);
    // With interval 2 and delay 0.5, the first call comes after 0.5 s and later ones every 2 s.
    const float wait = delay > 0 ? delay : interval;
    if (Entry* entry = state_->find(target.address, key.value)) {
        // The swap leaves the old callback in `shared`, declared before the lock and so destroyed
        // after unlocking. Time waited, pause and place in the order stay: 1.5 s into an interval
        // of 2, a new interval of 3 without delay leaves 1.5 s to go.
        entry->callback.swap(shared);
        entry->interval = interval;
        entry->wait = wait;
        entry->once = false;
        return;
    }
    state_->add({.target = target.address,
                 .key = std::move(key.value),
                 .callback = std::move(shared),
                 .interval = interval,
                 .wait = wait});
}

void Scheduler::scheduleOnce(ScheduleTarget target, ScheduleKey key, Callback callback, float delay)
{
    if (!callback)
        return;
    // Declared before the lock, so that the old callback dies after unlocking. The new entry
    // starts unpaused, at the end of the order.
    SharedCallback replaced;
    const std::lock_guard lock(state_->mutex);
    replaced = state_->retire(state_->find(target.address, key.value));
    state_->add({.target = target.address,
                 .key = std::move(key.value),
                 .callback = std::make_shared<Callback>(std::move(callback)),
                 .wait = delay,
                 .once = true});
}

void Scheduler::unschedule(ScheduleTarget target, const ScheduleKey& key)
{
    SharedCallback dropped;
    const std::lock_guard lock(state_->mutex);
    dropped = state_->retire(state_->find(target.address, key.value));
}

void Scheduler::unscheduleAllForTarget(ScheduleTarget target)
{
    std::vector<SharedCallback> dropped;
    const std::lock_guard lock(state_->mutex);
    if (const auto removed = state_->byTarget.extract(target.address)) {
        for (Entry* entry : removed.mapped())
            dropped.push_back(std::move(entry->callback));
    }
}

void Scheduler::unscheduleAll()
{
    const auto droppedWork = state_->takeMainThreadWork();
    const auto droppedFrameWork = std::exchange(state_->frameWork, std::nullopt);
    std::vector<SharedCallback> dropped;
    const std::lock_guard lock(state_->mutex);
    for (const auto& entry : state_->entries)
        dropped.push_back(std::move(entry->callback));
    state_->byTarget.clear();
}

bool Scheduler::isScheduled(ScheduleTarget target, const ScheduleKey& key) const
{
    const std::lock_guard lock(state_->mutex);
    return state_->find(target.address, key.value) != nullptr;
}

void Scheduler::pauseTarget(ScheduleTarget target)
{
    state_->setPaused(target.address, true);
}

void Scheduler::resumeTarget(ScheduleTarget target)
{
    // Also resumes callbacks that were paused singly by key.
    state_->setPaused(target.address, false);
}

void Scheduler::pause(ScheduleTarget target, const ScheduleKey& key)
{
    const std::lock_guard lock(state_->mutex);
    if (Entry* entry = state_->find(target.address, key.value))
        entry->paused = true;
}

void Scheduler::runOnMainThread(std::function<void()> function)
{
    if (!function)
        return;
    const std::lock_guard lock(state_->mutex);
    state_->mainThreadWork.push_back(std::move(function));
}

bool Scheduler::hasPendingMainThreadWork() const
{
    const std::lock_guard lock(state_->mutex);
    return !state_->mainThreadWork.empty() || (state_->frameWork && !state_->frameWork->empty());
}

void Scheduler::beginFrame()
{
    // Stored even when empty: an empty batch still keeps `update` from taking functions queued
    // since. It replaces any batch not yet run, so an update must come between two calls.
    state_->frameWork = state_->takeMainThreadWork();
}

void Scheduler::update(float dt)
{
    // Taken first, so that what this frame's callbacks start in the background lands in a later frame however fast it
    // is.
    const auto mainThreadWork =
        state_->frameWork ? *std::exchange(state_->frameWork, std::nullopt) : state_->takeMainThreadWork();
    for (const auto& entry : state_->liveEntries())
        state_->advance(*entry, dt);
    // These run from a local batch without the lock, so they may queue more, which waits for a
    // later update.
    for (const auto& function : mainThreadWork)
        function();
}

Scheduler& scheduler()
{
    return immortal<Scheduler>();
}

} // namespace engine
