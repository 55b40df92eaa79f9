#include "Avatar/Mesh/Skeleton.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValueIterator.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Utilities/SimpleFileIO.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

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

/// The meshes parsed from their files, by path, with the stamp of the file that each was parsed from. Main thread.
struct ParsedFile {
    simple_file_io::FileStamp stamp;
    std::shared_ptr<const Skeleton::Mesh> mesh;
};

/// Emptied when it grows past this, far more meshes than a closet's garments use.
constexpr std::size_t kMostParsedFiles = 512;

std::unordered_map<std::string, ParsedFile>& parsedFiles()
{
    static std::unordered_map<std::string, ParsedFile> parsed;
    return parsed;
}

} // namespace

engine::Ref<Skeleton> Skeleton::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                               float scale)
{
    // The atlas's one region is the whole picture, so there is nothing in it to read.
    if (engine::fileUtils().getStringFromFile(atlasFile).empty())
        return nullptr;
    const std::optional<simple_file_io::FileStamp> stamp = simple_file_io::getFileStamp(skeletonFile);
    auto& parsed = parsedFiles();
    if (const auto found = parsed.find(skeletonFile); found != parsed.end()) {
        if (stamp && found->second.stamp == *stamp)
            return withMesh(found->second.mesh, scale);
        parsed.erase(found);
    }
    auto mesh = parseMesh(engine::fileUtils().getStringFromFile(skeletonFile));
    if (!mesh)
        return nullptr;
    // A file replaced while it was read is parsed again next time: which of the two this is, is not known.
    if (stamp && simple_file_io::getFileStamp(skeletonFile) == stamp) {
        if (parsed.size() >= kMostParsedFiles)
            parsed.clear();
        parsed[skeletonFile] = {*stamp, mesh};
    }
    return withMesh(std::move(mesh), scale);
}

engine::Ref<Skeleton> Skeleton::parse(const std::string& text, float scale)
{
    auto mesh = parseMesh(text);
    return mesh ? withMesh(std::move(mesh), scale) : nullptr;
}

std::shared_ptr<const Skeleton::Mesh> Skeleton::parseMesh(const std::string& text)
{
    const GameJSONValue file = parseJson(text);
    auto mesh = std::make_shared<Mesh>();
    mesh->uvs = readPoints(file["uvs"]);

    for (const auto& element : file["triangles"].elements()) {
        const auto corner = static_cast<std::size_t>(element.GetInt());
        if (corner >= mesh->uvs.size())
            return nullptr;
        mesh->triangles.push_back(corner);
    }
    if (mesh->triangles.empty() || mesh->triangles.size() % 3 != 0)
        return nullptr;

    for (const auto& [name, points] : file["poses"].members()) {
        const auto& pose = mesh->poses[std::string(name)] = readPoints(points);
        if (pose.size() != mesh->uvs.size())
            return nullptr;
    }
    return mesh;
}

engine::Ref<Skeleton> Skeleton::withMesh(std::shared_ptr<const Mesh> mesh, float scale)
{
    auto skeleton = engine::make<Skeleton>();
    skeleton->scale_ = scale;
    skeleton->mesh_ = std::move(mesh);
    return skeleton;
}

bool Skeleton::setAnimation(const std::string& name)
{
    const auto found = mesh_->poses.find(name);
    pose_ = found == mesh_->poses.end() ? nullptr : &found->second;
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
    vertices.reserve(mesh_->triangles.size());
    std::optional<engine::Rect> drawn;
    const auto& triangles = mesh_->triangles;
    const auto& uvs = mesh_->uvs;
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const std::size_t corners[] = {triangles[first], triangles[first + 1], triangles[first + 2]};
        engine::Rect texels{uvs[corners[0]], {}};
        for (const std::size_t corner : corners)
            texels = texels.unionWith({uvs[corner], {}});
        if (content.size.width <= 0 || content.size.height <= 0 || !texels.intersects(sampled))
            continue;
        engine::Rect reached{toCanvas.apply((*pose_)[corners[0]]), {}};
        for (const std::size_t corner : corners)
            reached = reached.unionWith({toCanvas.apply((*pose_)[corner]), {}});
        if (within && !pixelsTouched(reached).intersects(*within))
            continue;
        for (const std::size_t corner : corners)
            vertices.push_back({.position = (*pose_)[corner], .texCoord = uvs[corner]});
        drawn = drawn ? drawn->unionWith(reached) : reached;
    }
    if (vertices.empty())
        return {};
    engine::renderer().drawTrianglesNow(material_, vertices, toCanvas);
    return pixelsTouched(*drawn);
}

} // namespace velloquin
