/*
 * Paints one garment piece at a time into its group's canvas, on either a classic or a modern
 * body. On a classic body the piece is masked and its green is keyed out in the final draw. On a
 * modern body it is keyed first, bent by a skeleton mesh, cut by masks bent in the same way, and
 * then drawn. Loaded skeletons and bent masks are kept in the painter and shared by the pieces of
 * a build. A missing picture or mesh ends the piece before anything reaches the group.
 */
#include "Avatar/Figure/GroupPainter.h"

#include "Avatar/AvatarHost.h"
#include "Avatar/Downloads/GarmentArchive.h"
#include "Avatar/Figure/Canvas.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/GarmentPiece.h"
#include "Avatar/Mesh/SilhouetteMeshes.h"
#include "Avatar/Mesh/Skeleton.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

// PassThrough is for a picture that was keyed earlier: the same program draws it with its keying
// switched off.
enum class GreenKey { Remove, PassThrough };

engine::Material greenScreen(engine::Texture* picture, GreenKey key)
{
    engine::Material material{.program = engine::programCache().getProgram("GreenScreenDroid"),
                              .texture = picture,
                              .blend = engine::kBlendStraightAlpha};
    // The size comes from the picture, so without one the uniform is left unset.
    if (picture) {
        const engine::Size size = picture->getContentSize();
        material.setUniform("u_size", {size.width, size.height, key == GreenKey::PassThrough ? 1.f : 0.f});
    }
    return material;
}

/// The piece alone, at its place on a whole canvas; of a keyed picture, only the part that keying leaves.
engine::Ref<engine::Texture> onCanvas(const GarmentPiece& piece, const engine::Material& material,
                                      std::optional<engine::Rect> part = std::nullopt)
{
    Canvas canvas(GarmentManager::getCanvasSize());
    canvas.draw(material, piece.getCanvasPosition(), part);
    return canvas.finish();
}

/// The silhouette of a garment that has none in the catalogue.
int fallbackSilhouette(const std::string& meshName)
{
    // Tried in order, and the first part found anywhere in the mesh name wins: "underwear_top"
    // gives 17, not 36. A name that matches nothing gives 0.
    constexpr std::pair<const char*, int> kByMeshName[] = {{"bra", 19},    {"underwear", 17}, {"hair_front", 24},
                                                           {"makeup", 44}, {"top", 36},       {"pants", 35}};
    for (const auto& [part, silhouetteId] : kByMeshName) {
        if (meshName.find(part) != std::string::npos)
            return silhouetteId;
    }
    return 0;
}

/// How far from a pixel of a piece the mask program reads its mask: three pixels across, and one more that linear
/// sampling blends in.
constexpr float kMaskReach = 4;

// Shared edges count as inside, so a rectangle contains itself.
bool contains(const engine::Rect& outer, const engine::Rect& inner)
{
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX() &&
           outer.maxY() >= inner.maxY();
}

float meshScale()
{
    if (DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD())
        return DeviceInfo::isDevicePhone6Plus() ? 0.3375f : DeviceInfo::isDevicePhone6() ? 0.225f : 0.375f;
    return GarmentManager::getScreenSuffix() == "_phone.png" ? 0.1593f : 0.188f;
}

} // namespace

// Called here when a mesh file turns out to be unreadable.
void showAvatarConnectionAlert()
{
    AvatarHost::current().internetConnectivityShowAlert(
        localizedBuiltin("Connection Error"),
        localizedBuiltin(
            "There was an error communicating with the game servers. Please tap restart to restart the game."));
}

// Keeps a reference to the map, which therefore has to outlive the painter.
GroupPainter::GroupPainter(const std::map<int, GarmentPieceInfo>& layers, std::optional<ModernBody> modernBody)
    : layers_(layers), modernBody_(modernBody)
{}

// Defined here because the header only forward-declares Skeleton, which the cached references
// point to.
GroupPainter::~GroupPainter() = default;

GroupPainter::Result GroupPainter::paint(const GarmentPieceInfo& info, const DrawRules& rules, Canvas& group)
{
    const auto piece = GarmentManager::singleton()->loadGarmentPiece(info);
    // Leaves before the group's canvas is touched.
    if (piece->getLoadFailed())
        return Result::PictureMissing;

    const std::vector<int> masks = rules.calculateMask(info.layer, info.fileName);
    if (modernBody_)
        return paintOnModernBody(*piece, masks, group);
    paintOnClassicBody(*piece, masks, group);
    return Result::Painted;
}

