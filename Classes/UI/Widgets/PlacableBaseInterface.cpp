/*
 * Holds what plain and sprite widgets share: fitting a clip into an enclosing one, the grey
 * program test and finding the widget behind a node.
 */
#include "UI/Widgets/PlacableBaseInterface.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/NodeKind.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Widgets/Placable.h"
#include "UI/Widgets/PlacableSprite.h"

namespace velloquin {

using engine::Rect;

Rect PlacableBaseInterface::computeScissorRect(const Rect& rect)
{
    scissorWasEnabled = engine::renderer().isScissorEnabled();
    if (!scissorWasEnabled)
        return rect;
    savedScissorBox = engine::renderer().getScissor();
    // This is not an intersection: a `rect` at (10, 20) of 100 by 50 inside a clip at (0, 40) of
    // 300 by 200 becomes (10, 40) with 100 by 200.
    return {rect.origin.x, savedScissorBox.origin.y, rect.size.width, savedScissorBox.size.height};
}

bool PlacableBaseInterface::wantsGreyProgram() const
{
    return parentLayout && !parentLayout->skipGreyProgram;
}

PlacableBaseInterface* widgetOf(engine::Node* node)
{
    return const_cast<PlacableBaseInterface*>(widgetOf(static_cast<const engine::Node*>(node)));
}

const PlacableBaseInterface* widgetOf(const engine::Node* node)
{
    if (const auto* plain = engine::nodeAs<Placable>(node))
        return plain;
    if (const auto* sprite = engine::nodeAs<PlacableSprite>(node))
        return sprite;
    return nullptr;
}

} // namespace velloquin
