// Building the avatar's group textures, and drawing them.

#include "Avatar/Avatar.h"
#include "Avatar/AvatarHost.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/Downloads/GarmentArchive.h"
#include "Avatar/Figure/Canvas.h"
#include "Avatar/Figure/GroupPainter.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/ManifestManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

Avatar::Avatar() = default;

Avatar::~Avatar()
{
    // Anything registered under this pointer is cancelled before the members go, since a callback
    // that came later would reach a destroyed avatar.
    killCallbacks();
    GarmentManager::calculateCache();
}

void Avatar::killCallbacks()
{
    NetworkManager::GetInstance()->cancelCallBacks(this);
    WorkQueue::getInstance()->removeWorkers(this);
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
}

void Avatar::onExit()
{
    killCallbacks();
    Sprite::onExit();
}

// Built afresh from the slots, the tuck and the held layers, so a result kept across a change of
// clothes is out of date.
DrawRules Avatar::drawRules() const
{
    DrawRules rules{
        .tucked = tucked_, .wearingDress = wearingSlot(kSlotFullBody), .wearingOnePiece = wearingSlot(kSlotOnePiece)};
    for (const auto& entry : layers_)
        rules.heldLayers.insert(entry.first);
    return rules;
}

// The group comes from the rules as they stand at the moment of the call: the same layer can fall
// into another group after a change of tuck or dress. A layer without a group marks nothing.
void Avatar::markGroupOf(int layer)
{
    if (const auto group = drawRules().findGarmentGroup(layer))
        dirtyGroups_.set(*group);
}

// A changed layer also alters how the layers it masks look, so their groups are painted again too,
// even though their own pictures are the same.
void Avatar::markLayerChanged(int layer)
{
    if (layer == kLayerReserved || layer == kLayerUnknown)
        return;
    markGroupOf(layer);
    addMasksToRebuildList(layer);
}

void Avatar::addMasksToRebuildList(int layer)
{
    for (const int masked : drawRules().layersMaskedBy(layer))
        markGroupOf(masked);
}

void Avatar::buildAvatarTexture(bool deferred)
{
    if (deferred)
        postWork(this, "Avatar::buildAvatarTextureWorker", &Avatar::buildAvatarTextureWorker);
    else
        buildAvatarTextureWorker();
}

void Avatar::buildAvatarTextureWorker()
{
    // Without a body texture nothing is consumed: the dirty groups and the completions wait for a
    // later build.
    if (!getTexture())
        return;
    // A completion at the end may drop the last outside reference to the avatar.
    const engine::Ref<Avatar> keepAlive = this;
    // Set before the loop, because `buildGroup` clears it on failure and nothing later in the pass
    // may set it again.
    textureReady_ = true;
    GarmentManager::calculateCache();
    // Has to come before painting, as it can put on or take off undergarments and so mark more
    // groups. It asks for no rebuild, so it does not re-enter this method, and the completions it
    // queues run at the end of this same build.
    calculateUndergarments();

    {
        // The block ends the painter before the unused textures are dropped below, so that nothing
        // it still held counts as in use.
        std::optional<GroupPainter::ModernBody> modernBody;
        if (usesModernBody())
            modernBody = {body_.avatarId, body_.forcedSilhouette};
        GroupPainter painter(layers_, modernBody);
        for (int group = 0; group < DrawRules::kGroupCount; ++group) {
            if (!dirtyGroups_[group])
                continue;
            // Cleared before painting, because a failure can mark other groups. If group 4 fails
            // and marks 2 and 6, group 6 is still painted in this pass, while 2 waits for the next
            // build.
            dirtyGroups_.reset(group);
            figure_ = nullptr;
            // A group that was left half painted stays dirty, so that the next build shows the rest of the look.
            if (!buildGroup(group, painter))
                dirtyGroups_.set(group);
        }
        meshReport_ = painter.getMeshReport();
    }
    GarmentManager& registry = *GarmentManager::singleton();
    registry.removeUnusuedGarmentTextures();
    registry.clearGarmentPieceCache();
    engine::textureCache().removeUnusedTextures();

    // The list is emptied before the first call, so a completion that queues another or starts a
    // build neither disturbs this loop nor runs twice.
    for (const auto& completion : std::exchange(completions_, {}))
        completion();
}

