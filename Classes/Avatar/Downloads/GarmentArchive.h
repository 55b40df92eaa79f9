#pragma once

#include "Engine/Math/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace velloquin {

/// A garment's archive of pictures as the catalogue describes it, and its files in the asset cache. A plain copy, so a
/// transfer's thread can work on it without the catalogue's lock.
struct GarmentArchive {
    struct Piece {
        std::string name;
        std::string fileName;
        engine::Vec2 offset;

        /// The two icons are listed among the pieces, but are not in the archive.
        bool isIcon() const;
    };

    /// Nothing for a garment that the catalogue does not know.
    static std::optional<GarmentArchive> find(int garmentId);

    /// Below the asset cache and the content server, without the version.
    std::string path() const;
    /// Where the archive is served when that is not under its path, else empty.
    std::string url() const;
    std::string versionSuffix() const;
    std::string fileOnDisk() const;

    /// Whether every picture of this version is on disk.
    bool validateGarment() const;
    void deletePicturesOfVersion(int oldVersion) const;

    /// Turns the downloaded file into PNG pictures and deletes it. False when it is missing, damaged or incomplete.
    bool unpack() const;

    std::string manifestKey;
    std::string techType;
    int version = 0;
    int silhouetteId = 0;
    bool usesWebp = false;
    bool isBodyTypeUrl = false;
    std::vector<Piece> pieces;
};

} // namespace velloquin
