#include "Network/Socket/Socket.h"

#include "Network/Socket/SocketProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace velloquin {

Socket::~Socket()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool Socket::writeFrame(std::string_view payload) const
{
    // A peer that has gone must fail the write, not end the process.
    const std::string bytes = socket_protocol::frame(payload);
    return send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::string Socket::readFrame() const
{
    const std::string header = read(socket_protocol::kHeaderSize);
    const std::size_t length = socket_protocol::payloadLength(header);
    if (header.size() < socket_protocol::kHeaderSize || length > socket_protocol::kLargestMessage)
        return {};
    return read(length);
}

std::string Socket::read(std::size_t length) const
{
    std::string bytes;
    std::array<char, 1024> piece{};
    while (bytes.size() < length) {
        const ssize_t count = recv(descriptor_, piece.data(), std::min(piece.size(), length - bytes.size()), 0);
        if (count > 0)
            bytes.append(piece.data(), count);
        else if (count == 0 || errno != EINTR)
            break;
    }
    return bytes;
}

} // namespace velloquin