// False means that a piece could not be painted: the group is left without a texture. A group
// without pieces counts as built, and its null texture is skipped when the figure is composed.
bool Avatar::buildGroup(int group, GroupPainter& painter)
{
    groupTextures_[group] = nullptr;
    const DrawRules rules = drawRules();
    // Copies, because handling a failed piece can erase entries from `layers_` while `info` is
    // still in use.
    std::vector<GarmentPieceInfo> pieces;
    for (const auto& [layer, info] : layers_) {
        if (rules.findGarmentGroup(layer) == group && !isIconFileName(info.fileName))
            pieces.push_back(info);
    }
    if (pieces.empty())
        return true;

    Canvas canvas(GarmentManager::getCanvasSize());
    for (const GarmentPieceInfo& info : pieces) {
        const GroupPainter::Result result = painter.paint(info, rules, canvas);
        if (result == GroupPainter::Result::Painted)
            continue;
        canvas.finish();
        if (result == GroupPainter::Result::PictureMissing)
            handleFailedPiece(info);
        else
            showAvatarConnectionAlert();
        // Keeps `draw` from showing an incomplete figure until a later build starts.
        textureReady_ = false;
        // The failed garment may have been taken off just now, and what it covered then needs its
        // undergarment back.
        calculateUndergarments();
        return false;
    }
    groupTextures_[group] = canvas.finish();
    return true;
}

void Avatar::handleFailedPiece(const GarmentPieceInfo& info)
{
    GarmentManager& registry = *GarmentManager::singleton();
    const Garment* garment = registry.getGarmentForID(info.garmentId);
    Pixlog::logEvent("Error", {{"error_type", "garment_error"},
                               {"type", "failed_load"},
                               {"item_id", garment ? garment->catalogueId : info.garmentId},
                               {"garment_id", info.fileName},
                               {"source", registry.getMeshDataForPiece(info.fileName)}});
    engine::logWarning(StringUtil::format("Garmet load failed! Name:[%s]", info.fileName));

    // A slash in the name is the only sign of a download: for "12/hat" the garment is taken off,
    // while a plain "hat" is logged and stays on.
    const bool wasDownloaded = info.fileName.find('/') != std::string::npos;
    if (wasDownloaded)
        removeCorruptGarment(info.garmentId);
}

/// Takes the garment off and forgets its download, so that the next request fetches it afresh.
void Avatar::removeCorruptGarment(int garmentId)
{
    // Loops over a copy, since `RemoveGarment` takes entries out of `worn_`. No rebuild is
    // requested, because this is reached from within a build.
    for (const auto& garment : getGarments()) {
        if (garment->id == garmentId)
            RemoveGarment(garment, false);
    }
    if (const auto archive = GarmentArchive::find(garmentId)) {
        simple_file_io::DeleteFile(archive->fileOnDisk());
        ManifestManager::getInstance()->addTarVersionToManifest(archive->manifestKey, ManifestManager::kNotRecorded);
        ManifestManager::getInstance()->saveTarManifestToDisk();
    }
}

// The first entry lies furthest back. With a one-part body every group lies in front of it. With a
// right part, group 0 goes behind that part, the main texture sits between groups 1 and 2, and the
// left part between 6 and 7. Entries may be null; `Canvas::draw` skips those.
std::vector<engine::Texture*> Avatar::texturesInDrawOrder() const
{
    const auto& groups = groupTextures_;
    if (!body_.rightPart)
        return {getTexture(), groups[2], groups[0], groups[1], groups[3],
                groups[4],    groups[5], groups[6], groups[7], groups[8]};
    return {groups[0], body_.rightPart, groups[1], getTexture(),   groups[2], groups[3],
            groups[4], groups[5],       groups[6], body_.leftPart, groups[7], groups[8]};
}

// Composed on the first request and kept until a build repaints a group. If the canvas could not
// be made, the result is null and the next call tries again.
engine::Texture* Avatar::getFigureTexture()
{
    if (!figure_) {
        Canvas canvas(GarmentManager::getCanvasSize());
        for (engine::Texture* texture : texturesInDrawOrder())
            canvas.draw({.texture = texture});
        figure_ = canvas.finish();
    }
    return figure_;
}

void Avatar::draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld)
{
    if (usesModernBody() && !body_.ready)
        showLoadingWheel(true);
    else if (textureReady_)
        onDraw(renderer, nodeToWorld);
}

void Avatar::onDraw(engine::Renderer& renderer, const engine::Transform& nodeToWorld)
{
    if (engine::Texture* figure = getFigureTexture())
        renderer.addQuad({.texture = figure}, engine::makeQuad({{}, figure->getContentSize()}), nodeToWorld,
                         getGlobalZOrder());
}

// A container of neither type leaves the picture null, and that is passed on as it is.
void Avatar::takeSnap(engine::Node* container, SnapshotCallback callback)
{
    engine::Ref<engine::RenderTexture> picture;
    if (auto* layout = dynamic_cast<AvatarPlacableLayout*>(container))
        picture = layout->render(false);
    else if (dynamic_cast<DynamicButton*>(container))
        picture = renderOnWhite(container->getContentSize(), getFigureTexture());
    deliverSnapshot(*this, picture, std::move(callback));
}

} // namespace velloquin
