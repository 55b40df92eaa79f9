// The drawing that waits for one target.
#pragma once

#include "Engine/Math/Transform.h"
#include "Engine/Render/Material.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

/// Quads are kept in world coordinates, so neighbours with equal materials form one batch whatever their nodes.
class RenderQueue {
public:
    using Paint = std::function<void(const Material&, std::span<const VertexQuad>)>;

    void addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld, float globalZ);
    void addCommand(const Object* owner, std::function<void()> command, float globalZ);

    /// Paints the batches and runs the commands in order, then whatever those queued, and is empty afterwards.
    void run(const Paint& paint);

private:
    /// Either a run of quads or a command.
    struct Item {
        float globalZ = 0;
        Material material;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        Ref<const Object> owner;
        std::function<void()> command;
    };

    std::vector<Item> items_;
    std::vector<VertexQuad> quads_;
};

} // namespace engine
