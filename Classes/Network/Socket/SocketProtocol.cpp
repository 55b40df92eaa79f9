#include "Network/Socket/SocketProtocol.h"

#include "Data/Json/JsonBuilder.h"
#include "Platform/Settings.h"
#include "Utilities/MD5.h"
#include "Utilities/StringUtil.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace velloquin::socket_protocol {
namespace {

constexpr std::size_t kAuthLength = 10;

std::string_view withoutScheme(std::string_view url)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme))
            return url.substr(scheme.size());
    }
    return url;
}

/// Runs deflate or inflate until it stops, and returns the state that it stopped in.
int pump(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string_view input, std::string& output)
{
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::array<char, 8192> piece{};
    int state = Z_OK;
    while (state == Z_OK && output.size() <= kLargestMessage) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = piece.size();
        state = step(&stream, flush);
        output.append(piece.data(), piece.size() - stream.avail_out);
    }
    return state;
}

} // namespace

bool sortStrs(std::string_view a, std::string_view b)
{
    return a.substr(0, a.find('=')) < b.substr(0, b.find('='));
}

std::string sortPost(std::string_view post)
{
    std::vector<std::string> pieces = StringUtil::split(post, "&");
    std::stable_sort(pieces.begin(), pieces.end(), sortStrs);
    return StringUtil::join(pieces, "&");
}

std::string formatJson(std::string_view url, std::string_view post, std::string_view method)
{
    const std::string sorted = sortPost(post);
    const std::string address(withoutScheme(url));
    const std::string auth = md5(address + '?' + sorted + Settings::get().socketSalt).substr(0, kAuthLength);
    const std::size_t slash = address.find('/');
    return JsonObject()
        .add("command", "req")
        .add("http_method", method)
        .add("req_data", sorted + "&auth=" + auth)
        .add("content_type", "application/x-www-form-urlencoded")
        .add("server", address.substr(0, slash))
        .add("url_path", slash == std::string::npos ? "" : address.substr(slash + 1))
        .text();
}

std::string frame(std::string_view payload)
{
    std::string bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes += static_cast<char>(payload.size() >> shift);
    return bytes.append(payload);
}

std::size_t payloadLength(std::string_view header)
{
    std::size_t length = 0;
    for (const char byte : header.substr(0, kHeaderSize))
        length = length << 8 | static_cast<unsigned char>(byte);
    return length;
}

std::string compress(std::string_view data)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw CompressionError("Compression error, not Z_OK on deflateInit");
    const std::unique_ptr<z_stream, int (*)(z_streamp)> closer(&stream, deflateEnd);

    std::string output;
    if (pump(stream, deflate, Z_FINISH, data, output) != Z_STREAM_END)
        throw CompressionError("Compression error, end of loop without Z_STREAM_END for data:\n\t" + std::string(data));
    return output;
}

std::string decompress(std::string_view data)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw CompressionError("Decompression error, not Z_OK on inflateInit");
    const std::unique_ptr<z_stream, int (*)(z_streamp)> closer(&stream, inflateEnd);

    std::string output;
    switch (pump(stream, inflate, Z_NO_FLUSH, data, output)) {
    case Z_STREAM_END:
        return output;
    case Z_STREAM_ERROR:
        throw CompressionError("Decompression error Z_STREAM_ERROR");
    case Z_DATA_ERROR:
        throw CompressionError("Decompression error Z_DATA_ERROR");
    case Z_NEED_DICT:
        throw CompressionError("Decompression error Z_NEED_DICT");
    case Z_MEM_ERROR:
        throw CompressionError("Decompression error Z_MEM_ERROR");
    default:
        throw CompressionError("Decompression error, end of loop without Z_STREAM_END for data:\n\t" +
                               std::string(data));
    }
}

} // namespace velloquin::socket_protocol
