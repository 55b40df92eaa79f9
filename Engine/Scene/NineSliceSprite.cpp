/*
 * Draws a picture as nine quads, with two cuts per axis in the picture matched by two in the
 * content box. The constructors store the texture, its area and a default middle; each draw works
 * out the edges again from the current content size, so a resize or new insets need no further
 * call.
 */
#include "Engine/Scene/NineSliceSprite.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrame.h"

namespace engine {

namespace {

/// The four edges of the three slices along one axis.
using Edges = std::array<float, 4>;

/// The caps keep their length, unless together they are longer than the whole.
Edges stretch(const Edges& source, float length)
{
    const float firstCap = source[1] - source[0];
    const float lastCap = source[3] - source[2];
    // Caps of 10 and 10 in a length of 15 give 0.75, so the edges are 0, 7.5, 7.5 and 15 and the
    // middle vanishes. Clamping the length at 0 avoids a division by caps that sum to zero.
    const float squeeze = firstCap + lastCap > std::max(length, 0.f) ? length / (firstCap + lastCap) : 1;
    return {0, firstCap * squeeze, length - lastCap * squeeze, length};
}

} // namespace

NineSliceSprite::NineSliceSprite()
{
    setAnchorPoint(kAnchorMiddle);
}

NineSliceSprite::NineSliceSprite(SpriteFrame* frame) : NineSliceSprite()
{
    if (frame)
        show(frame->getTexture(), frame->getRect());
}

NineSliceSprite::NineSliceSprite(Texture* texture, const Rect& rect) : NineSliceSprite()
{
    show(texture, rect);
}

void NineSliceSprite::show(Texture* texture, const Rect& rect)
{
    material_.texture = texture;
    textureRect_ = rect;
    const Size third = rect.size / 3;
    middle_ = {{third.width, third.height}, third};
    Node::setContentSize(rect.size);
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    if (!material_.texture)
        return;
    const Size size = getContentSize();
    const Edges sourceX{0, middle_.minX(), middle_.maxX(), textureRect_.size.width};
    const Edges sourceY{0, middle_.minY(), middle_.maxY(), textureRect_.size.height};
    const Edges x = stretch(sourceX, size.width);
    const Edges fromTop = stretch(sourceY, size.height);
    const Color4 color = Color4(getDisplayedColor(), getDisplayedOpacity()).premultiplied();

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // Edges count down from the top while node y runs up: at height 100, a top row from 0
            // to 10 starts at y 90.
            const Rect area{x[column], size.height - fromTop[row + 1], x[column + 1] - x[column],
                            fromTop[row + 1] - fromTop[row]};
            const Rect pixels{textureRect_.origin + Vec2(sourceX[column], sourceY[row]),
                              {sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]}};
            renderer.addQuad(material_, makeQuad(area, color, material_.texture->toTexCoords(pixels)), nodeToWorld,
                             getGlobalZOrder());
        }
    }
}

} // namespace engine
