// The fonts and colours that text relies on without naming them. The package supplies the files.
#pragma once

#include "Engine/Math/Color.h"

#include <array>
#include <string_view>

namespace engine::text_theme {

/// What an edit box starts with.
inline constexpr const char* kRegularFont = "Tivro-Regular.ttf";
/// What <bold> switches to.
inline constexpr const char* kBoldFont = "Tivro-Bold.ttf";
/// Stands in for any font that is not packaged, and for the characters that a font lacks.
inline constexpr const char* kSystemFont = "Tivro-Fallback.ttf";

inline constexpr const char* kIconFont = "Tivro-Icons.ttf";
inline constexpr char32_t kFirstIcon = 0xE000;
inline constexpr char32_t kLastIcon = 0xE637;

struct ColorTag {
    std::string_view tag;
    Color3 color;
};

inline constexpr std::array<ColorTag, 6> kColorTags{{
    {"<red_1>", Color3::fromHex(0xC2405E)},
    {"<green_1>", Color3::fromHex(0x3E7C5B)},
    {"<gray_1>", Color3::fromHex(0x8A827C)},
    {"<gold_1>", Color3::fromHex(0xB08A3E)},
    {"<white_1>", Color3::fromHex(0xFFFFFF)},
    {"<blue_1>", Color3::fromHex(0x3D6491)},
}};

} // namespace engine::text_theme
