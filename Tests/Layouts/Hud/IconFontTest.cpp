#include "Engine/Base/Diagnostics.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(IconFont, ANameTheFontLacksIsReportedAsAMissingGlyph)
{
    std::vector<std::string> reports;
    engine::setAssetProblemSink([&](engine::AssetProblem problem, const std::string& detail) {
        reports.push_back(std::string(engine::toString(problem)) + ": " + detail);
    });
    for (const char* name : {"clock", "vip", "Menu", "", "menu", "Clock"})
        HudTopLayout::getFontSymbol(name);
    engine::setAssetProblemSink({});

    // A known name and the empty one (no icon asked for) say nothing; names match case and all.
    EXPECT_EQ(reports, (std::vector<std::string>{R"(missing glyph: icon "Menu")", R"(missing glyph: icon "Clock")"}));
}

} // namespace
} // namespace velloquin
