// A picture that can be drawn.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace engine {

namespace gl {
class Surface;
}

/// Premultiplied RGBA of any size, sampled linearly, or from mipmaps where asked. Its pixels go to GL only when it is
/// first drawn, so textures can be made without a context. Main thread only.
class Texture : public Object {
public:
    explicit Texture(Image* image);
    /// Transparent.
    Texture(int width, int height);
    /// Transparent but for `part`, whose top left pixel lies at `partOrigin`, in pixels from the first row; the part
    /// lies within the texture. Its content rectangle is the part's.
    Texture(int width, int height, Image* part, Vec2 partOrigin);
    ~Texture() override;

    /// How many textures exist.
    static int liveCount();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {width_, height_}; }
    int getBitsPerPixel() const { return 32; }
    std::size_t getByteSize() const;
    /// A rectangle of pixels in fractions of the texture.
    Rect toTexCoords(const Rect& pixels) const;

    /// The part, in pixels from the first row, outside which every pixel is transparent: the whole texture unless it
    /// has been measured or set. Drawing only this part of the texture draws the same as drawing all of it.
    const Rect& getContentRect() const { return contentRect_; }
    /// Clipped to the texture.
    void setContentRect(const Rect& pixels);
    /// Narrows the content rectangle to the pixels that are not transparent, while they are still at hand: until the
    /// texture is first drawn. Worth it for a large picture that is mostly empty and drawn many times. With a key
    /// colour, which a program will remove, it also measures the part that holds anything else.
    /// False when the pixels are no longer at hand, and nothing was measured.
    bool measureContent(std::optional<Color4> key = {});
    /// What `measureContent` with a key found before for the same pixels, from another texture of the same file. Set
    /// only while the pixels are at hand, as measuring them would be; false otherwise.
    bool setMeasuredContent(const Rect& content, const Rect& withoutKey);
    /// The part outside which every pixel is transparent or of the key colour given to `measureContent`: the content
    /// rectangle when it was not measured with one.
    const Rect& getContentRectWithoutKey() const { return keyedContentRect_ ? *keyedContentRect_ : contentRect_; }

    /// Sampled from mipmaps where the texture is drawn much smaller than it is, from its upload on: for a detailed
    /// picture, as a logo with a thin frame, that is shown at a fraction of its size. The mipmaps cost a third more
    /// memory; a context that cannot mipmap a texture of this size samples it as before.
    void useMipmaps();

    /// Every pixel is fully opaque: the texture was made from a decoded picture that is, and not written to since.
    bool isOpaque() const { return opaque_; }

    /// Overwrites a part, given from the first row, with the image.
    void replacePixels(int x, int y, const Image& image);

    /// The GL side, for the renderer.
    gl::Surface& getSurface();

private:
    int width_;
    int height_;
    Rect contentRect_;
    std::optional<Rect> keyedContentRect_;
    bool opaque_ = false;
    bool wantsMipmaps_ = false;
    /// The pixels, until they have been uploaded: the whole texture's, or those of a part from `pendingOrigin_`.
    Ref<Image> pending_;
    Vec2 pendingOrigin_;
    std::unique_ptr<gl::Surface> surface_;
};

} // namespace engine
