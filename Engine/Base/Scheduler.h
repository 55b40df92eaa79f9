// Runs callbacks on the main thread: every frame, at intervals or once.
#pragma once

#include "Engine/Base/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

/// Who a scheduled callback belongs to: any pointer. It is neither followed nor kept alive. All pointers to one
/// `Object` name the same target, whichever base class they are typed as.
struct ScheduleTarget {
    template <class T>
    ScheduleTarget(const T* target)
    {
        if constexpr (std::is_convertible_v<const T*, const Object*>)
            address = static_cast<const Object*>(target);
        else
            address = target;
    }

    const void* address;
};

/// Tells the callbacks of one target apart: a text, or the member function that is called.
struct ScheduleKey {
    ScheduleKey(std::string name) : value(std::move(name)) {}
    ScheduleKey(const char* name) : value(name) {}
    template <class T>
    ScheduleKey(void (T::*method)(float)) : value(reinterpret_cast<const char*>(&method), sizeof method)
    {}

    std::string value;
};

/// Every operation but `update` may be called from any thread, and from inside a callback. Callbacks receive the
/// seconds since their previous call and run in the order they were scheduled; one scheduled during a frame's
/// callbacks first runs in the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    /// Repeats every `interval` seconds (0: every frame); a `delay` above 0 replaces the first interval. Scheduling a
    /// key again replaces its callback and interval but keeps the time it has already waited.
    void schedule(ScheduleTarget target, ScheduleKey key, Callback callback, float interval = 0, float delay = 0);
    /// Scheduling a key again starts its wait anew.
    void scheduleOnce(ScheduleTarget target, ScheduleKey key, Callback callback, float delay = 0);

    template <class T, class Class>
    void schedule(T* target, void (Class::*method)(float), float interval = 0, float delay = 0)
    {
        schedule(target, method, bind(target, method), interval, delay);
    }

    template <class T, class Class>
    void scheduleOnce(T* target, void (Class::*method)(float), float delay = 0)
    {
        scheduleOnce(target, method, bind(target, method), delay);
    }

    void unschedule(ScheduleTarget target, const ScheduleKey& key);
    void unscheduleAllForTarget(ScheduleTarget target);
    /// Also drops the functions waiting for the main thread.
    void unscheduleAll();
    bool isScheduled(ScheduleTarget target, const ScheduleKey& key) const;

    /// Stops time for the callbacks that the target has now.
    void pauseTarget(ScheduleTarget target);
    void resumeTarget(ScheduleTarget target);
    /// Stops time for one callback until its target is resumed.
    void pause(ScheduleTarget target, const ScheduleKey& key);

    /// Queues the function for the end of the next scheduler update to begin.
    void runOnMainThread(std::function<void()> function);
    bool hasPendingMainThreadWork() const;

    /// Takes the main-thread work that the frame's update will run, before anything else of the frame has run: what
    /// work started in the frame's first hook finishes in the background lands in a later frame however fast it is.
    /// Main thread only.
    void beginFrame();
    /// One frame's worth of callbacks; without `beginFrame`, it takes the main-thread work itself. Main thread only.
    void update(float dt);

private:
    template <class T, class Class>
    static Callback bind(T* target, void (Class::*method)(float))
    {
        return [object = static_cast<Class*>(target), method](float dt) { (object->*method)(dt); };
    }

    struct State;
    std::unique_ptr<State> state_;
};

Scheduler& scheduler();

} // namespace engine
