#pragma once

#include <functional>
#include <string>

namespace velloquin {

/// Marks a file, or a whole folder when the path ends with "/", as one that the game is writing or is about to use,
/// for as long as the mark lives, so that the orphan sweep leaves it alone: the cache records a download only once it
/// is in place, and an archive never, while it waits to be unpacked. Marks are for this run only; what a killed run
/// left half written is cleared at the next launch. Thread-safe.
class WriteInProgress {
public:
    explicit WriteInProgress(const std::string& path);
    ~WriteInProgress();
    WriteInProgress(const WriteInProgress&) = delete;
    WriteInProgress& operator=(const WriteInProgress&) = delete;

    /// Runs `remove` unless the file or its folder is marked, and lets no mark begin meanwhile. What `remove` returns,
    /// false when it was not run.
    static bool removeUnlessMarked(const std::string& path, const std::function<bool()>& remove);

private:
    std::string path_;
};

} // namespace velloquin
