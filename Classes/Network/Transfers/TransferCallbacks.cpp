/*
 * Keeps a table of waiting callbacks, each under a ticket of its own, and either calls or cancels
 * them. A delivery first copies the matching tickets, then takes each waiter out of the table
 * under its owner's lock and calls it with that lock still held. A waiter thus leaves the table
 * once, by being called or by being cancelled, and a cancelling owner waits for a callback that is
 * already running.
 */
#include "Network/Transfers/TransferCallbacks.h"

#include "Engine/Base/BackgroundWork.h"
#include "Network/Extract.h"
#include "Network/NetworkCallbackThread.h"

#include <algorithm>

namespace velloquin {
namespace {

std::unique_lock<std::recursive_mutex> lockIfAny(const std::shared_ptr<std::recursive_mutex>& mutex)
{
    return mutex ? std::unique_lock(*mutex) : std::unique_lock<std::recursive_mutex>();
}

} // namespace

void TransferCallbacks::add(engine::HttpRequestPtr request, const NetworkCallbackThread* owner,
                            TransferCallback callback, Thread thread)
{
    // Set before the waiter enters the table: cancel() returns early while this is false and would
    // otherwise miss a callback that is already there.
    if (owner)
        owner->hasWaited_.store(true, std::memory_order_release);
    const std::scoped_lock lock(mutex_);
    waiters_.push_back({++lastTicket_, std::move(request), owner, owner ? owner->callbackLock_ : nullptr,
                        std::move(callback), thread});
}

void TransferCallbacks::deliver(const engine::HttpResponse& response)
{
    for (const Call& call : callsFor(response.request, Thread::Main))
        executeCallback(call, response);

    if (std::vector<Call> calls = callsFor(response.request, Thread::Worker); !calls.empty()) {
        // The response is copied, since the caller's may be gone before the thread gets to it. The
        // thread also uses this table, which therefore has to outlive it.
        engine::BackgroundWork::spawn([this, calls = std::move(calls), response] {
            for (const Call& call : calls)
                executeCallback(call, response);
        });
    }
}

std::vector<TransferCallbacks::Call> TransferCallbacks::callsFor(const engine::HttpRequestPtr& request,
                                                                 Thread thread) const
{
    const std::scoped_lock lock(mutex_);
    std::vector<Call> calls;
    for (const Waiter& waiter : waiters_) {
        if (waiter.request == request && waiter.thread == thread)
            calls.push_back({waiter.ticket, waiter.ownerLock});
    }
    return calls;
}

void TransferCallbacks::executeCallback(const Call& call, const engine::HttpResponse& response)
{
    const auto ownerLock = lockIfAny(call.ownerLock);
    std::unique_lock lock(mutex_);
    // If the ticket was cancelled after callsFor() listed it, nothing is found here and nothing is
    // called.
    const auto stillWaiting = extractIf(waiters_, [&](const Waiter& waiter) { return waiter.ticket == call.ticket; });
    // The table is unlocked before the call, so a callback may itself add or cancel; the owner's
    // lock is recursive and lets the same thread in again.
    lock.unlock();
    for (const Waiter& waiter : stillWaiting)
        waiter.callback(&response);
}

std::vector<engine::HttpRequestPtr> TransferCallbacks::cancel(const NetworkCallbackThread* owner,
                                                              const engine::HttpRequest* request)
{
    // An owner that never waited has no callback to cancel, and none running to wait for.
    if (owner && !owner->hasWaited_.load(std::memory_order_acquire))
        return {};
    const auto ownerLock = lockIfAny(owner ? owner->callbackLock_ : nullptr);
    // Declared before the table's lock so that it is destroyed after the unlocking: destroying a
    // callback can run code of whatever it holds. cancelAll() and abandon() keep the same order.
    std::vector<Waiter> cancelled;
    const std::scoped_lock lock(mutex_);
    cancelled = extractIf(waiters_, [&](const Waiter& waiter) {
        return waiter.owner == owner && (!request || waiter.request.get() == request);
    });

    std::vector<engine::HttpRequestPtr> unwanted;
    for (const Waiter& waiter : cancelled) {
        // When two owners wait for one download and one cancels, the request is still in the table
        // and isn't returned, so the other gets its answer.
        if (std::ranges::find(waiters_, waiter.request, &Waiter::request) == waiters_.end())
            unwanted.push_back(waiter.request);
    }
    return unwanted;
}

void TransferCallbacks::cancelAll()
{
    std::vector<Waiter> cancelled;
    const std::scoped_lock lock(mutex_);
    cancelled.swap(waiters_);
}

void TransferCallbacks::abandon(const engine::HttpRequest& request)
{
    std::vector<Waiter> abandoned;
    const std::scoped_lock lock(mutex_);
    abandoned = extractIf(waiters_, [&](const Waiter& waiter) { return waiter.request.get() == &request; });
}

} // namespace velloquin
