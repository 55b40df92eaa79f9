/*
 * Keeps one quad in step with the sprite's texture, rectangle, trimming and flips. The init
 * methods end in show(), which stores the rectangle and size, and changes of texture, rectangle or
 * flip rebuild the quad in updateGeometry(). Vertex colours live only in that quad, so a rebuild
 * carries them over. draw() hands the finished quad to the renderer.
 */
#include "Engine/Scene/Sprite.h"

#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint(kAnchorMiddle);
}

Sprite::Sprite(const std::string& file) : Sprite()
{
    initWithFile(file);
}

Sprite::Sprite(Texture* texture) : Sprite()
{
    initWithTexture(texture);
}

Sprite::Sprite(Texture* texture, const Rect& rect) : Sprite()
{
    initWithTexture(texture, rect);
}

Sprite::Sprite(SpriteFrame* frame) : Sprite()
{
    initWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& file)
{
    return initWithTexture(textureCache().addImage(file));
}

bool Sprite::initWithTexture(Texture* texture)
{
    return texture && initWithTexture(texture, {{}, texture->getContentSize()});
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect)
{
    if (!texture)
        return false;
    // Set before the rectangle, since the texture coordinates are worked out from this texture.
    material_.texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    material_.texture = frame->getTexture();
    // A 60 by 40 rectangle of a 100 by 80 original starts at (20, 20), and the frame's offset is
    // added to that.
    const Vec2 centred = frame->getOriginalSize().center() - frame->getRect().size.center();
    show(frame->getRect(), centred + frame->getOffset(), frame->getOriginalSize());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(spriteFrameCache().getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture)
{
    material_.texture = texture;
    if (!texture)
        textureRect_ = {};
    updateGeometry();
}

void Sprite::setTextureRect(const Rect& rect)
{
    show(rect, {}, rect.size);
}

void Sprite::show(const Rect& rect, Vec2 offset, Size untrimmedSize)
{
    textureRect_ = rect;
    offset_ = offset;
    // Must precede updateGeometry(), which mirrors a trimmed rectangle within this size.
    setContentSize(untrimmedSize);
    updateGeometry();
}

void Sprite::setFlippedX(bool flipped)
{
    flippedX_ = flipped;
    updateGeometry();
}

void Sprite::setFlippedY(bool flipped)
{
    flippedY_ = flipped;
    updateGeometry();
}

void Sprite::updateGeometry()
{
    Rect area{offset_, textureRect_.size};
    Rect texRect = material_.texture ? material_.texture->toTexCoords(textureRect_) : Rect(0, 0, 1, 1);
    const bool trimmed = !offset_.isZero();
    if (flippedX_) {
        // Starting at the far edge with a negative width mirrors the picture: 0.25 to 0.75 becomes
        // 0.75 to 0.25.
        texRect = {texRect.maxX(), texRect.minY(), -texRect.size.width, texRect.size.height};
        // The margins change sides too: in a box 100 wide, 60 pixels starting at 10 move to 30. An
        // untrimmed rectangle stays at 0, even if the content size was set to something else.
        if (trimmed)
            area.origin.x = getContentSize().width - area.maxX();
    }
    if (flippedY_) {
        texRect = {texRect.minX(), texRect.maxY(), texRect.size.width, -texRect.size.height};
        if (trimmed)
            area.origin.y = getContentSize().height - area.maxY();
    }
    const auto colors = getVertexColors();
    quad_ = makeQuad(area, {}, texRect);
    setVertexColors(colors);
}

void Sprite::setVertexColors(const std::array<Color4, 4>& colors)
{
    for (std::size_t corner = 0; corner < quad_.size(); ++corner)
        quad_[corner].color = colors[corner];
}

std::array<Color4, 4> Sprite::getVertexColors() const
{
    return {quad_[0].color, quad_[1].color, quad_[2].color, quad_[3].color};
}

void Sprite::updateColor()
{
    const Color4 color = Color4(getDisplayedColor(), getDisplayedOpacity()).premultiplied();
    setVertexColors({color, color, color, color});
}

void Sprite::setProgram(Program* program)
{
    material_.program = program;
}

void Sprite::setMaskTexture(Texture* mask)
{
    material_.mask = mask;
}

void Sprite::draw(Renderer& renderer, const Transform& nodeToWorld)
{
    // Measured on the quad, as a subclass may have moved its corners. An empty or off-target quad
    // is not sent.
    const Vec2 corner = quad_[kBottomLeft].position;
    const Vec2 extent = quad_[kTopRight].position - corner;
    if (extent.x != 0 && extent.y != 0 && renderer.isOnTarget({corner, {extent.x, extent.y}}, nodeToWorld))
        renderer.addQuad(material_, quad_, nodeToWorld, getGlobalZOrder());
}

} // namespace engine
