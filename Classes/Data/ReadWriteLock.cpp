#include "Data/ReadWriteLock.h"

#include "Engine/Base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace velloquin {

namespace {

constexpr int kReadWaitSeconds = 10;

/// The locks that this thread holds for reading, once for each guard.
thread_local std::vector<const ReadWriteLock*> readByThisThread;

bool lockForReading(pthread_rwlock_t& lock)
{
    if (pthread_rwlock_tryrdlock(&lock) == 0)
        return true;
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += kReadWaitSeconds;
    return pthread_rwlock_timedrdlock(&lock, &deadline) == 0;
}

} // namespace

ReadGuard::ReadGuard(ReadWriteLock& lock)
{
    if (!lockForReading(lock.lock_)) {
        engine::logError("Could not take the read lock", lock.name_);
        return;
    }
    held_ = &lock;
    ++lock.readers_;
    readByThisThread.push_back(held_);
}

ReadGuard::~ReadGuard()
{
    if (!held_)
        return;
    readByThisThread.erase(std::ranges::find(readByThisThread, held_));
    --held_->readers_;
    pthread_rwlock_unlock(&held_->lock_);
}

WriteGuard::WriteGuard(ReadWriteLock& lock) : held_(&lock)
{
    // Waiting for one's own guard would freeze the game without a trace; a crash report names the caller.
    if (std::ranges::count(readByThisThread, &lock) > 0 || pthread_rwlock_wrlock(&lock.lock_) != 0) {
        engine::logError("The write lock was asked for by a thread that holds the lock", lock.name_);
        std::abort();
    }
    ++lock.writers_;
}

WriteGuard::~WriteGuard()
{
    --held_->writers_;
    pthread_rwlock_unlock(&held_->lock_);
}

} // namespace velloquin
