// Which quads leave nothing of what lies beneath them to be seen.
#pragma once

#include "Engine/Render/Material.h"

namespace engine {

/// Whether the quad, drawn with the material, leaves nothing of what lies beneath it to be seen: the standard programs
/// scale the texture by the vertex colour, so an opaque texture, or none, under opaque vertices gives opaque pixels,
/// which blend to themselves under either usual blending.
bool hidesWhatIsBeneath(const Material& material, const VertexQuad& quad);

} // namespace engine
