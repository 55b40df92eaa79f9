#pragma once

#include "Engine/Scene/Node.h"

namespace velloquin {

/// The rectangle, in window points, that a widget which clips its children gives them. It follows the scale of the
/// widget's parent but not the widget's own.
inline engine::Rect clipRectOf(const engine::Node& widget, const engine::Transform& parentToWorld)
{
    const engine::Rect world = parentToWorld.apply(widget.getBoundingBox());
    const engine::Size size = widget.getContentSize();
    const engine::Node* parent = widget.getParent();
    const float scaleX = parent ? parent->getScaleX() : 1;
    const float scaleY = parent ? parent->getScaleY() : 1;
    const float unscaledHeight = scaleY != 0 ? world.size.height / scaleY : size.height;
    return {world.origin.x, world.origin.y + unscaledHeight - size.height, size.width * scaleX, size.height * scaleY};
}

} // namespace velloquin
