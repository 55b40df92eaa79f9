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

namespace {

std::uint32_t wordOf(const std::uint8_t* bytes)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t wordOf(Color4 colour)
{
    const std::uint8_t bytes[] = {colour.r, colour.g, colour.b, colour.a};
    return wordOf(bytes);
}

const std::uint32_t kAlphaBits = wordOf(Color4(0, 0, 0, 255));

/// Pictures are walked this many pixels at a time, two in each 64-bit word: most of a large picture of the avatar
/// is transparent, or the key green, for long runs.
constexpr int kBlock = 8;
using Pair = std::uint64_t;
const Pair kAlphaBitsOfPair = Pair{kAlphaBits} << 32 | kAlphaBits;

/// Pixels that are not fully transparent.
struct HoldsAnything {
    bool passes(std::uint32_t word) const { return (word & kAlphaBits) != 0; }
    /// Neither pixel of the pair passes.
    bool neither(Pair pair) const { return (pair & kAlphaBitsOfPair) == 0; }
};

/// Pixels that are neither fully transparent nor of the ignored colour.
struct HoldsOther {
    explicit HoldsOther(std::uint32_t ignored) : ignored(ignored), ignoredPair(Pair{ignored} << 32 | ignored) {}
    bool passes(std::uint32_t word) const { return (word & kAlphaBits) != 0 && word != ignored; }
    /// Neither pixel of the pair passes; false also for some pairs of which neither does, which are then looked at
    /// one by one.
    bool neither(Pair pair) const { return (pair & kAlphaBitsOfPair) == 0 || pair == ignoredPair; }

    std::uint32_t ignored;
    Pair ignoredPair;
};

/// No pixel of the block passes, as far as its pairs tell.
template <typename Test>
bool nonePasses(const std::uint8_t* block, const Test& test)
{
    Pair pairs[kBlock / 2];
    std::memcpy(pairs, block, sizeof pairs);
    bool none = true;
    for (const Pair pair : pairs)
        none &= test.neither(pair);
    return none;
}

/// The first pixel from `first` up to `end` (exclusive) that passes the test; `end` when none does.
template <typename Test>
int firstPassing(const std::uint8_t* row, int first, int end, const Test& test)
{
    for (; first + kBlock <= end; first += kBlock) {
        if (nonePasses(row + first * 4, test))
            continue;
        for (int pixel = first; pixel < first + kBlock; ++pixel) {
            if (test.passes(wordOf(row + pixel * 4)))
                return pixel;
        }
    }
    while (first < end && !test.passes(wordOf(row + first * 4)))
        ++first;
    return first;
}

/// The last pixel from `last` down to `begin` that passes the test; `begin - 1` when none does.
template <typename Test>
int lastPassing(const std::uint8_t* row, int begin, int last, const Test& test)
{
    for (; last - kBlock + 1 >= begin; last -= kBlock) {
        if (nonePasses(row + (last - kBlock + 1) * 4, test))
            continue;
        for (int pixel = last; pixel > last - kBlock; --pixel) {
            if (test.passes(wordOf(row + pixel * 4)))
                return pixel;
        }
    }
    while (last >= begin && !test.passes(wordOf(row + last * 4)))
        --last;
    return last;
}

/// The rows and columns in which pixels were found, gathered row by row.
class Bounds {
public:
    explicit Bounds(int width, int height) : left_(width), top_(height), height_(height) {}

    /// The pixels from `first` to `last` of row `y` are the outermost ones of that row.
    void addRow(int y, int first, int last)
    {
        left_ = std::min(left_, first);
        right_ = std::max(right_, last + 1);
        top_ = std::min(top_, y);
        bottom_ = y + 1;
    }

    Rect rect() const { return top_ == height_ ? Rect() : Rect(left_, top_, right_ - left_, bottom_ - top_); }

private:
    int left_;
    int right_ = 0;
    int top_;
    int bottom_ = 0;
    int height_;
};

void premultiplyPixel(std::uint8_t* pixel)
{
    const unsigned alpha = pixel[3];
    if (alpha == 255)
        return;
    // Most of a large picture is transparent, and comes to black.
    if (alpha == 0) {
        std::fill_n(pixel, 3, 0);
        return;
    }
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
}

} // namespace

Rect Image::findContentRect(std::optional<Color4> ignored) const
{
    // Without an ignored colour, a transparent one, which the test of alpha already leaves out.
    const HoldsOther holdsSomething(wordOf(ignored.value_or(colors::kTransparent)));
    // Row by row, in the order of the pixels in memory, from each end of a row to its first pixel that holds something.
    Bounds bounds(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        const int first = firstPassing(row, 0, width_, holdsSomething);
        if (first == width_)
            continue;
        bounds.addRow(y, first, lastPassing(row, first, width_ - 1, holdsSomething));
    }
    return bounds.rect();
}

Image::ContentRects Image::findContentRects(Color4 ignored) const
{
    const HoldsAnything holdsAnything;
    const HoldsOther holdsOther(wordOf(ignored));
    // Each row is walked from its ends inwards, first to the outermost pixels that hold anything and then on from
    // them to those that hold anything but the ignored colour: each pixel is read once at most.
    Bounds content(width_, height_);
    Bounds withoutIgnored(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        const int first = firstPassing(row, 0, width_, holdsAnything);
        if (first == width_)
            continue;
        const int last = lastPassing(row, first, width_ - 1, holdsAnything);
        content.addRow(y, first, last);

        const int firstOther = firstPassing(row, first, last + 1, holdsOther);
        if (firstOther > last)
            continue;
        withoutIgnored.addRow(y, firstOther, lastPassing(row, firstOther, last, holdsOther));
    }
    return {content.rect(), withoutIgnored.rect()};
}

void Image::premultiplyAlpha()
{
    const std::size_t count = pixels_.size() / 4;
    std::uint8_t* const pixels = pixels_.data();
    std::size_t first = 0;
    // A block of pixels that are all opaque, or all transparent and black already, stays as it is.
    for (; first + kBlock <= count; first += kBlock) {
        std::uint8_t* const block = pixels + first * 4;
        std::uint32_t any = 0;
        std::uint32_t anyAlpha = 0;
        std::uint32_t allAlpha = kAlphaBits;
        for (int pixel = 0; pixel < kBlock; ++pixel) {
            const std::uint32_t word = wordOf(block + pixel * 4);
            any |= word;
            anyAlpha |= word & kAlphaBits;
            allAlpha &= word;
        }
        if (any == 0 || (allAlpha & kAlphaBits) == kAlphaBits)
            continue;
        if (anyAlpha == 0) {
            std::fill_n(block, kBlock * 4, 0);
            continue;
        }
        for (int pixel = 0; pixel < kBlock; ++pixel)
            premultiplyPixel(block + pixel * 4);
    }
    for (; first < count; ++first)
        premultiplyPixel(pixels + first * 4);
}

void Image::flipVertically()
{
    const auto row = [this](int y) { return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 4; };
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
}

} // namespace engine
