// A picture stretched to the content size with its corners kept as they are.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// Anchored in the middle, and as large as the picture at first. Without a picture it draws nothing.
class NineSliceSprite : public Node {
public:
    NineSliceSprite();
    explicit NineSliceSprite(SpriteFrame* frame);
    NineSliceSprite(Texture* texture, const Rect& rect);

    /// The part that stretches, in pixels from the picture's top left; the middle third at first.
    void setCapInsets(const Rect& middle) { middle_ = middle; }

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

private:
    void show(Texture* texture, const Rect& rect);

    Material material_;
    Rect textureRect_;
    Rect middle_;
};

} // namespace engine
