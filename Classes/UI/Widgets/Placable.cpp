/*
 * Clips a plain widget and everything below it to `scissorRect` while it is drawn: `visit` queues
 * a command that sets the scissor, then the drawing of the subtree, then a command that lifts it.
 */
#include "UI/Widgets/Placable.h"

#include "Engine/Render/Renderer.h"
#include "UI/Widgets/WidgetClip.h"

#include <algorithm>

namespace velloquin {

using engine::Size;

Size Placable::findContentSize(Node* node)
{
    if (!node)
        node = this;
    Size size = node->getContentSize();
    for (Node* child : node->getChildren()) {
        // A child without children counts as zero, however large it is. A node of 100 by 50 whose
        // child with children is 80 by 70 gives 100 by 70; positions and scales play no part.
        const Size below = child->getChildrenCount() > 0 ? findContentSize(child) : Size();
        size = {std::max(size.width, below.width), std::max(size.height, below.height)};
    }
    return size;
}

void Placable::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    const bool clips = isVisible() && !scissorRect.isZero();
    if (clips) {
        // The clip change carries this copy, while the callback reads the field when it runs.
        const engine::Rect rect = scissorRect;
        renderer.addScissorCommand(
            this, [this] { onBeforeVisitScissor(); }, getGlobalZOrder(),
            clipToEnclosingScissor ? narrowedAsComputed(rect)
                                   : engine::RenderQueue::ClipChange{engine::RenderQueue::ClipChange::Kind::Narrow,
                                                                     [rect](const auto&) { return rect; }});
    }
    Node::visit(renderer, toWorld);
    if (clips)
        renderer.addScissorCommand(this, [this] { onAfterVisitScissor(); }, getGlobalZOrder(),
                                   {engine::RenderQueue::ClipChange::Kind::Clear});
}

void Placable::onBeforeVisitScissor()
{
    engine::renderer().setScissor(clipToEnclosingScissor ? computeScissorRect(scissorRect) : scissorRect);
}

// Unlike a sprite widget, this does not bring an enclosing clip back.
void Placable::onAfterVisitScissor()
{
    engine::renderer().disableScissor();
}

} // namespace velloquin
