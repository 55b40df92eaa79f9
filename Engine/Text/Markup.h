// Splits text with inline tags into characters and their styles.
#pragma once

#include "Engine/Math/Color.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    /// Nothing: the label's own.
    std::optional<Color3> color;
    bool bold = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const TextStyle&) const = default;
};

struct StyledCharacter {
    char32_t code;
    /// Where it begins in the text.
    std::size_t byteOffset;
    TextStyle style;
};

/// Anything that is not a known tag is text. A tag left open lasts to the end, and a spare </> is dropped.
std::vector<StyledCharacter> parseMarkup(std::string_view text, bool tagsEnabled = true);

} // namespace engine
