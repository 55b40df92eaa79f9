// Any bytes as the saved versions of the garment archives, read through the activity as the game reads them. What is
// read and saved again reads back as the same versions.

#include "Avatar/ManifestManager.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/LocalData.h"
#include "Platform/PlatformHost.h"
#include "Tests/Support/GameDriver.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

struct SignedInDevice : velloquin::PlatformHost {
    SignedInDevice()
    {
        driver.start();
        install(this);
        manifest = velloquin::getApplicationSupportDirectory() + velloquin::tarManifestName();
    }

    std::int32_t cachedUserID() const override { return 7; }

    test::GameDriver driver;
    std::string manifest;
};

std::map<std::string, int> readAndSave()
{
    auto& manifest = *velloquin::ManifestManager::getInstance();
    manifest.clearTarVersions();
    manifest.loadTarManifestFromDisk();
    manifest.saveTarManifestToDisk();
    return manifest.tarVersions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SignedInDevice& device = *new SignedInDevice;
    engine::FileUtils::writeFile(device.manifest, {reinterpret_cast<const char*>(data), size});
    if (readAndSave() != readAndSave())
        std::abort();
    return 0;
}
