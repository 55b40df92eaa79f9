/*
 * Wraps one texture and uses it as the key by which the renderer finds the open target, which is
 * why begin and end need not nest.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Node.h"

#include <fmt/core.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
{
    if (Image::isSupportedSize(width, height))
        texture_ = make<Texture>(width, height);
    else
        logError(fmt::format("a render texture cannot be {} x {}", width, height));
}

RenderTexture::~RenderTexture()
{
    end();
}

void RenderTexture::begin()
{
    if (texture_)
        renderer().openTarget(texture_);
}

void RenderTexture::beginWithClear(Color4 color)
{
    if (!texture_)
        return;
    // Opening comes first, since clearTarget acts on the innermost target.
    begin();
    renderer().clearTarget(color);
}

void RenderTexture::drawNode(Node& node)
{
    node.visit(renderer(), {});
}

void RenderTexture::end()
{
    renderer().closeTarget(texture_);
}

Ref<Image> RenderTexture::toImage() const
{
    // Drawing still queued in an open target is not yet in these pixels.
    return texture_ ? renderer().readPixels(*texture_) : nullptr;
}

} // namespace engine
