// A texture that can be drawn into.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Color.h"

namespace engine {

/// Opening and closing take effect at once, inside or outside a frame's drawing. While it is the innermost open one, it
/// receives all the renderer's drawing, with (0, 0) at its bottom left and one point to a pixel. It starts out
/// transparent. Its first row is the bottom one, so a sprite shows it upside down unless flipped.
class RenderTexture : public Object {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    /// False, so that `make` answers null, for a size that a texture cannot have.
    bool init() const { return texture_ != nullptr; }

    /// Opening an open one again only makes it the innermost.
    void begin();
    void beginWithClear(Color4 color = colors::kTransparent);
    /// Draws the node, as if it had no parent, into the open texture.
    void drawNode(Node& node);
    /// Draws what was queued and closes. Open textures may be closed in any order; closing a closed one does nothing.
    void end();

    /// May be kept beyond the render texture's life.
    Texture* getTexture() const { return texture_; }
    /// The pixels, the right way up; transparent when there is no GL context.
    Ref<Image> toImage() const;

private:
    Ref<Texture> texture_;
};

} // namespace engine
