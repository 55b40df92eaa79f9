#include "Avatar/Mesh/Skeleton.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValueIterator.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

#include <cmath>
#include <optional>

namespace velloquin {
namespace {

constexpr engine::Size kStage{3072, 4096};

/// Empty unless the list holds whole pairs of finite numbers.
std::vector<engine::Vec2> readPoints(const GameJSONValue& list)
{
    std::vector<float> numbers;
    for (const auto& element : list.elements()) {
        const double number = element.GetDouble();
        if (!(std::abs(number) < 1e6))
            return {};
        numbers.push_back(static_cast<float>(number));
    }
    std::vector<engine::Vec2> points;
    if (numbers.size() % 2 == 0) {
        for (std::size_t i = 0; i < numbers.size(); i += 2)
            points.emplace_back(numbers[i], numbers[i + 1]);
    }
    return points;
}

/// Rasterising reaches the pixels that an edge of the part touches.
engine::Rect pixelsTouched(const engine::Rect& part)
{
    return {std::floor(part.minX()), std::floor(part.minY()), std::ceil(part.maxX()) - std::floor(part.minX()),
            std::ceil(part.maxY()) - std::floor(part.minY())};
}

} // namespace

engine::Ref<Skeleton> Skeleton::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale)
{
    // The atlas's one region is the whole picture, so there is nothing in it to read.
    if (engine::fileUtils().getStringFromFile(atlasFile).empty())
        return nullptr;
    return parse(engine::fileUtils().getStringFromFile(skeletonFile), scale);
}

engine::Ref<Skeleton> Skeleton::parse(const std::string& text, float scale)
{
    const GameJSONValue file = parseJson(text);
    auto skeleton = engine::make<Skeleton>();
    skeleton->scale_ = scale;
    skeleton->uvs_ = readPoints(file["uvs"]);

    for (const auto& element : file["triangles"].elements()) {
        const auto corner = static_cast<std::size_t>(element.GetInt());
        if (corner >= skeleton->uvs_.size())
            return nullptr;
        skeleton->triangles_.push_back(corner);
    }
    if (skeleton->triangles_.empty() || skeleton->triangles_.size() % 3 != 0)
        return nullptr;

    for (const auto& [name, points] : file["poses"].members()) {
        const auto& pose = skeleton->poses_[std::string(name)] = readPoints(points);
        if (pose.size() != skeleton->uvs_.size())
            return nullptr;
    }
    return skeleton;
}

bool Skeleton::setAnimation(const std::string& name)
{
    const auto found = poses_.find(name);
    pose_ = found == poses_.end() ? nullptr : &found->second;
    return pose_ != nullptr;
}

void Skeleton::setTexture(engine::Texture* texture)
{
    material_.texture = texture;
}

/// The devices' scales are rounded (0.188 for 3/16). Taken literally they would move a face two pixels off its head.
float Skeleton::fittedScale(float side, float stageSide) const
{
    const float exact = side / stageSide;
    return std::abs(exact - scale_) < 0.01f * scale_ ? exact : scale_;
}

engine::Rect Skeleton::drawOverride(std::optional<engine::Rect> within) const
{
    if (!pose_ || !material_.texture)
        return {};
    const engine::Size canvas = material_.texture->getContentSize();
    const auto toCanvas =
        engine::Transform::translation({0, canvas.height}) *
        engine::Transform::scaling(fittedScale(canvas.width, kStage.width), -fittedScale(canvas.height, kStage.height));

    // A texel more on each side, which linear sampling reaches at the content's edge.
    const engine::Rect content = material_.texture->getContentRect();
    const engine::Rect sampled{(content.minX() - 1) / canvas.width, (content.minY() - 1) / canvas.height,
                               (content.size.width + 2) / canvas.width, (content.size.height + 2) / canvas.height};
    std::vector<engine::Vertex> vertices;
    vertices.reserve(triangles_.size());
    std::optional<engine::Rect> drawn;
    for (std::size_t first = 0; first + 2 < triangles_.size(); first += 3) {
        const std::size_t corners[] = {triangles_[first], triangles_[first + 1], triangles_[first + 2]};
        engine::Rect texels{uvs_[corners[0]], {}};
        for (const std::size_t corner : corners)
            texels = texels.unionWith({uvs_[corner], {}});
        if (content.size.width <= 0 || content.size.height <= 0 || !texels.intersects(sampled))
            continue;
        engine::Rect reached{toCanvas.apply((*pose_)[corners[0]]), {}};
        for (const std::size_t corner : corners)
            reached = reached.unionWith({toCanvas.apply((*pose_)[corner]), {}});
        if (within && !pixelsTouched(reached).intersects(*within))
            continue;
        for (const std::size_t corner : corners)
            vertices.push_back({.position = (*pose_)[corner], .texCoord = uvs_[corner]});
        drawn = drawn ? drawn->unionWith(reached) : reached;
    }
    if (vertices.empty())
        return {};
    engine::renderer().drawTrianglesNow(material_, vertices, toCanvas);
    return pixelsTouched(*drawn);
}

} // namespace velloquin
