/*
 * Drawing is queued, so visit puts one command before the particles to set the scissor and one
 * after them to restore it. The rectangle is computed during the visit, while the scissor already
 * in force is read and saved only when the first command runs.
 */
#include "UI/Widgets/VQParticle.h"

#include "Engine/Render/Renderer.h"

#include <algorithm>

namespace velloquin {

VQParticle* VQParticle::create(const std::string& fileName)
{
    auto particles = engine::make<VQParticle>();
    return particles->initWithFile(fileName) ? particles.autorelease() : nullptr;
}

engine::Rect VQParticle::clipRect(const engine::Transform& parentToWorld) const
{
    const engine::Size size = particleContentSize_;
    // The node's own transform adds its x position, which the negative origin takes away again.
    const engine::Rect area =
        (parentToWorld * getNodeToParentTransform()).apply(engine::Rect({-getPositionX(), 0}, size));
    const engine::Vec2 parentScale =
        getParent() ? engine::Vec2(getParent()->getScaleX(), getParent()->getScaleY()) : engine::Vec2(1, 1);
    // When the parent's is the only scale, this equals the content height, and the clip's bottom
    // below is simply area.minY().
    const float unscaledHeight = parentScale.y == 0 ? 0 : area.size.height / parentScale.y;
    return {area.minX(), unscaledHeight + area.minY() - size.height, size.width * parentScale.x,
            size.height * parentScale.y};
}

void VQParticle::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    const engine::Rect clip = clipRect(parentToWorld);
    // A zero clip means no clipping, not that nothing is drawn.
    if (clip.isZero())
        return ParticleSystem::visit(renderer, parentToWorld);
    renderer.addCommand(
        this, [this, &renderer, clip] { beginScissor(renderer, clip); }, getGlobalZOrder());
    ParticleSystem::visit(renderer, parentToWorld);
    renderer.addCommand(
        this, [this, &renderer] { endScissor(renderer); }, getGlobalZOrder());
}

void VQParticle::beginScissor(engine::Renderer& renderer, engine::Rect clip)
{
    scissorWasEnabled_ = renderer.isScissorEnabled();
    if (scissorWasEnabled_) {
        const engine::Rect box = savedScissorBox_ = renderer.getScissor();
        // A clip from x 100 to 300 inside a box from 50 to 250 becomes 100 to 250, with the box's
        // vertical span.
        clip = clip.maxX() > box.maxX()
                   ? engine::Rect(clip.minX(), box.minY(), box.maxX() - clip.minX(), box.size.height)
                   : box;
    }
    // A clip that starts right of the outer box, at 300 against 250, would have a width of -50.
    clip.size = {std::max(clip.size.width, 0.f), std::max(clip.size.height, 0.f)};
    renderer.setScissor(clip);
}

void VQParticle::endScissor(engine::Renderer& renderer)
{
    if (scissorWasEnabled_)
        renderer.setScissor(savedScissorBox_);
    else
        renderer.disableScissor();
}

} // namespace velloquin
