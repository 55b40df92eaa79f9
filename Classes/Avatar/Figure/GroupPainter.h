#pragma once

#include "Avatar/Figure/DrawRules.h"
#include "Avatar/Garment.h"
#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"

#include <map>
#include <optional>

namespace velloquin {

class Canvas;
class GarmentPiece;
class Skeleton;

/// Paints pieces into their group's canvas during one build: keys out their green, bends them to a modern body, and
/// cuts them by the pieces that cover them.
class GroupPainter {
public:
    struct ModernBody {
        int avatarId;
        int forcedSilhouette;
    };
    enum class Result { Painted, PictureMissing, MeshMissing };

    /// `layers` is the avatar's own map, and is read as it is at each call.
    GroupPainter(const std::map<int, GarmentPieceInfo>& layers, std::optional<ModernBody> modernBody);
    ~GroupPainter();

    Result paint(const GarmentPieceInfo& info, const DrawRules& rules, Canvas& group);

    const std::string& getMeshReport() const { return report_; }

private:
    void paintOnClassicBody(GarmentPiece& piece, const std::vector<int>& masks, Canvas& group);
    Result paintOnModernBody(GarmentPiece& piece, const std::vector<int>& masks, Canvas& group);
    /// False when the mask's mesh is missing.
    bool startMask(GarmentPiece& piece, int maskLayer);

    /// The mesh file's path; empty for a piece that has no mesh on this body; nothing when its file is missing.
    std::optional<std::string> findMeshFromData(const GarmentPiece& piece);
    /// Leaves the picture as it is when the mesh is damaged, and has the garment's meshes fetched again. Given
    /// `within`, the bent picture is whole only there.
    engine::Ref<engine::Texture> bend(engine::Texture* picture, const std::string& meshPath, int garmentId,
                                      std::optional<engine::Rect> within = std::nullopt);
    /// Deleted by `loadSpineSkeleton` in this build, since it could not be read.
    bool wasFoundDamaged(const std::string& meshPath) const;
    engine::Ref<Skeleton> loadSpineSkeleton(const std::string& skeletonFile, const std::string& atlasFile);

    const std::map<int, GarmentPieceInfo>& layers_;
    std::optional<ModernBody> modernBody_;
    std::string report_;
    /// A mask's picture on a whole canvas, and bent where the pieces that it has cut so far lie.
    struct BentMask {
        engine::Ref<engine::Texture> picture;
        std::string meshPath;
        int garmentId = 0;
        engine::Ref<engine::Texture> bent;
        /// Where `bent` is whole; the whole canvas for a mask that is not bent.
        std::optional<engine::Rect> bentFor;
    };
    /// A jacket masks half a dozen pieces, so what has been loaded and bent is kept for the build.
    std::map<std::string, BentMask> bentMasks_;
    std::map<std::string, engine::Ref<Skeleton>> skeletons_;
};

/// Tells the player that the avatar's files are incomplete, and offers a restart.
void showAvatarConnectionAlert();

} // namespace velloquin
