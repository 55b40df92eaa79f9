#pragma once

#include <pthread.h>

#include <atomic>

namespace velloquin {

/// The reader/writer lock of the model cache and of each catalogue, used through ReadGuard and WriteGuard.
///
/// Readers never queue behind a waiting writer, so a thread may nest read guards. It must not mix the two kinds.
class ReadWriteLock {
public:
    /// The name appears in the log when a reader gives up.
    explicit constexpr ReadWriteLock(const char* name) : name_(name) {}

    /// The numbers of guards that hold the lock now.
    const std::atomic<int>& readers() const { return readers_; }
    const std::atomic<int>& writers() const { return writers_; }

private:
    friend class ReadGuard;
    friend class WriteGuard;

    const char* name_;
    pthread_rwlock_t lock_ = PTHREAD_RWLOCK_INITIALIZER;
    std::atomic<int> readers_ = 0;
    std::atomic<int> writers_ = 0;
};

/// Holds a lock for reading. It waits ten seconds at most; without the lock, the data must be treated as absent.
class ReadGuard {
public:
    explicit ReadGuard(ReadWriteLock& lock);
    ~ReadGuard();
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

    bool isLocked() const { return held_ != nullptr; }

private:
    ReadWriteLock* held_ = nullptr;
};

/// Holds a lock for writing, waiting as long as that takes.
class WriteGuard {
public:
    explicit WriteGuard(ReadWriteLock& lock);
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

    bool isLocked() const { return held_ != nullptr; }

private:
    ReadWriteLock* held_ = nullptr;
};

} // namespace velloquin
