// Keeps rasterised glyphs together in a few textures.
#pragma once

#include "Engine/Render/Texture.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

class Font;

/// Pages are never repacked. When too many have filled up the atlas starts afresh, and an old page lives on only as
/// long as a label still shows it.
class GlyphAtlas {
public:
    /// Glyphs are rasterised at this many horizontal offsets within a pixel.
    static constexpr int kSubpixelSteps = 3;

    struct Glyph {
        /// Null for a glyph without ink.
        Ref<Texture> page;
        /// In pixels from the pen, y up.
        Rect box;
        Rect texRect;
    };

    /// The reference is good until the next call.
    const Glyph& getGlyph(Font& font, std::uint32_t index, float pixelSize, int subpixelStep);
    /// A patch of solid white, for underlines.
    const Glyph& getSolidPatch();
    void clear();

private:
    struct Key {
        const Font* font;
        std::uint32_t index;
        int sizeIn64ths;
        int subpixelStep;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Glyph store(const Image& image);
    void startPage();

    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    Glyph solidPatch_;
    Ref<Texture> page_;
    int pageCount_ = 0;
    int penX_ = 0;
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
};

GlyphAtlas& glyphAtlas();

} // namespace engine
