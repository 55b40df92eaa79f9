/*
 * Keeps a picture first as a pending image and then as a GL surface, with `getSurface` making the
 * change when the surface is first needed. The content rectangles and the opaque flag describe the
 * pixels without reading them back from GL. Measuring therefore works only while the image is
 * pending, and writing new pixels resets what was known.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Render/GL/Surface.h"
#include "Engine/Render/Image.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

std::atomic<int> liveTextures = 0;

} // namespace

// A null image gives a transparent texture of one pixel, with nothing pending.
Texture::Texture(Image* image) : Texture(image ? image->getWidth() : 1, image ? image->getHeight() : 1)
{
    pending_ = image;
    opaque_ = image && image->isOpaque();
}

Texture::Texture(int width, int height) : width_(width), height_(height), contentRect_(0, 0, width, height)
{
    // The other constructors delegate to this one, so each texture is counted once.
    ++liveTextures;
}

Texture::Texture(int width, int height, Image* part, Vec2 partOrigin) : Texture(width, height)
{
    pending_ = part;
    pendingOrigin_ = partOrigin;
    if (part)
        contentRect_ = Rect(partOrigin.x, partOrigin.y, part->getWidth(), part->getHeight()).intersection(contentRect_);
    // A part that leaves some of the texture uncovered leaves transparent pixels, however opaque
    // it is itself.
    opaque_ = part && part->isOpaque() && contentRect_ == Rect(0, 0, width, height);
}

Texture::~Texture()
{
    gl::Surface::recycle(std::move(surface_));
    --liveTextures;
}

int Texture::liveCount()
{
    return liveTextures;
}

// Counts the pixels from the sides, so a texture not yet uploaded has a size too. A mipmapped one
// of 4 by 2 has 8 + 2 + 1 = 11 pixels, which is 44 bytes.
std::size_t Texture::getByteSize() const
{
    const bool mipmapped = surface_ && surface_->isLive() && surface_->hasMipmaps();
    std::size_t pixels = 0;
    // Each mipmap halves the sides of the one before, rounded down, down to a side of one.
    for (int width = width_, height = height_;; width = std::max(1, width / 2), height = std::max(1, height / 2)) {
        pixels += static_cast<std::size_t>(width) * height;
        if (!mipmapped || (width == 1 && height == 1))
            break;
    }
    return pixels * getBitsPerPixel() / 8;
}

Rect Texture::toTexCoords(const Rect& pixels) const
{
    const Size size = getContentSize();
    return {pixels.minX() / size.width, pixels.minY() / size.height, pixels.size.width / size.width,
            pixels.size.height / size.height};
}

void Texture::setContentRect(const Rect& pixels)
{
    contentRect_ = pixels.intersection({0, 0, width_, height_});
    // The keyed rectangle belonged to the former measurement; without it the getter falls back to
    // the content rectangle.
    keyedContentRect_.reset();
}

bool Texture::measureContent(std::optional<Color4> key)
{
    if (!pending_)
        return false;
    const auto inTexture = [this](const Rect& inPending) {
        // Measured within the image, so a part is shifted to its place: with the part at (10, 20),
        // a find at (2, 3) becomes (12, 23). An empty rectangle is left as it is.
        return inPending.size.hasArea() ? Rect(inPending.origin + pendingOrigin_, inPending.size) : inPending;
    };
    if (!key) {
        setContentRect(inTexture(pending_->findContentRect()));
        return true;
    }
    const Image::ContentRects measured = pending_->findContentRects(*key);
    setContentRect(inTexture(measured.content));
    // Set after `setContentRect`, which clears it.
    keyedContentRect_ = inTexture(measured.withoutIgnored);
    return true;
}

bool Texture::setMeasuredContent(const Rect& content, const Rect& withoutKey)
{
    if (!pending_)
        return false;
    setContentRect(content);
    keyedContentRect_ = withoutKey;
    return true;
}

void Texture::replacePixels(int x, int y, const Image& image)
{
    // The new pixels may lie outside the old content rectangle or be transparent, so neither claim
    // can stand.
    contentRect_ = {0, 0, width_, height_};
    keyedContentRect_.reset();
    opaque_ = false;
    if (gl::currentContext() != 0)
        getSurface().write(x, y, image.getWidth(), image.getHeight(), image.getPixels().data());
}

void Texture::useMipmaps()
{
    // Remembered for a surface made later; one that is already live is switched at once.
    wantsMipmaps_ = true;
    if (surface_ && surface_->isLive())
        surface_->useMipmaps();
}

gl::Surface& Texture::getSurface()
{
    if (!surface_ || !surface_->isLive()) {
        // Uploaded pixels are not kept here, so a surface made again after the first has died
        // starts out blank.
        if (!pending_)
            surface_ = gl::Surface::acquireBlank(width_, height_);
        else if (pending_->getWidth() == width_ && pending_->getHeight() == height_)
            surface_ = std::make_unique<gl::Surface>(width_, height_, pending_->getPixels().data());
        else
            surface_ = std::make_unique<gl::Surface>(
                width_, height_,
                gl::Surface::Part{static_cast<int>(pendingOrigin_.x), static_cast<int>(pendingOrigin_.y),
                                  pending_->getWidth(), pending_->getHeight(), pending_->getPixels().data()});
        // Released only now, since the upload reads from it. From here on `measureContent` returns
        // false.
        pending_.reset();
        if (wantsMipmaps_)
            surface_->useMipmaps();
    }
    return *surface_;
}

} // namespace engine
