#include "Network/Socket/TcpClient.h"

#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Log.h"
#include "Network/Socket/SocketProtocol.h"
#include "Platform/Settings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <future>
#include <random>

namespace velloquin {
namespace {

constexpr std::chrono::seconds kConnectLimit{10};
/// How long an established peer may stay silent.
constexpr timeval kSilenceLimit = {30, 0};
constexpr const char* kConnectError = "ERROR connecting";

int randomPort(int first)
{
    return first + static_cast<int>(std::random_device()() % TcpClient::numPorts);
}

std::optional<std::uint32_t> parseAddress(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1 ? std::optional(address.s_addr) : std::nullopt;
}

std::optional<std::uint32_t> lookUp(const std::string& host)
{
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0)
        return std::nullopt;
    const std::uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

bool waitUntilConnected(const Socket& socket)
{
    pollfd watched{.fd = socket.descriptor(), .events = POLLOUT};
    return poll(&watched, 1, std::chrono::milliseconds(kConnectLimit).count()) == 1 && watched.revents == POLLOUT;
}

void makeBlocking(const Socket& socket)
{
    const int descriptor = socket.descriptor();
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    for (const int direction : {SO_RCVTIMEO, SO_SNDTIMEO})
        setsockopt(descriptor, SOL_SOCKET, direction, &kSilenceLimit, sizeof kSilenceLimit);
}

} // namespace

std::string TcpClient::erlServer()
{
    return Settings::get().socketHost;
}

TcpClient::TcpClient()
{
    const std::string serverAddress = askDispatcher();
    if (serverAddress.empty())
        engine::logInfo("ERROR, no server came back from dispatcher!");
    else
        socket_ = connectSock(serverAddress, randomPort(firstPort), true);
}

std::string TcpClient::askDispatcher()
{
    const Socket dispatcher = connectSock(erlServer(), randomPort(dispatchPort), false);
    if (!dispatcher) {
        fail(kConnectError);
        return {};
    }
    if (!dispatcher.writeFrame("\x01")) {
        fail("ERROR writing to dispatcher socket ");
        return {};
    }
    return dispatcher.readFrame();
}

Socket TcpClient::connectSock(const std::string& host, int port, bool numeric)
{
    const std::optional<std::uint32_t> address = numeric ? parseAddress(host) : getHostAddr(host);
    if (!address)
        return {};

    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {*address}};
    if (connect(socket.descriptor(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (const int error = errno; error != EINPROGRESS) {
            engine::logInfo("ioctlsocket failed with error: " + std::to_string(error));
            fail("ERROR setting socket to non-blocking mode");
            return {};
        }
        if (!waitUntilConnected(socket)) {
            fail(kConnectError);
            return {};
        }
    }
    makeBlocking(socket);
    return socket;
}

/// The system's look-up has no time limit, so it runs on a thread that can be left behind.
std::optional<std::uint32_t> TcpClient::getHostAddr(const std::string& host)
{
    const auto result = std::make_shared<std::promise<std::optional<std::uint32_t>>>();
    auto answer = result->get_future();
    try {
        engine::BackgroundWork::spawn([host, result] { result->set_value(lookUp(host)); });
    } catch (const std::system_error&) {
        fail("ERROR unknown error:\n");
        return std::nullopt;
    }
    if (answer.wait_for(kConnectLimit) == std::future_status::ready)
        return answer.get();
    fail("ERROR timeout getting host addr by name");
    return std::nullopt;
}

void TcpClient::executeRequest(const std::string& url, const std::string& postData, const Callback& callback)
{
    executeCustomRequest(socket_protocol::formatJson(url, postData, "post"), callback);
}

void TcpClient::executeCustomRequest(const std::string& text, const Callback& callback)
{
    if (writeData(text) && (callback || text == socket_protocol::kKeepAliveRequest))
        readData(callback);
}

bool TcpClient::writeData(const std::string& data)
{
    try {
        if (!socket_)
            fail("ERROR Socket not initialized");
        else if (!socket_.writeFrame(socket_protocol::compress(data)))
            fail("ERROR writing to socket ");
    } catch (const socket_protocol::CompressionError&) {
        fail("ERROR writing to socket ");
    }
    return errorText_.empty();
}

void TcpClient::readData(const Callback& callback)
{
    const std::string payload = socket_.readFrame();
    if (payload.empty()) {
        fail("TcpClient::readData no data read");
        return;
    }

    std::string reply;
    try {
        reply = socket_protocol::decompress(payload);
    } catch (const socket_protocol::CompressionError&) {
        fail("TcpClient::readData exception");
        return;
    }
    callback({reply.begin(), reply.end()});
}

void TcpClient::fail(const std::string& text)
{
    if (errorText_.empty())
        errorText_ = text;
}

} // namespace velloquin