void GroupPainter::paintOnClassicBody(GarmentPiece& piece, const std::vector<int>& masks, Canvas& group)
{
    // A mask layer must be a key of the map, or at() throws. The held layers in the rules
    // therefore have to agree with the map given to the constructor.
    for (const int layer : masks)
        piece.maskGarmentPiece(layers_.at(layer));
    group.draw(greenScreen(piece.drawnTexture, GreenKey::Remove), piece.getCanvasPosition(), piece.getKeyedPart());
}

GroupPainter::Result GroupPainter::paintOnModernBody(GarmentPiece& piece, const std::vector<int>& masks, Canvas& group)
{
    report_ += "GarmentPiece: " + piece.getGarmentPieceInfo().fileName;
    const auto meshPath = findMeshFromData(piece);
    if (meshPath && meshPath->empty())
        report_ += piece.meshName == kNoMesh ? " meshName is none" : " no mesh assigned";
    report_ += '\n';
    // The report line has been ended by now, so a piece whose mesh is missing is still listed.
    if (!meshPath)
        return Result::MeshMissing;

    const engine::Material keyed = greenScreen(piece.drawnTexture, GreenKey::Remove);
    // A piece without a mesh is drawn straight at its own place, and its masks are not applied.
    if (meshPath->empty()) {
        group.draw(keyed, piece.getCanvasPosition(), piece.getKeyedPart());
        return Result::Painted;
    }

    // Keying comes before bending, so the mesh moves a picture already free of green. The result
    // covers the whole canvas, which is why the last draw gives no position and uses PassThrough.
    piece.drawnTexture =
        bend(onCanvas(piece, keyed, piece.getKeyedPart()), *meshPath, piece.getGarmentPieceInfo().garmentId);
    for (const int layer : masks) {
        if (!startMask(piece, layer))
            return Result::MeshMissing;
    }
    group.draw(greenScreen(piece.drawnTexture, GreenKey::PassThrough));
    return Result::Painted;
}

// Prepares the mask once per file name, widens its bent area if this piece needs more of it, then
// cuts the piece.
bool GroupPainter::startMask(GarmentPiece& piece, int maskLayer)
{
    const GarmentPieceInfo& info = layers_.at(maskLayer);
    if (!bentMasks_.contains(info.fileName)) {
        const auto mask = GarmentManager::singleton()->loadGarmentPiece(info);
        // A mask whose picture fails to load is skipped and the piece stays uncut by it. Nothing
        // is stored, so the next piece tries to load it again.
        if (mask->getLoadFailed())
            return true;
        const auto meshPath = findMeshFromData(*mask);
        if (!meshPath)
            return false;
        // The mask keeps its green, which is where the piece must survive. Without a mesh it is empty, and cuts all.
        if (meshPath->empty())
            bentMasks_[info.fileName] = {.bent = Canvas(GarmentManager::getCanvasSize()).finish()};
        else
            bentMasks_[info.fileName] = {.picture = onCanvas(*mask, {.texture = mask->drawnTexture}),
                                         .meshPath = *meshPath,
                                         .garmentId = info.garmentId,
                                         .bentFor = engine::Rect()};
    }
    // A new entry with a mesh starts with an empty bentFor, meaning bent nowhere yet. An entry
    // without a mesh has no bentFor, so the bending below passes it by.
    BentMask& mask = bentMasks_[info.fileName];
    // Masking reads the mask only where the piece holds anything, and a few pixels beside it.
    const engine::Rect read = piece.drawnTexture->getContentRect();
    // Content from x 100 with a width of 50 needs the mask from 96 to 154, a width of 58.
    const engine::Rect needed(read.minX() - kMaskReach, read.minY() - kMaskReach, read.size.width + 2 * kMaskReach,
                              read.size.height + 2 * kMaskReach);
    if (mask.bentFor && !contains(*mask.bentFor, needed)) {
        // The area only grows, so what earlier pieces needed stays whole: 96 to 154 joined with
        // 140 to 200 gives 96 to 200. Bending starts again from the unbent picture, since a bent
        // one would be distorted twice.
        const engine::Rect within = mask.bentFor->size.hasArea() ? mask.bentFor->unionWith(needed) : needed;
        mask.bent = bend(mask.picture, mask.meshPath, mask.garmentId, within);
        // Getting the same picture back means that the mesh is damaged. Clearing bentFor makes the
        // unbent mask count for the whole canvas, so no later piece tries to bend it again.
        mask.bentFor = mask.bent == mask.picture ? std::nullopt : std::optional(within);
    }
    piece.maskGarmentPieceWithTexture(mask.bent);
    return true;
}

