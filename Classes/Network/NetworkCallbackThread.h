#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace velloquin {

/// Mixin for the owners of asset transfers: their callbacks run on worker threads, holding this object's lock.
///
/// An owner calls NetworkManager::cancelCallBacks(this) first thing in its destructor, which waits for a running
/// callback and cancels the others. By the time this base is destroyed the owner's members are already gone.
class NetworkCallbackThread {
public:
    NetworkCallbackThread() = default;
    NetworkCallbackThread(const NetworkCallbackThread&) = delete;
    NetworkCallbackThread& operator=(const NetworkCallbackThread&) = delete;
    virtual ~NetworkCallbackThread();

    /// Hold it to keep the callbacks out.
    std::recursive_mutex& callbackLock() const { return *callbackLock_; }

private:
    friend class TransferCallbacks;

    // Shared with the deliveries on their way, which may outlive the owner.
    std::shared_ptr<std::recursive_mutex> callbackLock_ = std::make_shared<std::recursive_mutex>();
    // Set once a callback of this owner has been registered. Every widget is an owner and most never ask for a
    // transfer: cancelling theirs then needs neither lock nor a walk over everyone's callbacks.
    mutable std::atomic<bool> hasWaited_ = false;
};

} // namespace velloquin
