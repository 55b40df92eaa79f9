/*
 * Packs glyph images onto texture pages, left to right in shelves, and remembers where each went.
 * A request is looked up by font, glyph, size and subpixel step; a miss is rasterised, stored and
 * recorded. Storing may clear the whole table, so the entry is added only afterwards.
 */
#include "Engine/Text/GlyphAtlas.h"

#include "Engine/Base/Immortal.h"
#include "Engine/Render/Image.h"
#include "Engine/Text/Font.h"

namespace engine {

namespace {

constexpr int kPageSide = 1024;
constexpr int kMaxPages = 4;

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const
{
    const std::size_t packed = (std::size_t{key.index} << 20) + (key.sizeIn64ths << 2) + key.subpixelStep;
    return std::hash<const Font*>()(key.font) * 31 + packed;
}

const GlyphAtlas::Glyph& GlyphAtlas::getGlyph(Font& font, std::uint32_t index, float pixelSize, int subpixelStep)
{
    // Sizes a quarter of a pixel apart look alike and share their glyphs.
    const float roundedSize = std::round(pixelSize * 4) / 4;
    // A size of 20.3 rounds to 20.25 and gives 1296. Quarters are whole numbers of 64ths, so the
    // cast loses nothing.
    const Key key{&font, index, static_cast<int>(roundedSize * 64), subpixelStep};
    if (const auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;

    const Font::Bitmap bitmap = font.rasterise(index, roundedSize, static_cast<float>(subpixelStep) / kSubpixelSteps);
    Glyph glyph = bitmap.image ? store(*bitmap.image) : Glyph();
    glyph.box.origin = bitmap.origin;
    return glyphs_[key] = std::move(glyph);
}

const GlyphAtlas::Glyph& GlyphAtlas::getSolidPatch()
{
    if (!solidPatch_.page) {
        constexpr int kSide = 3;
        solidPatch_ = store(Image(kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)));
        // Shrunk to its centre point, because the patch has no border and filtering near its edge
        // would mix in neighbours.
        solidPatch_.texRect = {solidPatch_.texRect.center(), {}};
    }
    return solidPatch_;
}

void GlyphAtlas::clear()
{
    *this = GlyphAtlas();
}

GlyphAtlas::Glyph GlyphAtlas::store(const Image& image)
{
    // At pen 1010 an image 20 wide would end at 1030, so a new shelf begins below the tallest
    // image of this one. The height test must follow, as it needs the new top.
    if (penX_ + image.getWidth() > kPageSide) {
        penX_ = 0;
        shelfTop_ += std::exchange(shelfHeight_, 0);
    }
    if (!page_ || shelfTop_ + image.getHeight() > kPageSide)
        startPage();

    const Rect place{penX_, shelfTop_, image.getWidth(), image.getHeight()};
    page_->replacePixels(penX_, shelfTop_, image);
    penX_ += image.getWidth();
    shelfHeight_ = std::max(shelfHeight_, image.getHeight());
    return {page_, {{}, place.size}, page_->toTexCoords(place)};
}

void GlyphAtlas::startPage()
{
    if (pageCount_ == kMaxPages)
        clear();
    ++pageCount_;
    page_ = make<Texture>(kPageSide, kPageSide);
    penX_ = shelfTop_ = shelfHeight_ = 0;
}

GlyphAtlas& glyphAtlas()
{
    return immortal<GlyphAtlas>();
}

} // namespace engine
