#include "Engine/Render/Image.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/ImageCodecs.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kPrefixLength = 8;

Ref<Image> decodeWithoutPrefix(std::string_view bytes)
{
    if (codecs::isPng(bytes))
        return codecs::decodePng(bytes);
    if (codecs::isJpeg(bytes))
        return codecs::decodeJpeg(bytes);
    return nullptr;
}

} // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(rgba))
{
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
}

bool Image::isSupportedSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

Ref<Image> Image::decode(std::string_view bytes)
{
    Ref<Image> image = decodeWithoutPrefix(bytes);
    if (!image)
        image = decodeWithoutPrefix(bytes.substr(std::min(kPrefixLength, bytes.size())));
    if (image) {
        // Measured here, on whichever thread decodes, so that drawing can leave blending off for it.
        const auto& pixels = image->pixels_;
        bool opaque = true;
        for (std::size_t alpha = 3; alpha < pixels.size() && opaque; alpha += 4)
            opaque = pixels[alpha] == 255;
        image->opaque_ = opaque;
    }
    return image;
}

Ref<Image> Image::load(const std::string& file)
{
    const auto bytes = fileUtils().readFile(file);
    Ref<Image> image = bytes ? decode(*bytes) : nullptr;
    if (!image)
        reportAssetProblem(bytes ? AssetProblem::DamagedFile : AssetProblem::MissingFile, file);
    return image;
}

std::string Image::encodePng() const
{
    return codecs::encodePng(*this);
}

std::string Image::encodeJpeg(int quality) const
{
    return codecs::encodeJpeg(*this, quality);
}

bool Image::saveToFile(const std::string& path) const
{
    const std::string bytes = path.ends_with(".jpg") || path.ends_with(".jpeg") ? encodeJpeg() : encodePng();
    return !bytes.empty() && FileUtils::writeFile(path, bytes);
}

Color4 Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return colors::kTransparent;
    const std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Rect Image::findContentRect(std::optional<Color4> ignored) const
{
    const auto wordOf = [](const std::uint8_t* bytes) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    };
    const std::uint8_t opaque[] = {0, 0, 0, 255};
    const std::uint32_t alphaBits = wordOf(opaque);
    // Without an ignored colour, a transparent one, which the test of alpha already leaves out.
    const Color4 key = ignored.value_or(colors::kTransparent);
    const std::uint8_t ignoredBytes[] = {key.r, key.g, key.b, key.a};
    const std::uint32_t ignoredWord = wordOf(ignoredBytes);
    const auto holdsSomething = [&](const std::uint8_t* pixel) {
        const std::uint32_t word = wordOf(pixel);
        return (word & alphaBits) != 0 && word != ignoredWord;
    };
    // Row by row, in the order of the pixels in memory, from each end of a row to its first pixel that holds something.
    int left = width_;
    int right = 0;
    int top = height_;
    int bottom = 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        int first = 0;
        while (first < width_ && !holdsSomething(row + first * 4))
            ++first;
        if (first == width_)
            continue;
        int last = width_ - 1;
        while (!holdsSomething(row + last * 4))
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (top == height_)
        return {};
    return {left, top, right - left, bottom - top};
}

void Image::premultiplyAlpha()
{
    std::uint8_t* const end = pixels_.data() + pixels_.size();
    for (std::uint8_t* pixel = pixels_.data(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255)
            continue;
        // Most of a large picture is transparent, and comes to black.
        if (alpha == 0) {
            std::fill_n(pixel, 3, 0);
            continue;
        }
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
    }
}

void Image::flipVertically()
{
    const auto row = [this](int y) { return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 4; };
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
}

} // namespace engine
