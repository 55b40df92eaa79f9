// The drawing that waits for one target.
#pragma once

#include "Engine/Math/Transform.h"
#include "Engine/Render/Material.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Quads are kept in world coordinates, so neighbours with equal materials form one batch whatever their nodes.
class RenderQueue {
public:
    /// Paints quads within the target's clip, narrowed further to `within` where it is given.
    using Paint = std::function<void(const Material&, std::span<const VertexQuad>, const std::optional<Rect>& within)>;

    void addQuads(const Material& material, std::span<const VertexQuad> quads, const Transform& toWorld, float globalZ);
    void addCommand(const Object* owner, std::function<void()> command, float globalZ);
    /// What a command does to the scissor, so that the queue can follow it: it narrows the clip to what `narrow` makes
    /// of the clip before (none: the whole target), keeping that one; or it restores the clip kept last; or it clears
    /// the clip, forgetting the one kept last.
    struct ClipChange {
        enum class Kind { Narrow, Restore, Clear } kind = Kind::Restore;
        std::function<Rect(const std::optional<Rect>& before)> narrow;
    };
    /// A command that changes the scissor as `change` says. Unlike other commands, it does not keep the queue from
    /// leaving out what is hidden across it.
    void addScissorCommand(const Object* owner, std::function<void()> command, float globalZ, ClipChange change);

    /// Paints the batches and runs the commands in order, then whatever those queued, and is empty afterwards. With
    /// `leaveOutHidden`, for a target whose clip starts empty, it leaves out the quads that later ones wholly hide, and
    /// paints less of those that they hide in large part.
    void run(const Paint& paint, bool leaveOutHidden = false);

private:
    /// Either a run of quads or a command.
    struct Item {
        float globalZ = 0;
        Material material;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        Ref<const Object> owner;
        std::function<void()> command;
        std::optional<ClipChange> clipChange;
    };

    /// What is left to paint of a quad that later ones hide in part or whole.
    struct Hidden {
        std::size_t quad = 0;
        /// For a quad of one flat colour: the rectangles left of it, none when it is wholly hidden.
        std::vector<Rect> left;
        /// For any other upright quad: the clip that takes in all that is left of it.
        std::optional<Rect> within;
    };
    /// In the order in which `run` paints them.
    static std::vector<Hidden> findHidden(std::span<const Item> items, std::span<const VertexQuad> quads);

    std::vector<Item> items_;
    std::vector<VertexQuad> quads_;
};

} // namespace engine
