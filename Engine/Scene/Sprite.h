// A node that draws a rectangle of a texture.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Node.h"

#include <array>
#include <string>

namespace engine {

/// Anchored in the middle. What is drawn is the texture rectangle, whatever the content size is later set to; without
/// a texture that rectangle is filled with the vertex colours.
class Sprite : public Node {
public:
    Sprite();
    /// Stays without a texture when the file cannot be loaded.
    explicit Sprite(const std::string& file);
    explicit Sprite(Texture* texture);
    Sprite(Texture* texture, const Rect& rect);
    explicit Sprite(SpriteFrame* frame);

    /// These show something else and take its size. False, with nothing changed, when there is nothing to show.
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    /// Keeps the texture rectangle; null also empties it, so that nothing is drawn. The content size stays.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return material_.texture; }

    /// In pixels from the texture's top left. Also becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    /// Where the drawn rectangle begins in the content box; not zero only for a trimmed frame.
    Vec2 getOffsetPosition() const { return offset_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// Premultiplied, indexed by `Corner`. They last until the colour or opacity is next set.
    void setVertexColors(const std::array<Color4, 4>& colors);
    std::array<Color4, 4> getVertexColors() const;
    const VertexQuad& getQuad() const { return quad_; }

    /// The material is captured by `draw`: change it before that, not from a render command.
    Material& getMaterial() { return material_; }
    /// Null selects the standard program.
    void setProgram(Program* program);
    Program* getProgram() const { return material_.program; }
    /// A value for this sprite alone.
    void setUniform(const std::string& name, UniformValue value) { material_.setUniform(name, value); }
    void setMaskTexture(Texture* mask);
    void setBlend(Blend blend) { material_.blend = blend; }

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

protected:
    /// Gives all corners the displayed colour and opacity.
    void updateColor() override;
    /// For a subclass that moves the corners before it draws.
    VertexQuad& editQuad() { return quad_; }

private:
    void show(const Rect& rect, Vec2 offset, Size untrimmedSize);
    void updateGeometry();

    Material material_;
    VertexQuad quad_{};
    Rect textureRect_;
    Vec2 offset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
