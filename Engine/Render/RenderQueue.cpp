#include "Engine/Render/RenderQueue.h"

#include <algorithm>

namespace engine {

namespace {

/// Whether the quad leaves the target as it was: with the standard programs, the vertex colour scales the texture, so
/// a quad whose colour is nothing at all adds nothing under premultiplied blending, and one of no alpha adds nothing
/// under straight alpha. A fully transparent button or overlay then costs no fill, which on a software rasteriser is
/// most of a frame.
bool drawsNothing(const Material& material, const VertexQuad& quad)
{
    if (material.program || material.mask)
        return false;
    if (material.blend == kBlendPremultiplied)
        return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color == Color4{}; });
    if (material.blend == kBlendStraightAlpha)
        return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color.a == 0; });
    return false;
}

} // namespace

void RenderQueue::addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld,
                           float globalZ)
{
    const auto visible = [&material](const VertexQuad& quad) { return !drawsNothing(material, quad); };
    if (std::ranges::none_of(quads, visible))
        return;
    const bool extendsLast = !items_.empty() && !items_.back().command && items_.back().globalZ == globalZ &&
                             items_.back().material == material;
    if (!extendsLast)
        items_.push_back({.globalZ = globalZ, .material = material, .firstQuad = quads_.size()});

    for (const VertexQuad& quad : quads) {
        if (!visible(quad))
            continue;
        for (Vertex& vertex : quads_.emplace_back(quad))
            vertex.position = toWorld.apply(vertex.position);
        ++items_.back().quadCount;
    }
}

void RenderQueue::addCommand(const Object* owner, std::function<void()> command, float globalZ)
{
    if (command)
        items_.push_back({.globalZ = globalZ, .owner = owner, .command = std::move(command)});
}

void RenderQueue::run(const Paint& paint)
{
    while (!items_.empty()) {
        std::vector<Item> items = std::exchange(items_, {});
        std::vector<VertexQuad> quads = std::exchange(quads_, {});
        const auto lower = [](const Item& first, const Item& second) { return first.globalZ < second.globalZ; };
        if (!std::is_sorted(items.begin(), items.end(), lower))
            std::stable_sort(items.begin(), items.end(), lower);

        for (const Item& item : items) {
            if (item.command)
                item.command();
            else
                paint(item.material, std::span(quads).subspan(item.firstQuad, item.quadCount));
        }
        // The next frame will need about as much room.
        if (quads_.empty()) {
            quads.clear();
            quads_.swap(quads);
        }
    }
}

} // namespace engine
