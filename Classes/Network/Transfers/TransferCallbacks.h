#pragma once

#include "Engine/Http/HttpResponse.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace velloquin {

class NetworkCallbackThread;

/// Hears that a transfer has ended. The response lives for the call only; it is null for a file that was already on
/// disk when asked for in NetworkManager::kMainThreadMode.
using TransferCallback = FastDelegate1<const engine::HttpResponse*>;

/// Who waits for which transfer. A callback stays cancellable until its owner's lock is held for calling it.
/// Thread-safe; an owner's lock is always taken before this table's.
class TransferCallbacks {
public:
    enum class Thread { Main, Worker };

    void add(engine::HttpRequestPtr request, const NetworkCallbackThread* owner, TransferCallback callback,
             Thread thread);

    /// Calls the main-thread callbacks of the response's request now, and the others on a new thread.
    void deliver(const engine::HttpResponse& response);

    /// Cancels the owner's callbacks for `request`, or all of them when it is null, after waiting for a running one.
    /// Returns the requests that nobody waits for any more.
    std::vector<engine::HttpRequestPtr> cancel(const NetworkCallbackThread* owner, const engine::HttpRequest* request);
    void cancelAll();

    /// Forgets the callbacks of a request that will never be answered.
    void abandon(const engine::HttpRequest& request);

private:
    using Ticket = std::uint64_t;

    struct Waiter {
        Ticket ticket;
        engine::HttpRequestPtr request;
        const NetworkCallbackThread* owner;
        std::shared_ptr<std::recursive_mutex> ownerLock;
        TransferCallback callback;
        Thread thread;
    };

    struct Call {
        Ticket ticket;
        std::shared_ptr<std::recursive_mutex> ownerLock;
    };

    std::vector<Call> callsFor(const engine::HttpRequestPtr& request, Thread thread) const;
    void executeCallback(const Call& call, const engine::HttpResponse& response);

    mutable std::mutex mutex_;
    std::vector<Waiter> waiters_;
    Ticket lastTicket_ = 0;
};

} // namespace velloquin
