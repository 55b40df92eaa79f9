// Any bytes as a downloaded WebP piece. What decodes is written as a PNG of the same size, which the game can read.
// The decoder is an outside library that gives the fuzzer no coverage, so the dictionary names the file's chunks.

#include "Avatar/Downloads/WebpDecode.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Tests/Support/Folders.h"

#include <webp/decode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    engine::setLogSink([](auto...) {});
    const std::string webp = folder.path() / "piece.webp";
    const std::string png = folder.path() / "piece.png";
    std::filesystem::remove(png);
    std::ofstream(webp, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (velloquin::webp_decode(webp, png) != 0)
        return 0;

    int width = 0;
    int height = 0;
    const auto written = engine::Image::load(png);
    if (!WebPGetInfo(data, size, &width, &height) || !written || written->getWidth() != width ||
        written->getHeight() != height)
        std::abort();
    return 0;
}
