#pragma once

#include <cstddef>
#include <string>

namespace velloquin {

/// Notes in the preferences where a sweep of old files has got to, for as long as it lives, so that the next run
/// can report a sweep that the process did not survive.
class SweepTrail {
public:
    explicit SweepTrail(std::size_t entryCount);
    ~SweepTrail();
    SweepTrail(const SweepTrail&) = delete;
    SweepTrail& operator=(const SweepTrail&) = delete;

    void examine(const std::string& key, std::size_t index);

    /// Notes the cache operation that was entered last.
    static void enter(const std::string& operation);

    /// Reports an unfinished sweep, once.
    static void sendDebugPixlog();

private:
    static void clear();

    std::string previousKey_;
};

} // namespace velloquin
