#include "Engine/Http/HttpClient.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Scheduler.h"
#include "Engine/Http/HttpTransfer.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

/// The network thread, and the queues between it and the others.
class HttpClient::Worker {
public:
    enum class Start { Queued, Immediate };

    Worker()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread(&Worker::run, this);
    }

    void stop()
    {
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
    }

    void setTimeouts(HttpTransfer::Timeouts timeouts)
    {
        const std::scoped_lock lock(mutex_);
        timeouts_ = timeouts;
    }

    void add(HttpRequestPtr request, Start start)
    {
        const std::scoped_lock lock(mutex_);
        if (stopping_)
            return;
        auto& queue = start == Start::Queued ? queued_ : immediate_;
        queue.push_back(std::make_unique<HttpTransfer>(std::move(request), timeouts_));
        curl_multi_wakeup(multi_);
    }

    int waitingCount()
    {
        const std::scoped_lock lock(mutex_);
        return static_cast<int>(queued_.size());
    }

    void clearQueues()
    {
        const std::scoped_lock lock(mutex_);
        for (auto& [number, response] : std::exchange(finished_, {}))
            reportDropped(std::move(response.request));
        for (const TransferPtr& transfer : std::exchange(queued_, {}))
            reportDropped(transfer->finish(CURLE_ABORTED_BY_CALLBACK).request);
    }

private:
    using TransferPtr = std::unique_ptr<HttpTransfer>;

    static void reportDropped(HttpRequestPtr request)
    {
        scheduler().runOnMainThread([request = std::move(request)] {
            if (request->onDropped)
                request->onDropped(*request);
        });
    }

    void run()
    {
        constexpr int kLongestWaitMs = 60'000;
        while (!stopping_) {
            startWaitingTransfers();
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            // A finished transfer may have made way for a queued one, which no wake-up announces.
            if (!collectFinishedTransfers())
                curl_multi_poll(multi_, nullptr, 0, kLongestWaitMs, nullptr);
        }
    }

    void startWaitingTransfers()
    {
        const std::scoped_lock lock(mutex_);
        if (!runningFromQueue_ && !queued_.empty()) {
            runningFromQueue_ = queued_.front()->handle();
            immediate_.push_back(std::move(queued_.front()));
            queued_.pop_front();
        }
        for (TransferPtr& transfer : std::exchange(immediate_, {})) {
            CURL* handle = transfer->handle();
            curl_multi_add_handle(multi_, handle);
            running_.emplace(handle, std::move(transfer));
        }
    }

    bool collectFinishedTransfers()
    {
        bool any = false;
        int waiting = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &waiting)) {
            const CURLcode result = message->data.result;
            const TransferPtr transfer = std::move(running_.extract(message->easy_handle).mapped());
            curl_multi_remove_handle(multi_, transfer->handle());
            if (transfer->handle() == runningFromQueue_)
                runningFromQueue_ = nullptr;
            handOver(transfer->number(), transfer->finish(result));
            any = true;
        }
        return any;
    }

    void handOver(std::uint64_t number, HttpResponse response)
    {
        if (!response.request->onCompleted)
            return;
        // Each frame delivers what had finished when it began, the oldest first; one that finished during the frame
        // would take the turn of a later one by chance.
        BackgroundWork::waitOutTheFrame();
        const std::scoped_lock lock(mutex_);
        finished_.emplace(number, std::move(response));
        scheduler().runOnMainThread([this] { deliverOldest(); });
    }

    void deliverOldest()
    {
        std::unique_lock lock(mutex_);
        if (finished_.empty())
            return;
        const HttpResponse response = std::move(finished_.extract(finished_.begin()).mapped());
        lock.unlock();
        response.request->onCompleted(response);
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;

    std::mutex mutex_;
    HttpTransfer::Timeouts timeouts_;
    std::deque<TransferPtr> queued_;
    std::deque<TransferPtr> immediate_;
    /// What has finished by the same frame is delivered in the order of sending.
    std::map<std::uint64_t, HttpResponse> finished_;

    // The network thread's own.
    std::map<CURL*, TransferPtr> running_;
    CURL* runningFromQueue_ = nullptr;
};

HttpClient& HttpClient::instance()
{
    // Never destroyed, as other threads may still send during exit; but its own thread must end before libcurl does.
    static HttpClient* const client = [] {
        auto* created = new HttpClient;
        std::atexit([] { instance().worker_->stop(); });
        return created;
    }();
    return *client;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeouts(int connectSeconds, int readSeconds)
{
    worker_->setTimeouts({connectSeconds, readSeconds});
}

void HttpClient::send(HttpRequestPtr request)
{
    worker_->add(std::move(request), Worker::Start::Queued);
}

void HttpClient::sendImmediate(HttpRequestPtr request)
{
    worker_->add(std::move(request), Worker::Start::Immediate);
}

int HttpClient::waitingCount() const
{
    return worker_->waitingCount();
}

void HttpClient::clearQueues()
{
    worker_->clearQueues();
}

} // namespace engine
