#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

#include <optional>

namespace velloquin {

/// A render texture that is open for as long as this object lives, addressed from its top left. Its first row is the
/// top one, as in a loaded picture, so every texture of the avatar is the same way up and none needs a flag for it.
/// Most pictures of a garment are empty but for a small part, so only the content of each is drawn, and the finished
/// texture knows which part of it was drawn into: a group, and the whole figure, then cost what the clothes cover.
class Canvas {
public:
    explicit Canvas(engine::Size size);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Draws the material's texture at its own size. Of several open canvases, this becomes the one drawn into.
    /// Only `part` of the texture is drawn, its content unless given: the program must leave the canvas as it is
    /// wherever the texture is transparent, and the given part must hold every pixel that the program does not.
    void draw(const engine::Material& material, engine::Vec2 topLeft = {},
              std::optional<engine::Rect> part = std::nullopt);
    /// For drawing that passes by `draw`: the part of the canvas, from its top left, that it may have drawn into.
    void markDrawn(const engine::Rect& part);

    /// Closes the canvas. Null when the render texture could not be made.
    engine::Ref<engine::Texture> finish();

private:
    engine::Ref<engine::RenderTexture> target_;
    /// From the top left. Nothing while nothing has been drawn.
    std::optional<engine::Rect> drawn_;
};

} // namespace velloquin
