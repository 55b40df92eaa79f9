#include "Network/Socket/TcpClientManager.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/Log.h"
#include "Network/Socket/SocketProtocol.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sched.h>

namespace velloquin {
namespace {

constexpr float kKeepAliveSeconds = 3;
constexpr float kSilenceSeconds = 30;
/// A longer frame means that the game was suspended, which says nothing about the server.
constexpr float kLongestFrameSeconds = 1;
constexpr std::chrono::seconds kTearDownLimit{10};

/// Running requests share it, so one that outlasts the teardown still finds its manager.
std::shared_ptr<TcpClientManager>& instance()
{
    return engine::immortal<std::shared_ptr<TcpClientManager>>();
}

/// A process without the privilege keeps its ordinary scheduling.
void requestRealTimePriority(int priority)
{
    const sched_param parameters{priority};
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

} // namespace

TcpClientManager* TcpClientManager::singleton()
{
    if (!instance())
        instance().reset(new TcpClientManager);
    return instance().get();
}

TcpClientManager::TcpClientManager()
{
    requestRealTimePriority(sched_get_priority_max(SCHED_FIFO));
}

void TcpClientManager::tearDown()
{
    {
        std::unique_lock lock(mutex_);
        requestEnded_.wait_for(lock, kTearDownLimit, [this] { return runningRequests_ == 0; });
        idleClient_.reset();
    }
    instance().reset();
}

void TcpClientManager::makePOSTRequest(const std::string& url, const std::string& postData,
                                       TcpClient::Callback callback)
{
    if (requestHook)
        requestHook(url, postData, callback);
    else
        startRequest([=](TcpClient& client) { client.executeRequest(url, postData, callback); }, callback, nullptr);
}

void TcpClientManager::makeCustomRequest(const std::string& text, TcpClient::Callback callback,
                                         std::unique_ptr<TcpClient> client)
{
    startRequest([=](TcpClient& used) { used.executeCustomRequest(text, callback); }, callback, std::move(client));
}

void TcpClientManager::startRequest(Request request, TcpClient::Callback callback, std::unique_ptr<TcpClient> client)
{
    {
        const std::scoped_lock lock(mutex_);
        ++runningRequests_;
        if (!client)
            client = std::move(idleClient_);
    }
    // A job must be copyable.
    const auto given = std::make_shared<std::unique_ptr<TcpClient>>(std::move(client));
    engine::BackgroundWork::spawn([self = shared_from_this(), request, callback, given] {
        requestRealTimePriority(sched_get_priority_min(SCHED_FIFO));
        std::unique_ptr<TcpClient> used = *given ? std::move(*given) : std::make_unique<TcpClient>();
        if (used->errorText().empty())
            request(*used);
        self->requestCompleted(std::move(used), callback);
    });
}

void TcpClientManager::requestCompleted(std::unique_ptr<TcpClient> client, const TcpClient::Callback& callback)
{
    const bool healthy = client->errorText().empty();
    if (!healthy)
        callback(createJsonErrorString(client->errorText()));

    const std::scoped_lock lock(mutex_);
    secondsSinceCompletion_ = 0;
    if (healthy && !idleClient_) {
        idleClient_ = std::move(client);
        idleSince_ = engine::Clock::seconds();
    }
    --runningRequests_;
    requestEnded_.notify_all();
}

std::vector<char> TcpClientManager::createJsonErrorString(const std::string& error)
{
    const std::string text = R"({"Exception" :")" + error + R"("})";
    return {text.begin(), text.end()};
}

void TcpClientManager::update(float dt)
{
    keepAliveTimer_ += dt;
    if (keepAliveTimer_ >= kKeepAliveSeconds) {
        checkKeepalive();
        keepAliveTimer_ = 0;
    }
    if (requestHook || !connectionErrorHandler || dt >= kLongestFrameSeconds)
        return;

    std::unique_lock lock(mutex_);
    secondsSinceCompletion_ += dt;
    if (secondsSinceCompletion_ < kSilenceSeconds)
        return;
    secondsSinceCompletion_ = 0;
    lock.unlock();
    connectionErrorHandler(
        "Connection Error",
        "There was an error communicating with the game servers. Please tap retry to restart the game.");
}

void TcpClientManager::checkKeepalive()
{
    std::unique_lock lock(mutex_);
    std::unique_ptr<TcpClient> due;
    if (engine::Clock::seconds() - idleSince_ >= kKeepAliveSeconds)
        due = std::move(idleClient_);
    if (!idleClient_)
        secondsSinceCompletion_ = 0;
    lock.unlock();

    if (due) {
        engine::logDebug(fmt::format("Keeping alive client {}!", fmt::ptr(due.get())));
        makeCustomRequest(std::string(socket_protocol::kKeepAliveRequest), {}, std::move(due));
    }
    engine::logDebug("End of checkKeepalive");
}

} // namespace velloquin
