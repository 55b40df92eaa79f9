// Shows a sector of a sprite, like a clock hand uncovering it.
#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

/// Anchored in the middle and as large as the sprite, which does not become a child. The sector starts at the top and
/// grows clockwise.
class RadialProgress : public Node {
public:
    explicit RadialProgress(Sprite* sprite);

    /// Limited to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool anticlockwise) { anticlockwise_ = anticlockwise; }
    Sprite* getSprite() const { return sprite_; }

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

protected:
    void updateColor() override;

private:
    Ref<Sprite> sprite_;
    float percentage_ = 0;
    bool anticlockwise_ = false;
};

} // namespace engine
