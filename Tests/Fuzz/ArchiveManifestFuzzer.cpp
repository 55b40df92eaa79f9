#include "Avatar/ManifestManager.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/LocalData.h"
#include "Platform/PlatformHost.h"
#include "Tests/Support/Folders.h"

#include <fstream>

namespace {

struct SignedInDevice : velloquin::PlatformHost {
    SignedInDevice()
    {
        engine::fileUtils().setWritablePath(folder.path());
        install(this);
    }

    std::int32_t cachedUserID() const override { return 7; }

    test::TemporaryFolder folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SignedInDevice device;
    std::ofstream(device.folder.path() / velloquin::tarManifestName(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto& manifest = *velloquin::ManifestManager::getInstance();
    manifest.clearTarVersions();
    manifest.loadTarManifestFromDisk();
    manifest.saveTarManifestToDisk();
    return 0;
}
