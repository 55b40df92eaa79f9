#include "UI/Widgets/PlacableBaseInterface.h"

#include "Engine/Render/Renderer.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

using engine::Rect;

Rect PlacableBaseInterface::computeScissorRect(const Rect& rect)
{
    scissorWasEnabled = engine::renderer().isScissorEnabled();
    if (!scissorWasEnabled)
        return rect;
    savedScissorBox = engine::renderer().getScissor();
    return {rect.origin.x, savedScissorBox.origin.y, rect.size.width, savedScissorBox.size.height};
}

bool PlacableBaseInterface::wantsGreyProgram() const
{
    return parentLayout && !parentLayout->skipGreyProgram;
}

} // namespace velloquin
