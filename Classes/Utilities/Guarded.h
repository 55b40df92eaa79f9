#pragma once

#include <mutex>
#include <utility>

namespace velloquin {

/// A value that several threads replace and copy.
template <class T>
class Guarded {
public:
    T get() const
    {
        const std::scoped_lock lock(mutex_);
        return value_;
    }

    void set(T value) { exchange(std::move(value)); }

    /// Changes the value in place, under the lock.
    template <class Change>
    void update(Change&& change)
    {
        const std::scoped_lock lock(mutex_);
        change(value_);
    }

    /// The value, leaving an empty one behind.
    T take() { return exchange(T{}); }

private:
    T exchange(T value)
    {
        const std::scoped_lock lock(mutex_);
        return std::exchange(value_, std::move(value));
    }

    mutable std::mutex mutex_;
    T value_{};
};

} // namespace velloquin
