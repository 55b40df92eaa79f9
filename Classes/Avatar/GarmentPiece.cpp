#include "Avatar/GarmentPiece.h"

#include "Avatar/DecodedPieces.h"
#include "Avatar/Figure/Canvas.h"
#include "Avatar/GarmentManager.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Network/NetworkManager.h"
#include "Platform/AssetCache/FileManager.h"
#include "Utilities/SimpleFileIO.h"

#include <cmath>
#include <unordered_map>

namespace velloquin {
namespace {

/// What a piece keeps of the pieces below it, and the green program removes.
constexpr engine::Color4 kKeyGreen{engine::colors::kGreen};
/// How far from a pixel the green program looks for key green that may have spilled onto it.
constexpr float kSpillReach = 4;

/// What measuring a piece's picture found, for as long as its file stays the same. The picture is decoded again
/// for every build that paints it, and measuring all its pixels each time cost a tenth of a build.
struct Measurement {
    simple_file_io::FileStamp stamp;
    int version = 0;
    engine::Rect content;
    engine::Rect withoutKey;
};

/// By the picture's path. Emptied when it grows past this, a closet's worth of pieces.
constexpr std::size_t kMostMeasurements = 4096;

std::unordered_map<std::string, Measurement>& measurements()
{
    static std::unordered_map<std::string, Measurement> measured;
    return measured;
}

/// A piece's picture has the size of the whole figure, and is mostly empty or key green.
void measure(engine::Texture& picture, const std::string& path, int version)
{
    const auto stamp = simple_file_io::getFileStamp(path);
    auto& known = measurements();
    const auto found = known.find(path);
    if (stamp && found != known.end() && found->second.stamp == *stamp && found->second.version == version) {
        picture.setMeasuredContent(found->second.content, found->second.withoutKey);
        return;
    }
    if (!picture.measureContent(kKeyGreen) || !stamp)
        return;
    if (known.size() >= kMostMeasurements)
        known.clear();
    known[path] = {*stamp, version, picture.getContentRect(), picture.getContentRectWithoutKey()};
}

/// A packaged picture is decoded as any picture of the game, and measured once while its file stays the same.
engine::Texture* loadPackaged(const std::string& path, int version)
{
    engine::Texture* picture = engine::textureCache().addImage(path, false, version);
    if (picture)
        measure(*picture, path, version);
    return picture;
}

/// A downloaded picture is kept decoded beside its file. Its name carries the garment's version, so a texture of the
/// same name that this build has loaded already is of the same version, and measured.
engine::Texture* loadDownloaded(const std::string& path, int version)
{
    if (engine::Texture* loaded = engine::textureCache().getTextureForKey(path))
        return loaded;
    const decoded_pieces::Picture decoded = decoded_pieces::load(path, version, kKeyGreen);
    if (!decoded.image)
        return nullptr;
    engine::Texture* picture = engine::textureCache().addTexture(
        engine::make<engine::Texture>(static_cast<int>(decoded.size.width), static_cast<int>(decoded.size.height),
                                      decoded.image.get(), decoded.imageRect.origin),
        path);
    picture->setMeasuredContent(decoded.content, decoded.withoutKey);
    return picture;
}

} // namespace

std::string GarmentPiece::findFileName(const std::string& name)
{
    constexpr std::string_view kExtension = ".png";
    const std::size_t extension = name.find(kExtension);
    const std::string versionSuffix = extension == std::string::npos ? "" : name.substr(extension + kExtension.size());
    const std::string onDisk = NetworkManager::getFilePathOnDisk(name);
    const std::string path =
        onDisk.substr(0, onDisk.rfind(kExtension)) + GarmentManager::getScreenSuffix() + versionSuffix;
    return simple_file_io::FileExists(path) ? path : name;
}

bool GarmentPiece::initWithoutShader(const std::string& fileName, int version)
{
    // A download that has gone missing is the avatar's to report and mend, not a fault of the package.
    const std::string path = findFileName(fileName);
    if (!engine::fileUtils().isFileExist(path))
        return false;
    engine::Texture* picture = path == fileName ? loadPackaged(path, version) : loadDownloaded(path, version);
    if (!picture || !initWithTexture(picture))
        return false;
    FileManager::mgr.updateFile(fileName, 0);
    drawnTexture = getTexture();
    return true;
}

engine::Vec2 GarmentPiece::getCanvasPosition() const
{
    const engine::Vec2 position = offset / GarmentManager::getOffsetFactor() + getOffsetPosition();
    return {std::floor(position.x), std::floor(position.y)};
}

engine::Rect GarmentPiece::getKeyedPart() const
{
    const engine::Rect kept = drawnTexture->getContentRectWithoutKey();
    if (!kept.size.hasArea())
        return {};
    const engine::Rect withNeighbours(kept.minX() - kSpillReach, kept.minY() - kSpillReach,
                                      kept.size.width + 2 * kSpillReach, kept.size.height + 2 * kSpillReach);
    return withNeighbours.intersection(drawnTexture->getContentRect());
}

void GarmentPiece::maskGarmentPiece(const GarmentPieceInfo& maskInfo)
{
    const auto mask = GarmentManager::singleton()->loadGarmentPiece(maskInfo);
    if (!mask->getLoadFailed())
        maskGarmentPieceWithTexture(mask->getTexture(), (mask->offset - offset) / GarmentManager::getOffsetFactor());
}

void GarmentPiece::maskGarmentPieceWithTexture(engine::Texture* mask, engine::Vec2 maskOffset)
{
    if (!mask || !drawnTexture)
        return;
    engine::Material material{
        .program = engine::programCache().getProgram("MaskiPhone4"), .texture = drawnTexture, .mask = mask};
    material.setUniform("u_maskSize", mask->getContentSize());
    material.setUniform("u_texSize", drawnTexture->getContentSize());
    material.setUniform("u_offset", maskOffset);

    Canvas masked(drawnTexture->getContentSize());
    masked.draw(material, {}, getKeyedPart());
    if (auto texture = masked.finish())
        drawnTexture = texture;
}

void GarmentPiece::draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld)
{
    if (drawnTexture)
        renderer.addQuad({.texture = drawnTexture}, engine::makeQuad({{}, drawnTexture->getContentSize()}),
                         nodeToWorld);
}

} // namespace velloquin
