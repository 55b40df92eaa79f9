#pragma once

#include "Engine/Http/HttpRequest.h"
#include "Engine/Http/HttpResponse.h"

#include <memory>

namespace engine {

/// Runs HTTP and HTTPS requests on one network thread and reports their ends on the main thread.
/// Callable from any thread. A request counts as BackgroundWork until its end has been handed to the scheduler.
class HttpClient {
public:
    static HttpClient& instance();

    /// For the requests sent from now on. The read time-out is how long a connected peer may stay silent.
    void setTimeouts(int connectSeconds, int readSeconds);

    /// Queues the request. Queued requests run one at a time, so the peer sees them in order.
    void send(HttpRequestPtr request);

    /// Starts the request now, beside whatever else is running.
    void sendImmediate(HttpRequestPtr request);

    /// Drops the queued requests that have not started and the responses that have not been delivered;
    /// their senders hear of it through onDropped. Running transfers go on.
    void clearQueues();
    /// How many queued requests wait for the one before them to end.
    int waitingCount() const;

private:
    class Worker;

    HttpClient();
    ~HttpClient();

    std::unique_ptr<Worker> worker_;
};

} // namespace engine
