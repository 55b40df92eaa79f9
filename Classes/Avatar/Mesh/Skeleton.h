#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Render/Material.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// A triangle mesh that bends a canvas-sized picture to a body. Its file is JSON:
///
///     {"uvs": [u, v, ...], "triangles": [i, j, k, ...], "poses": {"size5": [x, y, ...]}}
///
/// The uvs run from the picture's top left. Poses lie on a stage of 3072 by 4096 with its origin at the bottom left.
/// A pose is still: there is no time in it.
class Skeleton : public engine::Object {
public:
    /// Null when either file is missing or damaged. A skeleton file is parsed once for as long as it stays the same
    /// (its size, node and time of change): every build of a modern figure bends its pieces with the skeletons of
    /// their meshes, and parsing them anew was a quarter of the game's own work in such a build.
    static engine::Ref<Skeleton> createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                float scale);
    static engine::Ref<Skeleton> parse(const std::string& text, float scale);

    /// False when there is no pose of that name.
    bool setAnimation(const std::string& name);
    /// The picture to bend, in place of the atlas's.
    void setTexture(engine::Texture* texture);

    /// Draws into the open render texture with the picture's top as the first row, so that the result can be used like
    /// any loaded picture. Leaves out the triangles that would bend only the picture's transparent part, and, when
    /// `within` is given, those that reach no pixel of it: inside it the result is the same. Answers the part of the
    /// render texture that it may have drawn into, in its pixels from the first row.
    engine::Rect drawOverride(std::optional<engine::Rect> within = std::nullopt) const;

    /// What a skeleton file holds, shared by the skeletons made from it.
    struct Mesh {
        std::vector<engine::Vec2> uvs;
        std::vector<std::size_t> triangles;
        std::map<std::string, std::vector<engine::Vec2>, std::less<>> poses;
    };

private:
    static std::shared_ptr<const Mesh> parseMesh(const std::string& text);
    static engine::Ref<Skeleton> withMesh(std::shared_ptr<const Mesh> mesh, float scale);

    float fittedScale(float side, float stageSide) const;

    float scale_ = 1;
    std::shared_ptr<const Mesh> mesh_;
    const std::vector<engine::Vec2>* pose_ = nullptr;
    engine::Material material_;
};

} // namespace velloquin
