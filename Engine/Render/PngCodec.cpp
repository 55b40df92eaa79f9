#include "Engine/Render/ImageCodecs.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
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

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t index = at; index < at + 4; ++index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[index]);
    return value;
}

/// Eight bits of red, green, blue and alpha a pixel, not interlaced, and no chunk by which the general reader would
/// change the colours (an sRGB chunk says what it takes for granted): the rows hold the pixels as that reader would
/// give them, so they can be read as they are. The pictures of the avatar are all such, and large.
bool isPlainRgba(std::string_view bytes)
{
    constexpr std::size_t kHeader = 8 + 8; // the signature, then the first chunk's length and type
    constexpr int kEightBits = 8;
    constexpr int kRgba = 6;
    if (bytes.size() < kHeader + 13 || bytes.substr(12, 4) != "IHDR")
        return false;
    if (static_cast<std::uint8_t>(bytes[kHeader + 8]) != kEightBits ||
        static_cast<std::uint8_t>(bytes[kHeader + 9]) != kRgba || bytes[kHeader + 12] != 0)
        return false;
    for (std::size_t at = kSignature.size(); at + kChunkFraming <= bytes.size();) {
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sBIT")
            return false;
        if (type == "IDAT" || type == "IEND")
            return true;
        at += kChunkFraming + bigEndianAt(bytes, at);
    }
    return true;
}

struct MemoryReader {
    std::string_view bytes;
    std::size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t length)
{
    auto& reader = *static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader.bytes.size() - reader.at)
        png_error(png, "read past the end");
    std::memcpy(into, reader.bytes.data() + reader.at, length);
    reader.at += length;
}

[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

/// libpng reports a failure by jumping back to the `setjmp` of its caller, past whatever lies between: the two
/// steps below hold nothing but plain values, so that nothing is left undone by such a jump.
struct PlainReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader memory;

    explicit PlainReader(std::string_view bytes) : memory{bytes}
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    PlainReader(const PlainReader&) = delete;
    PlainReader& operator=(const PlainReader&) = delete;
    ~PlainReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    /// False when the file is damaged, or not such a picture after all.
    bool readHeader(png_uint_32& width, png_uint_32& height)
    {
        if (!info || setjmp(png_jmpbuf(png)))
            return false;
        png_set_read_fn(png, &memory, readFromMemory);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        return png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
               png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    }

    bool readRows(png_bytepp rows)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_read_image(png, rows);
        png_read_end(png, nullptr);
        return true;
    }
};

/// Reads the rows straight into the picture. The stream's own checksum of what it inflates is not computed again:
/// every chunk's checksum is still checked, and covers every byte of the file, so a damaged file still fails.
Ref<Image> decodePlainRgba(std::string_view bytes)
{
    PlainReader reader(bytes);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!reader.readHeader(width, height) || !Image::isSupportedSize(width, height))
        return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    if (!reader.readRows(rows.data()))
        return nullptr;
    auto image = make<Image>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
    image->premultiplyAlpha();
    return image;
}

} // namespace

bool isPng(std::string_view bytes)
{
    return bytes.starts_with(kSignature);
}

Ref<Image> decodePng(std::string_view bytes)
{
    if (!chunksFitInFile(bytes))
        return nullptr;
    if (isPlainRgba(bytes))
        return decodePlainRgba(bytes);
    PngImage png;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) ||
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
