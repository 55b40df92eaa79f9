// One picture of a sprite sheet.
#pragma once

#include "Engine/Render/Texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    SpriteFrame(Texture* texture, const Rect& rect) : SpriteFrame(texture, rect, {}, rect.size) {}
    SpriteFrame(Texture* texture, const Rect& rect, Vec2 offset, Size originalSize)
        : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize)
    {}

    Texture* getTexture() const { return texture_; }
    /// In pixels from the sheet's top left.
    const Rect& getRect() const { return rect_; }
    /// From the middle of the untrimmed picture to the middle of the rectangle, y up.
    Vec2 getOffset() const { return offset_; }
    /// The size before transparent margins were trimmed.
    Size getOriginalSize() const { return originalSize_; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
