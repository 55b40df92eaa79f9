// Any bytes as what a socket server sends.

#include "Network/Socket/Socket.h"
#include "Network/Socket/SocketProtocol.h"

#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        std::abort();
    const Socket client(ends[0]);
    // Without MSG_DONTWAIT, input larger than the socket's buffer would block for good, since the
    // reader is this same thread, further down.
    send(Socket(ends[1]).descriptor(), data, size, MSG_DONTWAIT);

    for (std::string payload; !(payload = client.readFrame()).empty();) {
        // A payload need not be compressed data, so an error is expected here. The round trip
        // below stands outside the try.
        try {
            socket_protocol::decompress(payload);
        } catch (const socket_protocol::CompressionError&) {
        }
        if (socket_protocol::decompress(socket_protocol::compress(payload)) != payload)
            std::abort();
    }
    return 0;
}
