// Any bytes as a manifest of the asset cache. A sweep by it must stay inside its folder.

#include "Platform/AssetCache/FileMap.h"
#include "Tests/Support/Folders.h"
#include "Utilities/SimpleFileIO.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    const std::string base = folder.path().string() + '/';
    const std::string manifest = base + "m";
    std::filesystem::create_directory(base + "garment");
    std::ofstream(manifest).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    FileMap::setScreenSizeSuffix("_hd.png");
    FileMap map("garment", base);
    map.init(1, 0, 0, 1);
    map.loadManifest(manifest);
    map.deleteFilesDueToMemoryThreshold();
    if (map.totalSize() != 0 || !simple_file_io::FileExists(manifest))
        std::abort();
    return 0;
}
