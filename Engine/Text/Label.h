// A node that draws text.
#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Node.h"
#include "Engine/Text/TextAlignment.h"

#include <memory>
#include <string>

namespace engine {

/// UTF-8 text in a packaged font ("Bold.ttf") or, under any other name, the system font. Icons and characters that
/// the font lacks come from the fallback fonts of the TextTheme. The text may hold the inline tags <bold>,
/// <underline>, <strike_1> and the theme's colour tags, which nest and are each closed by </>.
///
/// Anchored in the middle. The content size is the dimensions, with the text's own extent for one that is 0. Measuring
/// at another size or width is cheap, and glyphs are rasterised at the size they have on screen.
class Label : public Node {
public:
    explicit Label(std::string text = {}, std::string fontName = {}, float fontSize = 12, Size dimensions = {},
                   TextHAlignment horizontal = TextHAlignment::Left, TextVAlignment vertical = TextVAlignment::Top);
    ~Label() override;

    void setString(std::string text);
    /// As it was set, tags included.
    const std::string& getString() const { return text_; }

    void setFontName(std::string name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    /// Lines wrap at a width above 0. Text taller than the height overflows it.
    void setDimensions(Size dimensions);
    void setDimensions(float width, float height) { setDimensions(Size(width, height)); }
    Size getDimensions() const { return dimensions_; }

    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment horizontal) { setAlignment(horizontal, vertical_); }
    void setVerticalAlignment(TextVAlignment vertical) { setAlignment(horizontal_, vertical); }
    TextHAlignment getHorizontalAlignment() const { return horizontal_; }
    TextVAlignment getVerticalAlignment() const { return vertical_; }

    /// The colour of untagged text, white at first. The node's colour and opacity multiply it.
    void setTextColor(Color4 color);
    Color4 getTextColor() const { return textColor_; }

    /// Off: tags are shown as they are written, as text that a person typed should be.
    void setInlineTagsEnabled(bool enabled);

    void setProgram(Program* program);
    Program* getProgram() const { return material_.program; }

    /// Shapes and lays out the text anew.
    void updateContent();

    Size getContentSize() const override;
    /// The extent of the text itself, whatever the dimensions.
    Size getTextSize() const;
    int getLineCount() const;
    float getLineHeight() const;
    /// Whether a word was wider than the dimensions and had to be broken in the middle.
    bool hasBrokenWord() const;
    /// The foot of a caret before the given byte of the text, in the label's coordinates.
    Vec2 getCaretPosition(std::size_t byteOffset) const;

    void draw(Renderer& renderer, const Transform& nodeToWorld) override;

protected:
    void updateColor() override;

private:
    struct Cache;

    const Cache& laidOut() const;
    void invalidateShape();
    void invalidateLayout();

    std::string text_;
    std::string fontName_;
    float fontSize_;
    Size dimensions_;
    TextHAlignment horizontal_;
    TextVAlignment vertical_;
    Color4 textColor_ = colors::kWhite;
    bool inlineTags_ = true;
    Material material_;
    std::unique_ptr<Cache> cache_;
};

} // namespace engine
