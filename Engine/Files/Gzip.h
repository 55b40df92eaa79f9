// Decompression of gzip and zlib streams.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kDefaultInflateLimit = std::size_t{256} << 20;

/// Nothing when the stream is damaged, cut short or inflates to more than `limit` bytes.
std::optional<std::string> inflateGzip(std::string_view compressed, std::size_t limit = kDefaultInflateLimit);

} // namespace engine
