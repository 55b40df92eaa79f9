#include "Engine/Render/ImageCodecs.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine::codecs {

namespace {

struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

std::vector<std::uint8_t> withStraightAlpha(std::vector<std::uint8_t> pixels)
{
    for (std::size_t pixel = 0; pixel < pixels.size(); pixel += 4) {
        const int alpha = pixels[pixel + 3];
        if (alpha == 0 || alpha == 255)
            continue;
        for (std::size_t channel = pixel; channel < pixel + 3; ++channel)
            pixels[channel] = static_cast<std::uint8_t>(std::min(255, (pixels[channel] * 255 + alpha / 2) / alpha));
    }
    return pixels;
}

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
/// A chunk's length, type and checksum.
constexpr std::size_t kChunkFraming = 12;

/// The decoder sets aside the whole length that a chunk claims before reading it, so a small damaged file could ask for
/// gigabytes. A chunk that runs past the end of the file is damaged in any case.
bool chunksFitInFile(std::string_view bytes)
{
    for (std::size_t at = kSignature.size(); at + kChunkFraming <= bytes.size();) {
        std::size_t length = 0;
        for (std::size_t index = at; index < at + 4; ++index)
            length = length << 8 | static_cast<std::uint8_t>(bytes[index]);
        if (length > bytes.size() - at - kChunkFraming)
            return false;
        if (bytes.substr(at + 4, 4) == "IEND")
            return true;
        at += kChunkFraming + length;
    }
    return true;
}

} // namespace

bool isPng(std::string_view bytes)
{
    return bytes.starts_with(kSignature);
}

Ref<Image> decodePng(std::string_view bytes)
{
    PngImage png;
    if (!chunksFitInFile(bytes) || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) ||
        !Image::isSupportedSize(png.width, png.height))
        return nullptr;
    const bool hasAlpha = png.format & PNG_FORMAT_FLAG_ALPHA;
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
        return nullptr;
    auto image = make<Image>(static_cast<int>(png.width), static_cast<int>(png.height), std::move(pixels));
    if (hasAlpha)
        image->premultiplyAlpha();
    return image;
}

std::string encodePng(const Image& image)
{
    PngImage png;
    png.width = static_cast<png_uint_32>(image.getWidth());
    png.height = static_cast<png_uint_32>(image.getHeight());
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, withStraightAlpha(image.getPixels()).data(), 0,
                                   nullptr))
        return {};
    bytes.resize(size);
    bytes.shrink_to_fit();
    return bytes;
}

} // namespace engine::codecs
