// The fonts and colours that text relies on without naming them. The application names them once, as it loads.
#pragma once

#include "Engine/Math/Color.h"

#include <string>
#include <vector>

namespace engine {

struct TextTheme {
    struct ColorTag {
        std::string tag;
        Color3 color;
    };

    /// What an edit box starts with.
    std::string regularFont;
    /// What <bold> switches to.
    std::string boldFont;
    /// Stands in for any font that is not packaged, and for the characters that a font lacks.
    std::string systemFont;
    /// Draws the characters from `firstIcon` to `lastIcon`, whatever the label's font.
    std::string iconFont;
    char32_t firstIcon = 1;
    char32_t lastIcon = 0;
    /// Markup tags that colour the text up to their "</>", such as "<red_1>".
    std::vector<ColorTag> colorTags;
};

/// Empty until the application sets it: text then keeps to the font it names, and markup knows only its style tags.
const TextTheme& textTheme();
/// Once, before any text is shaped: shaping reads the theme with no lock.
void setTextTheme(TextTheme theme);

} // namespace engine
