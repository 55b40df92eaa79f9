/*
 * Opens fonts with FreeType, shapes text with HarfBuzz and renders single glyphs to images. Both
 * libraries read the same bytes, which the font owns, so these must stay in place for as long as
 * it lives. Shaping gives glyph indices and lengths in ems; rasterising takes such an index and a
 * pixel size. Fonts looked up by file name stay in one table.
 */
#include "Engine/Text/Font.h"

#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"

#include <ft2build.h>
#include <hb.h>

#include <unordered_map>

#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace engine {

namespace {

/// FreeType's unit is the 64th of a pixel.
constexpr float kSubunits = 64;
// 1000 pixels in 64ths. With the shift and the border, a glyph of this size still fits on an atlas
// page of 1024.
constexpr FT_Pos kMaxGlyphSide = 1000 * 64;

struct Library {
    Library() { FT_Init_FreeType(&freeType); }

    FT_Library freeType = nullptr;
    /// Null for a damaged file.
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
};

bool hasSaneSize(const FT_Outline& outline)
{
    FT_BBox box{};
    FT_Outline_Get_CBox(&outline, &box);
    return box.xMax - box.xMin <= kMaxGlyphSide && box.yMax - box.yMin <= kMaxGlyphSide;
}

// Writes the coverage to all four channels, which is white already multiplied by its alpha:
// coverage 128 becomes 128, 128, 128, 128. The border stays 0, so filtering at the edge does not
// pick up a neighbour on the page.
Ref<Image> toBorderedImage(const FT_Bitmap& bitmap)
{
    const std::size_t width = bitmap.width + 2;
    const std::size_t height = bitmap.rows + 2;
    std::vector<std::uint8_t> pixels(width * height * 4);
    for (std::size_t y = 0; y < bitmap.rows; ++y) {
        for (std::size_t x = 0; x < bitmap.width; ++x)
            std::fill_n(&pixels[((y + 1) * width + x + 1) * 4], 4, bitmap.buffer[y * bitmap.pitch + x]);
    }
    return make<Image>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

} // namespace

std::unique_ptr<Font> Font::fromBytes(std::string bytes)
{
    std::unique_ptr<Font> font(new Font(std::move(bytes)));
    return font->open() ? std::move(font) : nullptr;
}

Font* Font::find(const std::string& file)
{
    auto& fonts = immortal<Library>().fonts;
    if (const auto found = fonts.find(file); found != fonts.end())
        return found->second.get();
    auto bytes = fileUtils().readFile(file);
    if (!bytes) {
        reportAssetProblem(AssetProblem::MissingFont, file);
        return nullptr;
    }
    // A damaged file leaves a null entry, so later calls answer null without reading or reporting
    // again. A missing file leaves none and is looked for each time.
    Font* font = (fonts[file] = fromBytes(std::move(*bytes))).get();
    if (!font)
        reportAssetProblem(AssetProblem::DamagedFile, file);
    return font;
}

Font::~Font()
{
    hb_font_destroy(shaper_);
    if (face_)
        FT_Done_Face(face_);
}

bool Font::open()
{
    if (FT_New_Memory_Face(immortal<Library>().freeType, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0 ||
        !FT_IS_SCALABLE(face_) || !FT_IS_SFNT(face_) || face_->units_per_EM == 0)
        return false;
    unitsPerEm_ = face_->units_per_EM;
    // The font's gap between lines is shared out above and below, so that a single line sits in the middle of its box.
    lineHeight_ = face_->height / unitsPerEm_;
    // This is the ascender plus half the gap. With 1000 units per em, ascender 800, descender -200
    // and height 1200, the line is 1.2 and the ascent 0.8 + 0.1 = 0.9.
    ascent_ = (lineHeight_ + static_cast<float>(face_->ascender + face_->descender) / unitsPerEm_) / 2;

    // Read-only mode lets HarfBuzz use the bytes without a copy. The shaper keeps its face and the
    // face its blob, so the local references can be dropped below.
    hb_blob_t* blob =
        hb_blob_create(bytes_.data(), static_cast<unsigned>(bytes_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    shaper_ = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return true;
}

bool Font::hasCharacter(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(shaper_, character, &glyph);
}

std::vector<Font::ShapedGlyph> Font::shape(std::span<const char32_t> characters) const
{
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
    for (unsigned index = 0; index < characters.size(); ++index)
        hb_buffer_add(buffer.get(), characters[index], index);
    // Direction and language are set before the guess, which fills in only what is still unset,
    // here the script. The process's locale therefore has no say in the shaping.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
    hb_buffer_guess_segment_properties(buffer.get());

    // Without ligatures a caret can stand between any two letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(shaper_, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    // After shaping, codepoint holds a glyph index, and cluster the index that was given to
    // hb_buffer_add. The default scale is the units per em, so an advance of 550 in a font of 1000
    // gives 0.55.
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster,
                          static_cast<float>(positions[i].x_advance) / unitsPerEm_,
                          Vec2(positions[i].x_offset, positions[i].y_offset) / unitsPerEm_});
    }
    return glyphs;
}

Font::Bitmap Font::rasterise(std::uint32_t glyph, float pixelSize, float shift)
{
    constexpr FT_UInt kOnePixelToAPoint = 72;
    if (FT_Set_Char_Size(face_, 0, std::lround(pixelSize * kSubunits), kOnePixelToAPoint, kOnePixelToAPoint) != 0 ||
        FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || !hasSaneSize(slot->outline))
        return {};
    FT_Outline_Translate(&slot->outline, std::lround(shift * kSubunits), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
        return {};
    // bitmap_top counts up from the baseline to the top row. A top of 15 with 20 rows puts the
    // bottom at -5, and the border makes it -6.
    return {toBorderedImage(slot->bitmap),
            {slot->bitmap_left - 1, slot->bitmap_top - static_cast<int>(slot->bitmap.rows) - 1}};
}

} // namespace engine
