/*
 * Draws a texture onto a white off-screen picture at once, then defers reading its pixels to a
 * render command that passes them to a callback.
 */
#include "Avatar/Snapshot.h"

#include "Engine/Render/Image.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Node.h"

namespace velloquin {

engine::Ref<engine::RenderTexture> renderOnWhite(engine::Size size, engine::Texture* figure)
{
    // The casts drop fractions: a width of 99.7 gives 99 pixels.
    auto picture = engine::make<engine::RenderTexture>(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture)
        return nullptr;
    picture->beginWithClear(engine::colors::kWhite);
    // Centred at its own size, unscaled: a 50 by 50 figure on 200 by 100 starts at (75, 25), and a
    // larger one starts at negative coordinates.
    if (figure)
        engine::renderer().drawTextureNow(
            figure, {size.center() - figure->getContentSize().center(), figure->getContentSize()});
    picture->end();
    return picture;
}

void deliverSnapshot(const engine::Node& owner, engine::Ref<engine::RenderTexture> picture, SnapshotCallback callback)
{
    // Captured by value, since the command runs after this function has returned and its
    // parameters are gone.
    const auto handOver = [picture, callback] {
        callback(picture ? picture->toImage() : engine::make<engine::Image>(0, 0));
    };
    engine::renderer().addCommand(&owner, handOver, owner.getGlobalZOrder());
}

} // namespace velloquin
