// Any bytes as a picture file. What decodes has a supported size, and survives being written and read again with its
// size and its alpha. The decoders are outside libraries, which give the fuzzer no coverage to steer by: so a PNG's
// chunks are given their right checksums, which random changes never have, and the dictionary names chunks and markers.

#include "Engine/Render/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPrefixLength = 8;
/// Pictures up to this many pixels are also written out and read back; larger ones would slow the search down.
constexpr std::int64_t kMostPixelsToRewrite = 256 * 256;

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t readBigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t index = at; index < at + 4; ++index)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[index]);
    return value;
}

void writeBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t index = at + 4; index-- > at; value >>= 8)
        bytes[index] = static_cast<char>(value & 0xFF);
}

/// Each chunk is a length, a type, its data and the checksum of type and data.
void mendChunkChecksums(std::string& bytes)
{
    std::size_t at = std::string_view(bytes).starts_with(kPngSignature) ? kPngSignature.size() : std::string::npos;
    if (at == std::string::npos &&
        std::string_view(bytes).substr(std::min(kPrefixLength, bytes.size())).starts_with(kPngSignature))
        at = kPrefixLength + kPngSignature.size();
    while (at != std::string::npos && at + 12 <= bytes.size()) {
        const std::size_t length = readBigEndian(bytes, at);
        if (length > bytes.size() - at - 12)
            return;
        writeBigEndian(bytes, at + 8 + length, crc32(std::string_view(bytes).substr(at + 4, length + 4)));
        at += 12 + length;
    }
}

void checkRewritten(const engine::Image& image, const std::string& file, bool keepsAlpha)
{
    const auto again = engine::Image::decode(file);
    if (!again || again->getWidth() != image.getWidth() || again->getHeight() != image.getHeight())
        std::abort();
    if (!keepsAlpha)
        return;
    for (std::size_t alpha = 3; alpha < image.getPixels().size(); alpha += 4) {
        if (again->getPixels()[alpha] != image.getPixels()[alpha])
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    mendChunkChecksums(bytes);
    const auto image = engine::Image::decode(bytes);
    if (!image)
        return 0;
    if (!engine::Image::isSupportedSize(image->getWidth(), image->getHeight()))
        std::abort();

    const engine::Rect content = image->findContentRect();
    if (content.origin.x < 0 || content.origin.y < 0 || content.maxX() > image->getWidth() ||
        content.maxY() > image->getHeight())
        std::abort();
    if (std::int64_t{image->getWidth()} * image->getHeight() > kMostPixelsToRewrite)
        return 0;
    checkRewritten(*image, image->encodePng(), true);
    checkRewritten(*image, image->encodeJpeg(), false);
    return 0;
}
