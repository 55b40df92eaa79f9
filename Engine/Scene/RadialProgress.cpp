#include "Engine/Scene/RadialProgress.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Sprite.h"

#include <numbers>

namespace engine {

namespace {

/// Where a hand, that fraction of a clockwise turn from the top, meets the edge of the square from -1 to 1.
Vec2 pointOnSquare(float turn)
{
    const float angle = turn * 2 * std::numbers::pi_v<float>;
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

/// The quad's vertex at a point of that square.
Vertex vertexAt(const VertexQuad& quad, Vec2 point)
{
    const auto mix = [point](Vec2 low, Vec2 high) {
        return Vec2(std::lerp(low.x, high.x, (point.x + 1) / 2), std::lerp(low.y, high.y, (point.y + 1) / 2));
    };
    const Vertex& low = quad[kBottomLeft];
    const Vertex& high = quad[kTopRight];
    return {mix(low.position, high.position), low.color, mix(low.texCoord, high.texCoord)};
}

} // namespace

RadialProgress::RadialProgress(Sprite* sprite) : sprite_(sprite)
{
    setAnchorPoint(kAnchorMiddle);
    if (sprite)
        Node::setContentSize(sprite->getContentSize());
}

void RadialProgress::setPercentage(float percentage)
{
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void RadialProgress::updateColor()
{
    if (!sprite_)
        return;
    sprite_->setColor(getDisplayedColor());
    sprite_->setOpacity(getDisplayedOpacity());
}

void RadialProgress::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    if (!sprite_)
        return;
    // Eighths of a turn end on the square's corners and on the middles of its sides, so each is one triangle.
    constexpr float kEighth = 1.f / 8;
    const float end = percentage_ / 100;
    const float direction = anticlockwise_ ? -1 : 1;
    const VertexQuad& quad = sprite_->getQuad();
    std::vector<Vertex> triangles;
    for (float turn = 0; turn < end; turn += kEighth) {
        triangles.push_back(vertexAt(quad, {}));
        triangles.push_back(vertexAt(quad, pointOnSquare(direction * turn)));
        triangles.push_back(vertexAt(quad, pointOnSquare(direction * std::min(turn + kEighth, end))));
    }
    renderer.addTriangles(sprite_->getMaterial(), triangles, nodeToWorld, getGlobalZOrder());
}

} // namespace engine
