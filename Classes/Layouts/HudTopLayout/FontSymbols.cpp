/*
 * Turns an icon's name into the character that draws it in the icon font, so that other code can
 * put icons into label texts. The names and characters stand in a table fixed at compile time,
 * which getFontSymbol searches by halves. That search depends on the table's order, and the build
 * checks the order. A name that is not in the table is reported and handed back as it came, so
 * callers get a text in every case.
 */
#include "Engine/Base/Diagnostics.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"

#include <fmt/format.h>

#include <algorithm>

namespace velloquin {
namespace {

// Both views point at string literals, which last as long as the program, so the table needs no
// storage of its own for the texts.
struct FontSymbol {
    std::string_view name;
    std::string_view glyph;
};

/// The icon font's characters, in the order of their names. Resources/Theme/icons.json draws them.
constexpr FontSymbol kFontSymbols[] = {
    {"accessories", "\uE608"},
    {"afro", "\uE635"},
    {"alert", "\uE050"},
    {"arrow_down", "\uE002"},
    {"arrow_left", "\uE004"},
    {"arrow_right", "\uE005"},
    {"arrow_up", "\uE003"},
    {"back", "\uE014"},
    {"bags", "\uE606"},
    {"bangs", "\uE631"},
    {"bold", "\uE618"},
    {"box_check", "\uE099"},
    {"box_empty", "\uE098"},
    {"braids", "\uE633"},
    {"camera", "\uE056"},
    {"cancel", "\uE009"},
    {"cart", "\uE075"},
    {"cash", "\uE020"},
    {"cash_multi", "\uE021"},
    {"clock", "\uE054"},
    {"config", "\uE126"},
    {"cross", "\uE007"},
    {"crown", "\uE070"},
    {"crown_down", "\uE071"},
    {"crown_up", "\uE072"},
    {"curly", "\uE627"},
    {"diamond", "\uE024"},
    {"download", "\uE106"},
    {"dreads", "\uE634"},
    {"dresses", "\uE600"},
    {"elipse", "\uE008"},
    {"equals", "\uE104"},
    {"exit", "\uE069"},
    {"eye", "\uE052"},
    {"facebook", "\uE202"},
    {"forward", "\uE015"},
    {"gear", "\uE001"},
    {"gift", "\uE105"},
    {"google", "\uE201"},
    {"google_game", "\uE204"},
    {"hair", "\uE090"},
    {"half-updo", "\uE629"},
    {"hanger", "\uE025"},
    {"heart", "\uE029"},
    {"heart_outline", "\uE031"},
    {"help", "\uE113"},
    {"home", "\uE061"},
    {"hosiery", "\uE612"},
    {"info", "\uE051"},
    {"instagram", "\uE200"},
    {"jackets", "\uE615"},
    {"jet", "\uE023"},
    {"jewelry", "\uE607"},
    {"jumpsuits", "\uE616"},
    {"lashes", "\uE621"},
    {"leggings", "\uE611"},
    {"list", "\uE122"},
    {"lock", "\uE059"},
    {"logo", "\uE205"},
    {"long", "\uE623"},
    {"magnifier", "\uE013"},
    {"mail", "\uE076"},
    {"makeup", "\uE089"},
    {"megaphone", "\uE081"},
    {"menu", "\uE000"},
    {"natural", "\uE617"},
    {"new", "\uE103"},
    {"no", "\uE017"},
    {"pants", "\uE602"},
    {"pencil", "\uE011"},
    {"people", "\uE068"},
    {"person", "\uE066"},
    {"persons", "\uE067"},
    {"pigtails", "\uE630"},
    {"plus", "\uE010"},
    {"plus_btn", "\uE114"},
    {"plus_circled", "\uE057"},
    {"ponytail", "\uE637"},
    {"radio_check", "\uE096"},
    {"radio_empty", "\uE095"},
    {"radio_full", "\uE097"},
    {"sci-fi", "\uE636"},
    {"season", "\uE030"},
    {"sfx", "\uE620"},
    {"shimmer", "\uE622"},
    {"shoes", "\uE605"},
    {"shopping_bag", "\uE094"},
    {"short", "\uE626"},
    {"shorts", "\uE603"},
    {"shoulder-length", "\uE624"},
    {"sideswept", "\uE632"},
    {"skin", "\uE091"},
    {"skirts", "\uE604"},
    {"smokey", "\uE619"},
    {"socks", "\uE609"},
    {"spanner", "\uE012"},
    {"speech", "\uE063"},
    {"star_25", "\uE118"},
    {"star_75", "\uE119"},
    {"star_empty", "\uE026"},
    {"star_full", "\uE028"},
    {"star_half", "\uE027"},
    {"straight", "\uE625"},
    {"sweaters", "\uE614"},
    {"swimwear", "\uE610"},
    {"tag", "\uE062"},
    {"talk", "\uE065"},
    {"tap_tip", "\uE120"},
    {"target", "\uE079"},
    {"thumbs_down", "\uE074"},
    {"thumbs_up", "\uE073"},
    {"tick", "\uE006"},
    {"ticket", "\uE022"},
    {"ticket_x2", "\uE116"},
    {"ticket_x3", "\uE117"},
    {"time", "\uE055"},
    {"toggle_switch_no", "\uE110"},
    {"toggle_switch_yes", "\uE111"},
    {"tops", "\uE601"},
    {"trash", "\uE018"},
    {"trophy", "\uE085"},
    {"twitter", "\uE203"},
    {"updo", "\uE628"},
    {"vests", "\uE613"},
    {"video_camera", "\uE084"},
    {"vip", "\uE086"},
    {"warning", "\uE092"},
    {"world", "\uE078"},
    {"yes", "\uE016"},
};

// Compares names alone, byte by byte: a hyphen, a digit and an underscore all come before the
// small letters, and a name comes before its own extensions, as "plus" does before "plus_btn". A
// new entry has to be placed by this order.
constexpr bool byName(const FontSymbol& left, const FontSymbol& right)
{
    return left.name < right.name;
}

// A binary search in an unsorted table would miss entries that are there. With this check a
// misplaced entry stops the build instead.
static_assert(std::is_sorted(std::begin(kFontSymbols), std::end(kFontSymbols), byName));

} // namespace

std::string HudTopLayout::getFontSymbol(std::string_view name)
{
    // Finds the first entry whose name is not less than the one asked for, which need not be a
    // match. The glyph in the key is left empty, as the comparison ignores it.
    const FontSymbol* symbol =
        std::lower_bound(std::begin(kFontSymbols), std::end(kFontSymbols), FontSymbol{name, {}}, byName);
    // Both tests are needed, in this order. "zebra" sorts after the last entry and gives the end
    // of the table, which must not be read. "cat" lands on "clock", the next name after it, and
    // just the comparison of names reveals that it is missing. Names are case-sensitive, so "Cash"
    // is not found either.
    if (symbol != std::end(kFontSymbols) && symbol->name == name)
        return std::string(symbol->glyph);
    // The name itself then goes on screen in the label's fallback font, where nothing else would notice it. An empty
    // name asks for no icon at all.
    if (!name.empty())
        engine::reportAssetProblem(engine::AssetProblem::MissingGlyph, fmt::format("icon \"{}\"", name));
    return std::string(name);
}

} // namespace velloquin
