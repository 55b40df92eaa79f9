// A text as a row of glyphs, which can be broken into lines at any width without shaping it again.
#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Text/Markup.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Font;

/// All lengths are in ems.
class ShapedText {
public:
    struct Glyph {
        /// Null for a line break.
        Font* font;
        std::uint32_t index;
        Vec2 offset;
        StyledCharacter character;
    };

    /// The glyphs from `begin` up to `end`, without the spaces or the line break that ended the line.
    struct Line {
        std::size_t begin;
        std::size_t end;
    };

    ShapedText(std::string_view text, const std::string& fontName, bool tagsEnabled);

    /// The same shapes, shared with every label that shows the same text in the same font: the rows of a list repeat
    /// their texts ("8 entered", a section's title, a price), and shaping is most of what setting a text costs. A
    /// text, its font and its tags always give the same glyphs, so one shaping stands for all of them. The last
    /// `kSharedShapes` texts are kept; a text with a character that no font has is shaped anew each time, so that
    /// each use reports it.
    static std::shared_ptr<const ShapedText> shared(std::string_view text, const std::string& fontName,
                                                    bool tagsEnabled);
    /// Drops the kept shapes, which the text theme's fonts decide.
    static void forgetShared();
    static constexpr std::size_t kSharedShapes = 512;

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    /// The length of the glyphs from `begin` up to `end`.
    float width(std::size_t begin, std::size_t end) const { return pen_[end] - pen_[begin]; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    /// Breaks after spaces and hyphens. Answers whether a word had to be broken too.
    bool breakLines(float maxWidth, std::vector<Line>& lines) const;

private:
    /// What stays together on a line: ink up to `inkEnd`, then spaces and perhaps a line break up to `end`.
    struct Word {
        std::size_t inkEnd;
        std::size_t end;
        bool endsLine;
    };

    ShapedText(std::string_view text, Font* primary, bool tagsEnabled);

    void appendRun(Font* font, std::span<const StyledCharacter> run);
    void findWords();

    std::vector<Glyph> glyphs_;
    /// Where each glyph begins, and where the last one ends.
    std::vector<float> pen_{0};
    std::vector<Word> words_;
    float ascent_ = 0;
    float lineHeight_ = 0;
    /// Whether every character had a font.
    bool complete_ = true;
};

} // namespace engine
