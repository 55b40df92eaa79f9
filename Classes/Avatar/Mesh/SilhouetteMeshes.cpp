/*
 * Turns a silhouette's catalogue entry into the names of its mesh files. A lookup copies the
 * entry's version, body type mask and meshes; a mesh paired with a body type then gives a path, a
 * manifest key and a versioned file on disk. The avatar catalogue supplies the bit that the mask
 * is tested against.
 */
#include "Avatar/Mesh/SilhouetteMeshes.h"

#include "Data/Catalogue/Catalogues.h"
#include "Network/NetworkManager.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

std::string MeshFile::path() const
{
    return "mesh/" + bodyType + "/" + std::to_string(silhouetteId) + "/" + fileName;
}

std::string MeshFile::manifestKey() const
{
    return bodyType + "/" + std::to_string(silhouetteId) + "/" + fileName.substr(0, fileName.rfind('.'));
}

std::string MeshFile::fileOnDisk() const
{
    // The version follows the extension: "top.json" at version 3 ends in "top.json_3" on disk.
    return simple_file_io::isSafeRelativePath(path())
               ? NetworkManager::getFilePathOnDisk(path() + "_" + std::to_string(version))
               : "";
}

void MeshFile::deleteOlderVersions() const
{
    constexpr std::int64_t kVersionsSwept = 10;
    if (!simple_file_io::isSafeRelativePath(path()))
        return;
    const std::string unversioned = NetworkManager::getFilePathOnDisk(path());
    // Version 12 sweeps _2 to _11 and leaves its own _12.
    for (std::int64_t old = version - kVersionsSwept; old < version; ++old)
        simple_file_io::DeleteFile(unversioned + "_" + std::to_string(old));
    simple_file_io::DeleteFile(unversioned);
}

std::optional<SilhouetteMeshes> SilhouetteMeshes::find(int silhouetteId)
{
    const auto catalogue = readSilhouettes();
    if (!catalogue->isValidIndex(silhouetteId))
        return std::nullopt;

    SilhouetteMeshes silhouette{silhouetteId, std::string(catalogue->getTechType(silhouetteId)),
                                catalogue->getMeshNumber(silhouetteId), catalogue->getBodyTypeMask(silhouetteId)};
    // A mesh's key is the silhouette's type, "_" and the layer suffix.
    const std::size_t prefixLength = silhouette.techType.size() + 1;
    for (const auto& [key, file] : catalogue->getMeshInfo(silhouetteId)) {
        // For the type "dress" the prefix is six characters, so "dress_top" gives "top"; the min
        // keeps substr from throwing on a shorter key.
        if (!file.empty())
            silhouette.meshes.push_back({key.substr(std::min(prefixLength, key.size())), file});
    }
    return silhouette;
}

std::optional<SilhouetteMeshes> SilhouetteMeshes::choose(int ownId, int forcedId, const std::string& garmentTechType)
{
    if (forcedId >= 1) {
        if (auto forced = find(forcedId); forced && forced->techType == garmentTechType)
            return forced;
    }
    return find(ownId);
}

bool SilhouetteMeshes::supports(const std::string& bodyType) const
{
    const auto bit = static_cast<std::uint8_t>(readAvatars()->getBodyTypeMapValue(bodyType));
    // A map value of -1 becomes bit 255 in the cast. The range test must come before the shift,
    // since shifting by 32 or more is undefined.
    return !bodyType.empty() && bit < 32 && (bodyTypeMask >> bit & 1);
}

std::string bodyTypeOfAvatar(int avatarId)
{
    const auto catalogue = readAvatars(avatarId);
    return catalogue ? std::string(catalogue->getBodyType(avatarId)) : "";
}

std::vector<std::string> allBodyTypes()
{
    return readAvatars()->getBodyTypes();
}

} // namespace velloquin
