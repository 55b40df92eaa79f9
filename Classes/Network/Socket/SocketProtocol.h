#pragma once

// The texts and frames of the socket transport.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velloquin::socket_protocol {

inline constexpr std::string_view kKeepAliveRequest = R"({"command":"ping"})";
inline constexpr std::size_t kHeaderSize = 4;
/// Of a payload, and of what it inflates to.
inline constexpr std::size_t kLargestMessage = 64U << 20;

class CompressionError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Whether the key of one "key=value" piece sorts before that of the other.
bool sortStrs(std::string_view a, std::string_view b);
/// Form data with its pieces in key order.
std::string sortPost(std::string_view post);
/// The signed request that asks the socket server to make an HTTP request.
std::string formatJson(std::string_view url, std::string_view post, std::string_view method);

/// The payload behind its big-endian length.
std::string frame(std::string_view payload);
std::size_t payloadLength(std::string_view header);

/// A complete zlib stream, and back. Both throw CompressionError.
std::string compress(std::string_view data);
std::string decompress(std::string_view data);

} // namespace velloquin::socket_protocol
