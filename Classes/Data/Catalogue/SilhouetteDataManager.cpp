/*
 * Answers body type queries from a bit mask and builds each silhouette's mesh list from the pair
 * table, cached by id until the catalogue is reloaded.
 */
#include "Data/Catalogue/SilhouetteDataManager.h"

#include "Data/Catalogue/ArtLayers.h"

#include <algorithm>
#include <bit>

namespace velloquin {

constinit ReadWriteLock SilhouetteDataManager::mcLock("SilhouetteDataManager");

bool SilhouetteDataManager::supportsBodyType(std::int32_t id, int bodyTypeBit) const
{
    // The range test comes first because shifting a 32-bit mask by a negative number or by 32 and
    // more is undefined.
    return bodyTypeBit >= 0 && bodyTypeBit < 32 && (getBodyTypeMask(id) >> bodyTypeBit & 1);
}

const std::vector<SilhouetteDataManager::MeshInfo>& SilhouetteDataManager::getMeshInfo(std::int32_t id) const
{
    return meshes_.get(id, [&] { return readMeshes(id); });
}

std::vector<SilhouetteDataManager::MeshInfo> SilhouetteDataManager::readMeshes(std::int32_t id) const
{
    constexpr std::uint32_t kAllLayers = (1u << kArtLayers.size()) - 1;
    // The smaller number wins: three known layer bits with a mesh count of 2 give two meshes.
    const std::int32_t count = std::min(std::popcount(read(id, kLayers) & kAllLayers), read(id, kMeshCount));

    std::vector<MeshInfo> meshes;
    for (std::int64_t mesh = 0; mesh < count; ++mesh) {
        const auto [key, fileName] = textPair(read(id, kFirstMesh) + mesh, kMeshKeys, kMeshFileNames);
        meshes.push_back({std::string(key), std::string(fileName)});
    }
    return meshes;
}

} // namespace velloquin
