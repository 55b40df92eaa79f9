#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

/// One mesh for one body type, by its names on the server, on disk and in the manifest.
struct MeshFile {
    std::string bodyType;
    int silhouetteId = 0;
    std::string fileName;
    int version = 0;

    /// Below the asset cache and the content server, without the version.
    std::string path() const;
    std::string manifestKey() const;
    std::string fileOnDisk() const;
    /// The ten versions before this one, and a file without a version.
    void deleteOlderVersions() const;
};

/// A copy of what the silhouette catalogue says of one silhouette: the meshes that bend its pieces to each body.
struct SilhouetteMeshes {
    struct Mesh {
        /// The suffix of the layers that it bends, such as "top".
        std::string layerSuffix;
        std::string fileName;
    };

    /// Nothing for an id that the catalogue does not know.
    static std::optional<SilhouetteMeshes> find(int silhouetteId);
    /// The forced silhouette when it is one for garments of that type, else the garment's own.
    static std::optional<SilhouetteMeshes> choose(int ownId, int forcedId, const std::string& garmentTechType);

    bool supports(const std::string& bodyType) const;
    MeshFile fileFor(const Mesh& mesh, const std::string& bodyType) const
    {
        return {bodyType, id, mesh.fileName, version};
    }

    int id = 0;
    std::string techType;
    int version = 0;
    std::uint32_t bodyTypeMask = 0;
    std::vector<Mesh> meshes;
};

/// Empty for an id that the avatar catalogue does not know.
std::string bodyTypeOfAvatar(int avatarId);
std::vector<std::string> allBodyTypes();

} // namespace velloquin
