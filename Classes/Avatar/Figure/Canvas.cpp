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

void Canvas::draw(const engine::Material& material, engine::Vec2 topLeft)
{
    if (!target_ || !material.texture)
        return;
    target_->begin();
    const engine::Size size = material.texture->getContentSize();
    engine::renderer().drawQuadNow(material,
                                   engine::makeQuad({topLeft.x, topLeft.y + size.height, size.width, -size.height}));
}

engine::Ref<engine::Texture> Canvas::finish()
{
    if (!target_)
        return nullptr;
    target_->end();
    return target_->getTexture();
}

} // namespace velloquin
