#include "Engine/Files/Gzip.h"

#include <array>
#include <limits>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

namespace engine {

std::optional<std::string> inflateGzip(std::string_view compressed, std::size_t limit)
{
    constexpr int kDetectHeader = 32;
    z_stream stream{};
    if (compressed.size() > std::numeric_limits<uInt>::max() ||
        inflateInit2(&stream, MAX_WBITS + kDetectHeader) != Z_OK)
        return std::nullopt;
    const std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::string inflated;
    std::array<char, 32 * 1024> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.append(chunk.data(), chunk.size() - stream.avail_out);
        if (inflated.size() > limit)
            return std::nullopt;
    }
    if (status != Z_STREAM_END)
        return std::nullopt;
    return inflated;
}

} // namespace engine
