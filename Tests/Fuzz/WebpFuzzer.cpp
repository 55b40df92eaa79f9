#include "Avatar/Downloads/WebpDecode.h"
#include "Engine/Base/Log.h"
#include "Tests/Support/Folders.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    engine::setLogSink([](auto...) {});
    const std::string webp = folder.path() / "piece.webp";
    std::ofstream(webp, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    velloquin::webp_decode(webp, folder.path() / "piece.png");
    return 0;
}
