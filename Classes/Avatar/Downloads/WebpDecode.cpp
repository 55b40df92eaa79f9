/*
 * Reads a WebP file whole, decodes it into a pixel buffer, encodes that as PNG in memory and
 * writes the result out in one go. webp_decode runs the steps in order and stops at the first
 * failure, which fail logs and turns into the result -1. Decoder and encoder share the layout of
 * Picture, whose rows are four bytes a pixel apart, so a change of stride must be made in both.
 */
#include "Avatar/Downloads/WebpDecode.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <png.h>
#include <webp/decode.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace velloquin {
namespace {

constexpr int kSucceeded = 0;
constexpr int kFailed = -1;
constexpr int kBytesPerPixel = 4;
constexpr std::string_view kLogTag = "webp";

// Indexed by VP8StatusCode, so the order must follow that enumeration's values, from 0 for OK to
// 7.
constexpr const char* kStatusNames[] = {
    "OK",        "OUT_OF_MEMORY", "INVALID_PARAM",  "BITSTREAM_ERROR", "UNSUPPORTED_FEATURE",
    "SUSPENDED", "USER_ABORT",    "NOT_ENOUGH_DATA"};

struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    /// Rows are four bytes a pixel wide also without alpha.
    std::vector<std::uint8_t> pixels;
};

template <class... Arguments>
int fail(std::string_view pattern, const Arguments&... arguments)
{
    engine::logError(StringUtil::format(pattern, arguments...), kLogTag);
    return kFailed;
}

template <class... Arguments>
void note(std::string_view pattern, const Arguments&... arguments)
{
    engine::logDebug(StringUtil::format(pattern, arguments...), kLogTag);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

VP8StatusCode decode(const std::string& bytes, WebPDecoderConfig& config, Picture& picture)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (const VP8StatusCode status = WebPGetFeatures(data, bytes.size(), &config.input); status != VP8_STATUS_OK)
        return status;
    // The size is checked from the file's header, before memory is reserved for the pixels. A
    // refused size is reported as lack of memory.
    if (!engine::Image::isSupportedSize(config.input.width, config.input.height))
        return VP8_STATUS_OUT_OF_MEMORY;

    picture = {config.input.width, config.input.height, config.input.has_alpha != 0};
    // A picture of 10 by 5 gets 200 bytes with alpha or without; without it, 30 of the 40 bytes in
    // a row are used.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * kBytesPerPixel);
    config.options.bypass_filtering = 1;
    config.options.use_threads = 1;
    config.output.colorspace = picture.hasAlpha ? MODE_RGBA : MODE_RGB;
    // The library writes straight into `pixels`, so the vector must not be resized between here
    // and the end of WebPDecode.
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {picture.pixels.data(), picture.width * kBytesPerPixel, picture.pixels.size()};
    return WebPDecode(data, bytes.size(), &config);
}

std::optional<std::string> encodePng(const Picture& picture)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = picture.width;
    png.height = picture.height;
    png.format = picture.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    // `size` goes in as the room in `bytes` and comes back as the length written, to which the
    // string is then cut. The stride equals the decoder's, so the unused bytes at the end of a row
    // without alpha are skipped.
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, picture.pixels.data(), picture.width * kBytesPerPixel,
                                   nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

int save(const Picture& picture, const std::string& outputPath)
{
    // Taken before encoding, so the time noted covers the PNG compression as well as the writing.
    const auto start = std::chrono::steady_clock::now();
    const auto png = encodePng(picture);
    if (outputPath == "-") {
        if (!png || std::fwrite(png->data(), 1, png->size(), stdout) != png->size())
            return fail("Error writing to stdout !!");
        note("Saved to stdout");
    } else {
        if (!png || !simple_file_io::writeFileAtomically(outputPath, *png))
            return fail("Error writing file %s !!", outputPath);
        note("Saved file %s", outputPath);
    }
    note("Time to write output: %.3fs", secondsSince(start));
    return kSucceeded;
}

} // namespace

int webp_decode(const std::string& inputPath, const std::string& outputPath)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return fail("Library version mismatch!");
    if (inputPath.empty())
        return fail("missing input file!!");
    const auto bytes = simple_file_io::readFile(inputPath);
    if (!bytes)
        return fail("cannot open input file '%s'", inputPath);

    const auto start = std::chrono::steady_clock::now();
    Picture picture;
    if (const VP8StatusCode status = decode(*bytes, config, picture); status != VP8_STATUS_OK) {
        fail("Decoding of %s failed.", inputPath);
        return fail("Status: %d (%s)", static_cast<int>(status), kStatusNames[status]);
    }
    note("Time to decode picture: %.3fs", secondsSince(start));

    if (!outputPath.empty())
        return save(picture, outputPath);
    note("Nothing written; use -o flag to save the result as e.g. PNG.");
    return kSucceeded;
}

} // namespace velloquin
