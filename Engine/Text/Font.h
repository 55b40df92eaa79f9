// A font file: its metrics, its shaping and its glyph pictures. Main thread only.
#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// Lengths are in ems. Nothing is hinted, so one shaping serves every size.
class Font {
public:
    struct ShapedGlyph {
        std::uint32_t index;
        /// The index of the first character that it stands for.
        std::size_t character;
        float advance;
        Vec2 offset;
    };

    struct Bitmap {
        /// White, with the coverage as alpha, in a transparent border of one pixel. Null when the glyph has no ink.
        Ref<Image> image;
        /// From the pen to the image's bottom left, in pixels.
        Vec2 origin;
    };

    /// Null when the bytes are not a scalable font.
    static std::unique_ptr<Font> fromBytes(std::string bytes);
    /// A packaged font, kept for the run. Null, and a report, when it is missing or damaged.
    static Font* find(const std::string& file);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    bool hasCharacter(char32_t character) const;

    std::vector<ShapedGlyph> shape(std::span<const char32_t> characters) const;
    /// `shift` moves the glyph right by a fraction of a pixel.
    Bitmap rasterise(std::uint32_t glyph, float pixelSize, float shift);

private:
    explicit Font(std::string bytes) : bytes_(std::move(bytes)) {}

    bool open();

    std::string bytes_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    float unitsPerEm_ = 1;
    float ascent_ = 0;
    float lineHeight_ = 0;
};

} // namespace engine