// Picks a silhouette for the garment and the avatar, then the mesh whose suffix matches the
// piece's layer. It reads modernBody_ unchecked, so it may be called only when there is a modern
// body.
std::optional<std::string> GroupPainter::findMeshFromData(const GarmentPiece& piece)
{
    if (piece.meshName == kNoMesh)
        return "";
    const GarmentPieceInfo& info = piece.getGarmentPieceInfo();
    const GarmentArchive garment = GarmentArchive::find(info.garmentId).value_or(GarmentArchive{});
    // Built-in garments with ids of zero or less, and garments that have no silhouette recorded,
    // are judged by their mesh name.
    const int ownId =
        info.garmentId > 0 && garment.silhouetteId != 0 ? garment.silhouetteId : fallbackSilhouette(piece.meshName);
    const auto silhouette = SilhouetteMeshes::choose(ownId, modernBody_->forcedSilhouette, garment.techType);
    if (!silhouette)
        return "";

    const std::string bodyType = bodyTypeOfAvatar(modernBody_->avatarId);
    if (!silhouette->supports(bodyType)) {
        report_ += "     Mesh: Not supported ";
        return "";
    }
    for (const auto& entry : silhouette->meshes) {
        if (entry.layerSuffix != GarmentManager::getSuffixForLayer(info.layer))
            continue;
        const MeshFile mesh = silhouette->fileFor(entry, bodyType);
        // The pieces that share a damaged mesh all go unbent, as the first did; it is not missing for them.
        if (!simple_file_io::FileExists(mesh.fileOnDisk()) && !wasFoundDamaged(mesh.fileOnDisk())) {
            report_ += "     Mesh: File not found";
            // Logs the file and asks for the garment again; the caller still gets nothing for this
            // build.
            GarmentDownloadManager::getInstance()->handleMeshNotFound(info.garmentId, mesh.fileOnDisk());
            return std::nullopt;
        }
        report_ += StringUtil::format("     Mesh: %d / %s_%d", mesh.silhouetteId, mesh.fileName, mesh.version);
        return mesh.fileOnDisk();
    }
    return "";
}

engine::Ref<engine::Texture> GroupPainter::bend(engine::Texture* picture, const std::string& meshPath, int garmentId,
                                                std::optional<engine::Rect> within)
{
    // Has to be read before loading, which stores an entry even on failure. It limits the new
    // download request to the first piece that meets a damaged mesh.
    const bool triedBefore = skeletons_.contains(meshPath);
    const auto skeleton = loadSpineSkeleton(meshPath, "base.atlas.txt");
    if (!skeleton) {
        if (!triedBefore)
            GarmentDownloadManager::getInstance()->handleMeshNotFound(garmentId, meshPath);
        return picture;
    }
    Canvas bent(GarmentManager::getCanvasSize());
    skeleton->setTexture(picture);
    bent.markDrawn(skeleton->drawOverride(within));
    // The skeleton stays cached for later pieces, so it is not left holding this one's picture.
    skeleton->setTexture(nullptr);
    return bent.finish();
}

// A stored null means that loading was tried and failed; no entry means that it was not tried.
bool GroupPainter::wasFoundDamaged(const std::string& meshPath) const
{
    const auto loaded = skeletons_.find(meshPath);
    return loaded != skeletons_.end() && !loaded->second;
}

engine::Ref<Skeleton> GroupPainter::loadSpineSkeleton(const std::string& skeletonFile, const std::string& atlasFile)
{
    if (const auto loaded = skeletons_.find(skeletonFile); loaded != skeletons_.end())
        return loaded->second;

    auto skeleton = Skeleton::createWithFile(skeletonFile, atlasFile, meshScale());
    // A mesh that loads but lacks this animation is treated like one that cannot be read.
    if (!skeleton || !skeleton->setAnimation("size5")) {
        // Deleted, it is fetched again; kept, it would answer every later download from the cache.
        simple_file_io::DeleteFile(skeletonFile);
        showAvatarConnectionAlert();
        skeleton = nullptr;
    }
    // A failure is stored as null too, so the file is deleted and the player alerted once per mesh
    // in a build.
    return skeletons_[skeletonFile] = skeleton;
}

} // namespace velloquin
