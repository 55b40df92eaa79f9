/*
 * Draws a list's content by visiting the children that `shownChildren` names, or leaves it to
 * Layer when there is no answer.
 */
#include "UI/Scroll/ContentLayer.h"

namespace velloquin {

void ContentLayer::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    const std::optional<Children> shown = isVisible() && shownChildren ? shownChildren() : std::nullopt;
    if (!shown) {
        Layer::visit(renderer, parentToWorld);
        return;
    }

    const engine::Transform toWorld = parentToWorld * getNodeToParentTransform();
    for (Node* child : *shown) {
        // A named child may have moved to another parent.
        if (child->getParent() == this)
            child->visit(renderer, toWorld);
    }
}

} // namespace velloquin
