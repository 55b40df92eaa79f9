#pragma once

namespace velloquin {

/// How a label and its text are made to fit each other.
enum class Fit {
    None = 0,       ///< The font keeps the size it has in the layout file.
    Shrink = 1,     ///< The font takes the largest size at which the text fits the box.
    GrowHeight = 2, ///< The label takes the text's height, and its layout follows.
    GrowWidth = 3,  ///< The label takes the text's width; a layout that is now too narrow follows.
};

/// Options of setting a text, combined with `|`.
enum class TextFlags : unsigned {
    None = 0,
    Keep = 1,             ///< Only remembered, as the label's `keepFlag`.
    CenterVertically = 2, ///< Replaces the vertical alignment of the layout file.
    UpperCase = 4,        ///< By the rules of the selected language.
    SkipLayoutUpdate = 8, ///< With Fit::GrowHeight, the enclosing layouts keep their size.
};

constexpr TextFlags operator|(TextFlags a, TextFlags b)
{
    return static_cast<TextFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr TextFlags withoutFlag(TextFlags flags, TextFlags flag)
{
    return static_cast<TextFlags>(static_cast<unsigned>(flags) & ~static_cast<unsigned>(flag));
}

constexpr bool hasFlag(TextFlags flags, TextFlags flag)
{
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

} // namespace velloquin
