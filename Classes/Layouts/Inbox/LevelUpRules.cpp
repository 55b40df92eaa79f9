#include "Layouts/Inbox/LevelUpRules.h"

#include "Utilities/StringUtil.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace velloquin::level_up {

namespace {

constexpr std::int32_t kFirstLevel = 1;
constexpr std::int32_t kUnitsInTheLastPlace = 4;

// The glyphs of the icon font, as the rewards line writes them.
constexpr const char* kDiamondGlyph = "\uE024";
constexpr const char* kCashGlyph = "\uE020";
constexpr const char* kTicketGlyph = "\uE022";

/// The float's place on a line where neighbouring floats are one apart, negative ones below zero.
std::int64_t placeOf(float value)
{
    const auto bits = std::bit_cast<std::int32_t>(value);
    return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7fffffff) : bits;
}

} // namespace

std::int32_t tierLeft(std::int32_t newLevel)
{
    return newLevel > kFirstLevel ? newLevel - 1 : newLevel;
}

std::string rewardAmounts(std::int32_t diamonds, std::int32_t cash, std::int32_t tickets)
{
    const std::pair<const char*, std::int32_t> parts[] = {
        {kDiamondGlyph, diamonds}, {kCashGlyph, cash}, {kTicketGlyph, tickets}};
    std::string text;
    for (const auto& [glyph, amount] : parts) {
        if (amount < 1)
            continue;
        if (!text.empty())
            text += " ";
        text += std::string(" ") + glyph + " " + StringUtil::FormatWithCommas(amount);
    }
    return text;
}

bool reached(float value, float end)
{
    if (std::isnan(value) || std::isnan(end))
        return false;
    return std::llabs(placeOf(value) - placeOf(end)) <= kUnitsInTheLastPlace;
}

} // namespace velloquin::level_up
