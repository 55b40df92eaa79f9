// Shaped text broken into lines and placed in a box.
#pragma once

#include "Engine/Text/ShapedText.h"
#include "Engine/Text/TextAlignment.h"

namespace engine {

/// Lengths are in points from the box's bottom left.
class TextLayout {
public:
    struct Format {
        float fontSize = 0;
        /// 0 for a side that follows the text.
        Size dimensions;
        TextHAlignment horizontal = TextHAlignment::Left;
        TextVAlignment vertical = TextVAlignment::Top;
    };

    /// The text must outlive the next call.
    void arrange(const ShapedText& text, const Format& format);

    const ShapedText& text() const { return *text_; }
    float fontSize() const { return format_.fontSize; }
    float lineHeight() const { return text_->lineHeight() * format_.fontSize; }
    const std::vector<ShapedText::Line>& lines() const { return lines_; }
    bool hasBrokenWord() const { return brokeWord_; }

    Size textSize() const { return textSize_; }
    Size boxSize() const;
    /// The pen at the beginning of a line's baseline.
    Vec2 lineOrigin(std::size_t line) const;
    /// The bottom of the line, before the given byte of the text.
    Vec2 caretPosition(std::size_t byteOffset) const;

private:
    float lineWidth(std::size_t line) const;

    const ShapedText* text_ = nullptr;
    Format format_;
    std::vector<ShapedText::Line> lines_;
    Size textSize_;
    bool brokeWord_ = false;
};

} // namespace engine
