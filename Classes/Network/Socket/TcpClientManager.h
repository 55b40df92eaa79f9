#pragma once

#include "Network/Socket/TcpClient.h"
#include "Utilities/Delegate.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velloquin {

/// The socket transport: an alternative to HTTP that nothing selects at present. It runs each request on a thread of
/// its own, where the callback is called too, and keeps one idle connection alive with pings.
class TcpClientManager : public std::enable_shared_from_this<TcpClientManager> {
public:
    /// These two belong to the thread that owns the manager, as do update() and the two delegates.
    static TcpClientManager* singleton();
    /// Waits a while for the running requests and lets go of the manager; the next singleton() makes a new one.
    void tearDown();

    /// The callback gets the reply, or createJsonErrorString() of what went wrong.
    void makePOSTRequest(const std::string& url, const std::string& postData, TcpClient::Callback callback);
    /// Without a client, the idle one or a new one is used.
    void makeCustomRequest(const std::string& text, TcpClient::Callback callback,
                           std::unique_ptr<TcpClient> client = nullptr);

    /// Call once a frame.
    void update(float dt);

    static std::vector<char> createJsonErrorString(const std::string& error);

    /// When set, POST requests go here instead: the URL, the post data and the callback.
    FastDelegate3<const std::string&, const std::string&, const TcpClient::Callback&> requestHook;
    /// Hears, as a title and a message, that nothing has been answered for a long time.
    FastDelegate2<const std::string&, const std::string&> connectionErrorHandler;

private:
    using Request = std::function<void(TcpClient&)>;

    TcpClientManager();

    void startRequest(Request request, TcpClient::Callback callback, std::unique_ptr<TcpClient> client);
    void requestCompleted(std::unique_ptr<TcpClient> client, const TcpClient::Callback& callback);
    void checkKeepalive();

    float keepAliveTimer_ = 0;

    std::mutex mutex_;
    std::condition_variable requestEnded_;
    int runningRequests_ = 0;
    std::unique_ptr<TcpClient> idleClient_;
    double idleSince_ = 0;
    float secondsSinceCompletion_ = 0;
};

} // namespace velloquin
