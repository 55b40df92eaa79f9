#pragma once

#include "Network/Socket/Socket.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

/// One connection to a socket server. Its calls block, and one thread at a time may use it.
/// Nothing throws: the first failure stays as the error text, and makes the connection useless.
class TcpClient {
public:
    using Callback = FastDelegate1<const std::vector<char>&>;

    /// The dispatcher and the servers each listen on `numPorts` consecutive ports, from these.
    static inline int dispatchPort = 1538;
    static inline int firstPort = 1338;
    static inline int numPorts = 20;

    /// The dispatcher's host name.
    static std::string erlServer();

    /// Asks the dispatcher for a server, and connects to that.
    TcpClient();

    /// Has the server post the form data to the URL. The callback gets the reply, and is not called after a failure.
    void executeRequest(const std::string& url, const std::string& postData, const Callback& callback);
    void executeCustomRequest(const std::string& text, const Callback& callback);

    const std::string& errorText() const { return errorText_; }

private:
    std::string askDispatcher();
    Socket connectSock(const std::string& host, int port, bool numeric);
    /// An IPv4 address in network byte order.
    std::optional<std::uint32_t> getHostAddr(const std::string& host);
    bool writeData(const std::string& data);
    void readData(const Callback& callback);
    void fail(const std::string& text);

    std::string errorText_;
    Socket socket_;
};

} // namespace velloquin
