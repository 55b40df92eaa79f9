/*
 * Composes pictures into one render texture and hands it back with a content rectangle that
 * encloses what was drawn. Drawing gathers that rectangle by union, and finishing stores it on the
 * texture. If the target cannot be made even after unused textures are freed, drawing does nothing
 * and finishing returns null.
 */
#include "Avatar/Figure/Canvas.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"

namespace velloquin {

Canvas::Canvas(engine::Size size)
{
    const auto makeTarget = [size] {
        return engine::make<engine::RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    };
    target_ = makeTarget();
    if (!target_) {
        engine::textureCache().removeUnusedTextures();
        target_ = makeTarget();
    }
    if (target_)
        target_->begin();
}

Canvas::~Canvas()
{
    finish();
}

void Canvas::draw(const engine::Material& material, engine::Vec2 topLeft, std::optional<engine::Rect> part)
{
    if (!target_ || !material.texture)
        return;
    const engine::Rect content = part.value_or(material.texture->getContentRect());
    if (content.size.width <= 0 || content.size.height <= 0)
        return;
    target_->begin();
    const engine::Rect onCanvas{topLeft + content.origin, content.size};
    // The quad starts at the bottom edge and has a negative height, which makes the first row the
    // top one: a part at y 10 with height 20 starts at 30 and runs by -20.
    engine::renderer().drawQuadNow(
        material, engine::makeQuad({onCanvas.minX(), onCanvas.maxY(), content.size.width, -content.size.height},
                                   engine::colors::kWhite, material.texture->toTexCoords(content)));
    markDrawn(onCanvas);
}

void Canvas::markDrawn(const engine::Rect& part)
{
    if (part.size.width > 0 && part.size.height > 0)
        drawn_ = drawn_ ? drawn_->unionWith(part) : part;
}

engine::Ref<engine::Texture> Canvas::finish()
{
    if (!target_)
        return nullptr;
    target_->end();
    engine::Texture* texture = target_->getTexture();
    texture->setContentRect(drawn_.value_or(engine::Rect()));
    return texture;
}

} // namespace velloquin
