#pragma once

#include "Data/Catalogue/CacheById.h"
#include "Data/Catalogue/CatalogueReader.h"
#include "Data/ReadWriteLock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// The silhouette catalogue: the meshes that the layers of a garment are drawn on. Reach it through Catalogues.h.
class SilhouetteDataManager final : public CatalogueReader {
public:
    struct MeshInfo {
        std::string key; ///< The tech type, "_" and the layer.
        std::string fileName;
    };

    static ReadWriteLock mcLock;

    SilhouetteDataManager() : CatalogueReader(kRecordSize, kTableCount) {}

    /// Whether the catalogue is loaded and has a silhouette of this id.
    bool isValidIndex(std::int32_t id) const { return id != 0 && isSet(id, kTechType); }

    /// The version that is appended to the names of the mesh files.
    std::int32_t getMeshNumber(std::int32_t id) const { return read(id, kMeshNumber); }
    /// The garment tech type that the silhouette serves.
    std::string_view getTechType(std::int32_t id) const { return read(id, kTechType); }
    std::uint32_t getBodyTypeMask(std::int32_t id) const { return read(id, kBodyTypeMask); }
    /// Takes a value of AvatarDataManager::getBodyTypeMapValue().
    bool supportsBodyType(std::int32_t id, int bodyTypeBit) const;

    /// One mesh for each layer, in layer order. The list lasts until the catalogue is loaded again.
    const std::vector<MeshInfo>& getMeshInfo(std::int32_t id) const;

private:
    enum Table { kTechTypes = 0, kMeshKeys = 3, kMeshFileNames = 4, kTableCount = 5 };

    static constexpr int kRecordSize = 20;

    static constexpr Field<std::uint8_t> kMeshNumber{0};
    static constexpr Field<std::uint32_t> kBodyTypeMask{1};
    static constexpr TextField<std::uint8_t> kTechType{5, kTechTypes};
    static constexpr Field<std::int32_t> kFirstMesh{8};
    static constexpr Field<std::int32_t> kMeshCount{12};
    static constexpr Field<std::uint32_t> kLayers{16};

    void clearCaches() override { meshes_.clear(); }
    std::vector<MeshInfo> readMeshes(std::int32_t id) const;

    CacheById<std::vector<MeshInfo>> meshes_;
};

class SilhouetteDataReadLock : public ReadGuard {
public:
    SilhouetteDataReadLock() : ReadGuard(SilhouetteDataManager::mcLock) {}
};

class SilhouetteDataWriteLock : public WriteGuard {
public:
    SilhouetteDataWriteLock() : WriteGuard(SilhouetteDataManager::mcLock) {}
};

} // namespace velloquin
