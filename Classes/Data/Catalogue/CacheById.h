#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace velloquin {

/// Results that a catalogue works out once for each id. Its readers share the read lock, so it has a lock of its own.
template <class Value>
class CacheById {
public:
    /// The reference lasts until clear().
    template <class Build>
    const Value& get(std::int32_t id, Build build) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = values_.find(id);
        return found != values_.end() ? found->second : values_.emplace(id, build()).first->second;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        values_.clear();
    }

private:
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::int32_t, Value> values_;
};

} // namespace velloquin
