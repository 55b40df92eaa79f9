#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

namespace velloquin {

/// A render texture that is open for as long as this object lives, addressed from its top left. Its first row is the
/// top one, as in a loaded picture, so every texture of the avatar is the same way up and none needs a flag for it.
class Canvas {
public:
    explicit Canvas(engine::Size size);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Draws the material's texture at its own size. Of several open canvases, this becomes the one drawn into.
    void draw(const engine::Material& material, engine::Vec2 topLeft = {});

    /// Closes the canvas. Null when the render texture could not be made.
    engine::Ref<engine::Texture> finish();

private:
    engine::Ref<engine::RenderTexture> target_;
};

} // namespace velloquin
