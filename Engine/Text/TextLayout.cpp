/*
 * Breaks shaped text into lines for a box and answers where lines and the caret go. arrange must
 * come first, since the other methods read the text pointer, format and lines it stores. Shaped
 * lengths are in ems and become points when multiplied by the font size.
 */
#include "Engine/Text/TextLayout.h"

#include <limits>

namespace engine {

namespace {

/// A text given its own measured width must not wrap over a rounding error.
constexpr float kSlack = 0.05f;

/// The share of the spare room that goes before the text: none, half or all, in the order of the enumerators.
template <class Alignment>
float shareBefore(Alignment alignment)
{
    return static_cast<float>(alignment) / 2;
}

} // namespace

void TextLayout::arrange(const ShapedText& text, const Format& format)
{
    text_ = &text;
    format_ = format;
    // The font size divides the width below, so at 0 the text is left unwrapped. A width of 100 at
    // size 20 allows 5.0025 ems.
    const bool wraps = format.dimensions.width > 0 && format.fontSize > 0;
    brokeWord_ = text.breakLines(
        wraps ? (format.dimensions.width + kSlack) / format.fontSize : std::numeric_limits<float>::infinity(), lines_);

    float widest = 0;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        widest = std::max(widest, lineWidth(line));
    textSize_ = {std::ceil(widest), std::ceil(lineHeight() * static_cast<float>(lines_.size()))};
}

Size TextLayout::boxSize() const
{
    const Size given = format_.dimensions;
    return {given.width > 0 ? given.width : textSize_.width, given.height > 0 ? given.height : textSize_.height};
}

float TextLayout::lineWidth(std::size_t line) const
{
    return line < lines_.size() ? text_->width(lines_[line].begin, lines_[line].end) * format_.fontSize : 0;
}

Vec2 TextLayout::lineOrigin(std::size_t line) const
{
    const Size box = boxSize();
    // An empty text counts as one line, which gives the caret a place.
    const float blockHeight = lineHeight() * static_cast<float>(std::max<std::size_t>(lines_.size(), 1));
    // Heights grow upwards: a block of 40 in a box of 100 has its top at 100, 70 or 40. A block
    // taller than the box makes the spare room negative and spills over.
    const float top = box.height - (box.height - blockHeight) * shareBefore(format_.vertical);
    return {(box.width - lineWidth(line)) * shareBefore(format_.horizontal),
            top - lineHeight() * static_cast<float>(line) - text_->ascent() * format_.fontSize};
}

Vec2 TextLayout::caretPosition(std::size_t byteOffset) const
{
    const auto& glyphs = text_->glyphs();
    const auto following =
        std::ranges::find_if(glyphs, [&](const auto& glyph) { return glyph.character.byteOffset >= byteOffset; });
    // Past the last glyph this is the glyph count, for which the text still has a pen position.
    const auto index = static_cast<std::size_t>(following - glyphs.begin());

    std::size_t line = 0;
    while (line + 1 < lines_.size() && lines_[line + 1].begin <= index)
        ++line;
    const float along = lines_.empty() ? 0 : text_->width(lines_[line].begin, index);
    // From the baseline down to the line's bottom: an ascent of 0.9 and a line height of 1.2 give
    // -0.3 ems.
    return lineOrigin(line) + Vec2(along, text_->ascent() - text_->lineHeight()) * format_.fontSize;
}

} // namespace engine
