#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

class EventDataObject;
class EventResultsData;

// The rules of an event's prizes that both results screens, the player's own and a friend's look page, follow.

/// Whether the look of the results opened with `data` won the event's prize: for a tour event, the message pays
/// something; for any other, the result's status is "win" and, but for the new players' event, its prize garment is
/// in the catalogue.
bool didWinPrize(const EventResultsData& data);
/// How many prizes the event gives at the rating and below it.
int countPrizesWon(std::int64_t eventId, float rating);

/// The one-time offer of an event's garment prize that the player's look missed.
struct MissedPrizeOffer {
    /// The prize as the event names it, and the garment that it is.
    std::string prize;
    std::int32_t garmentId = 0;
    int cost = 0;
    bool canAfford = false;
};

/// The offer that the results opened with `data` make of the prize of `event`, or none: there is none when the event
/// names no prize, the player owns it already, the result's message is missing, was read before or names no price,
/// or the game gives no discount. An offer that is made has its showing logged.
std::optional<MissedPrizeOffer> makeMissedPrizeOffer(const EventResultsData& data, const EventDataObject* event);

} // namespace velloquin
