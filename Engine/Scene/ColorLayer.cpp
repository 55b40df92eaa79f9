/*
 * Fills the content box with one quad, taking its colour and opacity from what the node stores.
 */
#include "Engine/Scene/ColorLayer.h"

#include "Engine/Render/Renderer.h"

namespace engine {

ColorLayer::ColorLayer(Color4 color)
{
    Node::setColor(color.rgb());
    Node::setOpacity(color.a);
}

ColorLayer::ColorLayer(Color4 color, Size size) : ColorLayer(color)
{
    Node::setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    if (getDisplayedOpacity() == 0)
        return;
    // The displayed values already include any colour and opacity that the parent cascades.
    const Color4 fill = Color4(getDisplayedColor(), getDisplayedOpacity()).premultiplied();
    renderer.addQuad({}, makeQuad({{}, getContentSize()}, fill), nodeToWorld, getGlobalZOrder());
}

} // namespace engine
