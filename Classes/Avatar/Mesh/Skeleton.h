#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Render/Material.h"

#include <map>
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
    /// Null when either file is missing or damaged.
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

private:
    float fittedScale(float side, float stageSide) const;

    float scale_ = 1;
    std::vector<engine::Vec2> uvs_;
    std::vector<std::size_t> triangles_;
    std::map<std::string, std::vector<engine::Vec2>> poses_;
    const std::vector<engine::Vec2>* pose_ = nullptr;
    engine::Material material_;
};

} // namespace velloquin
