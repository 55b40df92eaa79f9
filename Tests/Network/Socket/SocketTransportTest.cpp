#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Network/Socket/SocketProtocol.h"
#include "Network/Socket/TcpClientManager.h"
#include "Platform/Settings.h"
#include "Utilities/MD5.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <zlib.h>

#include <list>
#include <mutex>
#include <thread>

namespace velloquin {
namespace {

using testing::ElementsAre;

/// Answers each frame that reaches a loopback port with the raw bytes that a function makes of its payload.
class FrameServer {
public:
    explicit FrameServer(std::function<std::string(const std::string&)> answer) : answer_(std::move(answer))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener_.descriptor(), reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(listener_.descriptor(), 8);
        getsockname(listener_.descriptor(), reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        acceptor_ = std::jthread([this] {
            while (Socket peer{accept(listener_.descriptor(), nullptr, nullptr)}) {
                ++connections;
                peers_.emplace_back([this, peer = std::move(peer)] { serve(peer); });
            }
        });
    }

    ~FrameServer() { stopListening(); }
    void stopListening() { shutdown(listener_.descriptor(), SHUT_RDWR); }

    int port = 0;
    std::atomic<int> connections = 0;

private:
    void serve(const Socket& peer)
    {
        for (std::string payload; !(payload = peer.readFrame()).empty();) {
            const std::string bytes = answer_(payload);
            send(peer.descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
    }

    std::function<std::string(const std::string&)> answer_;
    Socket listener_{socket(AF_INET, SOCK_STREAM, 0)};
    std::list<std::jthread> peers_;
    std::jthread acceptor_;
};

std::string inflateWithZlib(const std::string& stream)
{
    std::string text(4096, '\0');
    uLongf size = text.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                         stream.size()),
              Z_OK);
    return text.substr(0, size);
}

class SocketTransportThreads : public testing::Test {
protected:
    SocketTransportThreads()
    {
        engine::Clock::freeze();
        Settings::set({.socketHost = "localhost", .socketSalt = "pepper42"});
        TcpClient::dispatchPort = dispatcher.port;
        TcpClient::firstPort = server.port;
        TcpClient::numPorts = 1;
    }

    ~SocketTransportThreads() override { TcpClientManager::singleton()->tearDown(); }

    std::string post(const std::string& url = "http://h/", const std::string& data = "a=1")
    {
        std::string result;
        TcpClientManager::singleton()->makePOSTRequest(
            url, data, [&](const std::vector<char>& bytes) { result.append(bytes.begin(), bytes.end()); });
        engine::BackgroundWork::waitUntilIdle();
        return result;
    }

    static void frame(double clockSeconds, float dt)
    {
        engine::Clock::advance(clockSeconds);
        TcpClientManager::singleton()->update(dt);
        engine::BackgroundWork::waitUntilIdle();
    }

    void answerWith(std::string address, std::string bytes)
    {
        const std::scoped_lock lock(mutex);
        serverAddress = std::move(address);
        reply = std::move(bytes);
    }

    std::vector<std::string> takeRequests()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(requests, {});
    }

    const std::string longText = std::string(20'000, 'x');
    std::mutex mutex;
    std::string serverAddress = "127.0.0.1";
    std::string reply = socket_protocol::frame(socket_protocol::compress(longText));
    std::vector<std::string> requests;

    FrameServer dispatcher{[this](const std::string& payload) {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(payload, "\x01");
        return std::string(3, '\0') + static_cast<char>(serverAddress.size()) + serverAddress;
    }};
    FrameServer server{[this](const std::string& payload) {
        const std::scoped_lock lock(mutex);
        requests.push_back(inflateWithZlib(payload));
        return reply;
    }};
};

TEST_F(SocketTransportThreads, APostIsSortedSignedAndAnsweredOverOneKeptConnection)
{
    EXPECT_EQ(post("https://h/x/y", "b=\"2\"&a=1&a-b=0"), longText);
    const std::string auth = md5("h/x/y?a=1&a-b=0&b=\"2\"pepper42").substr(0, 10);
    EXPECT_THAT(takeRequests(),
                ElementsAre(R"({"command":"req","http_method":"post","req_data":"a=1&a-b=0&b=\"2\"&auth=)" + auth +
                            R"(","content_type":"application/x-www-form-urlencoded","server":"h","url_path":"x/y"})"));

    EXPECT_EQ(post(), longText);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(SocketTransportThreads, EveryFailureReachesTheCallbackOnceAndCostsTheConnection)
{
    const auto error = [](const std::string& text) { return R"({"Exception" :")" + text + R"("})"; };

    answerWith("127.0.0.1", std::string(4, '\0'));
    EXPECT_EQ(post(), error("TcpClient::readData no data read"));
    answerWith("127.0.0.1", "\xff\xff\xff\xff");
    EXPECT_EQ(post(), error("TcpClient::readData no data read"));
    answerWith("127.0.0.1", socket_protocol::frame("not deflated"));
    EXPECT_EQ(post(), error("TcpClient::readData exception"));
    EXPECT_EQ(server.connections, 3);

    answerWith("", "");
    EXPECT_EQ(post(), error("ERROR Socket not initialized"));
    dispatcher.stopListening();
    EXPECT_EQ(post(), error("ERROR connecting"));
}

TEST_F(SocketTransportThreads, AConnectionIsPingedAfterThreeIdleSeconds)
{
    post();
    takeRequests();
    frame(2, 3);
    EXPECT_THAT(takeRequests(), ElementsAre());
    frame(2, 3);
    EXPECT_THAT(takeRequests(), ElementsAre(R"({"command":"ping"})"));

    EXPECT_EQ(post(), longText);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(SocketTransportThreads, ThirtySilentSecondsAreReportedButNotWhenSuspendedOrHooked)
{
    post();
    int reports = 0;
    TcpClientManager& manager = *TcpClientManager::singleton();
    manager.connectionErrorHandler = [&] { ++reports; };
    frame(0, 40);
    for (int count = 0; count < 59; ++count)
        frame(0, 0.5F);
    EXPECT_EQ(reports, 0);
    frame(0, 0.5F);
    EXPECT_EQ(reports, 1);

    manager.requestHook = [](const std::string&, const std::string&, const TcpClient::Callback& done) { done({'!'}); };
    EXPECT_EQ(post(), "!");
    for (int count = 0; count < 70; ++count)
        frame(0, 0.5F);
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace velloquin
