#include "Layouts/HudTopLayout/HudTopLayout.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

TEST(IconFont, NamesGiveTheirPrivateUseCharacterAndAnythingElseComesBackAsItIs)
{
    const struct {
        const char* name;
        std::string glyph;
    } cases[] = {
        {"menu", "\xEE\x80\x80"},            // U+E000, the first of the font
        {"plus_btn", "\xEE\x84\x94"},        // U+E114
        {"ponytail", "\xEE\x98\xB7"},        // U+E637, the last
        {"shoulder-length", "\xEE\x98\xA4"}, // U+E624, a name with a hyphen
        {"Black", "Black"},
        {"Menu", "Menu"},
        {"", ""},
    };
    for (const auto& [name, glyph] : cases)
        EXPECT_EQ(HudTopLayout::getFontSymbol(name), glyph) << name;
}

} // namespace
} // namespace velloquin
