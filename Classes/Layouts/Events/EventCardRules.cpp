/*
 * Holds the rules for a card's time tag, ticket price in diamonds, prize list, bonus texts and
 * garment suggestions. The functions work on their arguments alone and share no state but the
 * constants below, so they can be called in any order. Texts are cut rather than rounded, and the
 * diamond price is rounded down.
 */
#include "Layouts/Events/EventCardRules.h"

#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace velloquin::event_card {
namespace {

constexpr std::size_t kLongTimeText = 9;
constexpr std::size_t kBonusCharacters = 4;
constexpr double kDiamondsPerTicket = 1.13;
constexpr std::size_t kSuggestionCount = 2;

std::size_t characterCount(std::string_view text)
{
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. Leaving them out counts
    // characters, so "é", two bytes long, counts as 1.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

} // namespace

TimeTag timeTagFor(std::string_view timeText, bool isNewPlayerEvent)
{
    // Tested first, so a new player's event still gets the long tag when its text is long.
    if (characterCount(timeText) >= kLongTimeText)
        return TimeTag::Long;
    if (timeText.empty() || isNewPlayerEvent)
        return TimeTag::None;
    return TimeTag::Short;
}

int diamondsForTickets(int missingTickets)
{
    // The fraction is dropped from the total, not from each ticket: 8 missing tickets give 9.04,
    // so 9 diamonds.
    return static_cast<int>(std::floor(missingTickets * kDiamondsPerTicket));
}

std::vector<PrizeEntry> flattenPrizes(const std::map<float, std::map<std::string, std::vector<std::string>>>& prizes)
{
    std::vector<PrizeEntry> entries;
    for (const auto& [rating, byKind] : prizes) {
        for (const auto& [kind, values] : byKind) {
            for (const std::string& value : values) {
                PrizeEntry entry{.rating = rating};
                if (kind == "garment")
                    entry.garmentId = StringUtil::convert<int>(value);
                else if (kind == "diamonds")
                    entry.diamonds = StringUtil::convert<int>(value);
                entries.push_back(entry);
            }
        }
    }
    return entries;
}

std::string bonusText(float bonus)
{
    return "+" + StringUtil::convert(bonus).substr(0, kBonusCharacters);
}

std::string capText(float cap, bool cut)
{
    const std::string value = StringUtil::convert(cap, 2);
    return "+" + (cut ? value.substr(0, kBonusCharacters) : value);
}

UnwornSuggestions suggestUnworn(int factor, float cap, float bonus, const std::vector<UnwornCandidate>& unworn,
                                const std::vector<std::int64_t>& look)
{
    // With a factor of 100, a cap of 2 and a bonus of 1.5, a garment must cost at least 200 - 150
    // = 50.
    const float leastPrice = static_cast<float>(factor) * cap - static_cast<float>(factor) * bonus;
    if (leastPrice < 1 || bonus >= cap)
        return {};
    std::vector<UnwornCandidate> worthIt;
    for (const UnwornCandidate& garment : unworn) {
        if (std::ranges::find(look, garment.garmentId) == look.end() &&
            static_cast<float>(garment.price) >= leastPrice && garment.inEventSeason)
            worthIt.push_back(garment);
    }
    // The sort is stable, so garments of equal price keep the order in which they came.
    std::ranges::stable_sort(worthIt, {}, &UnwornCandidate::price);
    UnwornSuggestions result;
    for (const UnwornCandidate& garment : worthIt)
        (result.suggestions.size() < kSuggestionCount ? result.suggestions : result.candidates)
            .push_back(garment.garmentId);
    return result;
}

} // namespace velloquin::event_card
