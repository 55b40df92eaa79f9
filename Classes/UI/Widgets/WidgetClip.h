// What a widget's clip does to the scissor, told to the renderer along with the command that sets it.
#pragma once

#include "Engine/Render/RenderQueue.h"

namespace velloquin {

/// As `PlacableBaseInterface::computeScissorRect` narrows it: inside another clip, `rect` keeps its horizontal span
/// and takes the vertical span of that clip.
inline engine::RenderQueue::ClipChange narrowedAsComputed(const engine::Rect& rect)
{
    return {engine::RenderQueue::ClipChange::Kind::Narrow, [rect](const std::optional<engine::Rect>& before) {
                return before ? engine::Rect(rect.origin.x, before->origin.y, rect.size.width, before->size.height)
                              : rect;
            }};
}

} // namespace velloquin
