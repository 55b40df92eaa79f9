// A picture in memory.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Rows of RGBA bytes from the top down, premultiplied. Usable on any thread.
class Image : public Object {
public:
    /// The longest side, and the most pixels, that a picture or render texture may have.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    /// `rgba` is padded or cut to fit.
    Image(int width, int height, std::vector<std::uint8_t> rgba = {});

    static bool isSupportedSize(std::int64_t width, std::int64_t height);

    /// A PNG or JPEG, told from the content, which may follow an 8-byte prefix. Null when damaged or too large.
    static Ref<Image> decode(std::string_view bytes);
    /// Null, and a report, when the file is missing or damaged.
    static Ref<Image> load(const std::string& file);

    std::string encodePng() const;
    /// Drops the alpha channel.
    std::string encodeJpeg(int quality = 90) const;
    /// A JPEG when the path ends in ".jpg" or ".jpeg", otherwise a PNG.
    bool saveToFile(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    /// From the top left; transparent outside the picture.
    Color4 getPixel(int x, int y) const;
    /// The smallest rectangle, in pixels from the top left, that holds every pixel that is not fully transparent, nor
    /// of the ignored colour when one is given. Without area for a picture that holds no such pixel.
    Rect findContentRect(std::optional<Color4> ignored = {}) const;
    struct ContentRects {
        Rect content;
        Rect withoutIgnored;
    };
    /// Both rectangles of `findContentRect`, without and with the ignored colour, in one walk over the pixels.
    ContentRects findContentRects(Color4 ignored) const;

    /// Every pixel is fully opaque, as a decoded JPEG's are: drawing it hides what lies beneath. Known only for a
    /// decoded picture; false for one made in code.
    bool isOpaque() const { return opaque_; }

    /// For pixels that were handed in with straight alpha.
    void premultiplyAlpha();
    void flipVertically();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool opaque_ = false;
};

} // namespace engine
