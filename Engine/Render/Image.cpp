#include "Engine/Render/Image.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/ImageCodecs.h"

#include <algorithm>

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
    if (Ref<Image> image = decodeWithoutPrefix(bytes))
        return image;
    return decodeWithoutPrefix(bytes.substr(std::min(kPrefixLength, bytes.size())));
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
    const auto holdsSomething = [this, ignored](int x, int y) {
        const std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return pixel[3] != 0 && (!ignored || Color4(pixel[0], pixel[1], pixel[2], pixel[3]) != *ignored);
    };
    const auto rowIsEmpty = [&](int y) {
        for (int x = 0; x < width_; ++x) {
            if (holdsSomething(x, y))
                return false;
        }
        return true;
    };
    int top = 0;
    while (top < height_ && rowIsEmpty(top))
        ++top;
    if (top == height_)
        return {};
    int bottom = height_;
    while (rowIsEmpty(bottom - 1))
        --bottom;
    const auto columnIsEmpty = [&](int x) {
        for (int y = top; y < bottom; ++y) {
            if (holdsSomething(x, y))
                return false;
        }
        return true;
    };
    int left = 0;
    while (columnIsEmpty(left))
        ++left;
    int right = width_;
    while (columnIsEmpty(right - 1))
        --right;
    return {left, top, right - left, bottom - top};
}

void Image::premultiplyAlpha()
{
    std::uint8_t* const end = pixels_.data() + pixels_.size();
    for (std::uint8_t* pixel = pixels_.data(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255)
            continue;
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
