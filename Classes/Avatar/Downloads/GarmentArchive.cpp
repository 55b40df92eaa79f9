/*
 * Builds the names of a garment's pictures in the asset cache from its catalogue entry and a
 * version, and turns a downloaded tar into those pictures. The archive and each picture end in the
 * same underscore and version, so files of one version are not taken for another's. unpack ties
 * the steps together: extract, delete the tar and the photographs, convert WebP, then let
 * validateGarment decide. The methods change no member; their effect lies in the files on disk.
 */
#include "Avatar/Downloads/GarmentArchive.h"

#include "Avatar/DecodedPieces.h"
#include "Avatar/Downloads/WebpDecode.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Network/GameConstants.h"
#include "Network/NetworkManager.h"
#include "Platform/AssetCache/WriteInProgress.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/Untar.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace velloquin {
namespace {

std::string archiveName(const GarmentArchive& archive)
{
    return archive.manifestKey + (archive.usesWebp ? ".tar_webp" : ".tar");
}

/// Empty, which names no file, when the catalogue's name would lead out of the asset cache.
std::string pictureOnDisk(const GarmentArchive::Piece& piece, const char* extension, int version)
{
    if (!simple_file_io::isSafeRelativePath(piece.fileName))
        return {};
    // With version 3, "tops/shirt.png" asked for as ".webp" becomes "tops/shirt", the size suffix,
    // then ".webp_3". The version stands after the extension, in the form that versionSuffix
    // gives. A name without a dot is kept whole, since rfind then gives npos.
    const std::string stem = piece.fileName.substr(0, piece.fileName.rfind('.'));
    return NetworkManager::getFilePathOnDisk(stem + GarmentManager::getSizeSuffix() + extension + "_" +
                                             std::to_string(version));
}

bool extract(const std::string& file, const std::string& directory, const std::string& suffix)
{
    // unique_ptr skips its deleter for null, so fclose is not called when the file did not open.
    // The stream is closed on return, before unpack deletes the file.
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(file.c_str(), "rb"), std::fclose);
    return stream && untar(stream.get(), directory.c_str(), suffix.c_str());
}

void deletePhotographs(const std::string& directory)
{
    for (const std::string& name : simple_file_io::getFiles(directory)) {
        // Searched for anywhere in the name because the version follows the extension, as in
        // "shirt.jpg_3".
        if (name.find(".jpg") != std::string::npos)
            simple_file_io::DeleteFile(directory + name);
    }
}

void convertWebpPictures(const GarmentArchive& archive)
{
    for (const GarmentArchive::Piece& piece : archive.pieces) {
        const std::string webp = pictureOnDisk(piece, ".webp", archive.version);
        if (simple_file_io::FileExists(webp)) {
            // The result is not looked at here: a picture that could not be converted leaves no
            // PNG, and validateGarment, which unpack calls last, reports it.
            webp_decode(webp, pictureOnDisk(piece, ".png", archive.version));
            simple_file_io::DeleteFile(webp);
        }
    }
}

} // namespace

bool GarmentArchive::Piece::isIcon() const
{
    return isIconFileName(fileName);
}

std::optional<GarmentArchive> GarmentArchive::find(int garmentId)
{
    GarmentArchive archive{.manifestKey = GarmentManager::getArchiveKey(garmentId)};
    const auto catalogue = readGarments();
    if (!catalogue->isValidIndex(garmentId))
        return std::nullopt;

    archive.techType = catalogue->getGarmentTechType(garmentId);
    archive.version = catalogue->getVersion(garmentId);
    archive.silhouetteId = catalogue->getSilhouetteId(garmentId);
    archive.usesWebp = catalogue->getUseWebp(garmentId);
    archive.isBodyTypeUrl = catalogue->isBodyTypeUrl(garmentId);
    for (const auto& [name, metadata] : catalogue->getGarmentMetadata(garmentId))
        archive.pieces.push_back({name, metadata.path, {metadata.offsetX, metadata.offsetY}});
    return archive;
}

std::string GarmentArchive::path() const
{
    return "garment/" + archiveName(*this);
}

std::string GarmentArchive::url() const
{
    return isBodyTypeUrl ? GameConstants::getInstance()->contentBase() + "/garment_body_type/" + archiveName(*this)
                         : "";
}

std::string GarmentArchive::versionSuffix() const
{
    return "_" + std::to_string(version);
}

std::string GarmentArchive::fileOnDisk() const
{
    return NetworkManager::getFilePathOnDisk(path() + versionSuffix());
}

bool GarmentArchive::validateGarment() const
{
    // A garment with no pieces, or with icons alone, counts as complete, since all_of is true when
    // nothing fails the test.
    return std::all_of(pieces.begin(), pieces.end(), [this](const Piece& piece) {
        return piece.isIcon() || simple_file_io::FileExists(pictureOnDisk(piece, ".png", version));
    });
}

void GarmentArchive::deletePicturesOfVersion(int oldVersion) const
{
    for (const Piece& piece : pieces) {
        const bool isDetail = piece.fileName.find("detail") != std::string::npos;
        const std::string picture = pictureOnDisk(piece, isDetail ? ".jpg" : ".png", oldVersion);
        simple_file_io::DeleteFile(picture);
        if (!isDetail)
            decoded_pieces::removeCopy(picture);
    }
}

bool GarmentArchive::unpack() const
{
    const std::string file = fileOnDisk();
    // Keeps the trailing slash, which deletePhotographs needs because it joins directory and name
    // directly: "cache/garment/x.tar_3" gives "cache/garment/".
    const std::string directory = file.substr(0, file.rfind('/') + 1);
    // The pictures are recorded only once they are drawn, and until they are checked nothing may take them.
    const WriteInProgress mark(directory);
    const bool extracted = extract(file, directory, versionSuffix());
    // A damaged archive goes too: left in the cache, it would answer the next attempt.
    simple_file_io::DeleteFile(file);
    if (!extracted)
        return false;

    deletePhotographs(directory);
    if (usesWebp)
        convertWebpPictures(*this);
    return validateGarment();
}

} // namespace velloquin
