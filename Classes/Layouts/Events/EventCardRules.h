#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloquin {

/// What an event's card shows, as plain rules apart from its widgets.
namespace event_card {

/// Which of the card's two time tags carries the time left, if any.
enum class TimeTag { None, Short, Long };

/// A time of 9 characters or more needs the long tag. A new player's event shows no short one.
TimeTag timeTagFor(std::string_view timeText, bool isNewPlayerEvent = false);

/// The diamonds that make up for missing tickets.
int diamondsForTickets(int missingTickets);

/// One prize of the table by rating: a garment, diamonds, or something the card does not show (both 0).
struct PrizeEntry {
    float rating = 0;
    std::int32_t garmentId = 0;
    std::int32_t diamonds = 0;

    bool operator==(const PrizeEntry&) const = default;
};

/// The prizes in ascending rating, then kind, then the order of their values.
std::vector<PrizeEntry> flattenPrizes(const std::map<float, std::map<std::string, std::vector<std::string>>>& prizes);

/// A bonus as the card shows it: "+" and the value, cut to at most 4 characters.
std::string bonusText(float bonus);
/// A cap: "+" and the value with two decimals, the value cut to at most 4 characters when asked.
std::string capText(float cap, bool cut = false);

/// An unworn garment that could raise the look's unworn bonus.
struct UnwornCandidate {
    std::int64_t garmentId = 0;
    std::int32_t price = 0;
    bool inEventSeason = false;
};

struct UnwornSuggestions {
    /// The two cheapest.
    std::vector<std::int64_t> suggestions;
    /// The others, cheapest first.
    std::vector<std::int64_t> candidates;
};

/// The unworn garments, not in the look, of the event's season and priced at least `factor` for each point of bonus
/// still missing; nothing when the look is at its cap or less than a point is missing.
UnwornSuggestions suggestUnworn(int factor, float cap, float bonus, const std::vector<UnwornCandidate>& unworn,
                                const std::vector<std::int64_t>& look);

} // namespace event_card
} // namespace velloquin
