#include "Engine/Render/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld,
                           float globalZ)
{
    if (quads.empty())
        return;
    const bool extendsLast = !items_.empty() && !items_.back().command && items_.back().globalZ == globalZ &&
                             items_.back().material == material;
    if (!extendsLast)
        items_.push_back({.globalZ = globalZ, .material = material, .firstQuad = quads_.size()});
    items_.back().quadCount += quads.size();

    for (const VertexQuad& quad : quads) {
        for (Vertex& vertex : quads_.emplace_back(quad))
            vertex.position = toWorld.apply(vertex.position);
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
