#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"

#include <functional>

namespace velloquin {

/// Gets a picture that lives for the call only; 0 by 0 when there was nothing to render.
using SnapshotCallback = std::function<void(engine::Image*)>;

/// A white picture of that size with `figure`, if there is one, in its middle.
engine::Ref<engine::RenderTexture> renderOnWhite(engine::Size size, engine::Texture* figure);

/// Hands the pixels to the callback when the next frame is drawn, keeping `owner` alive until then.
void deliverSnapshot(const engine::Node& owner, engine::Ref<engine::RenderTexture> picture, SnapshotCallback callback);

} // namespace velloquin
