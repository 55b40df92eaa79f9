#pragma once

// The sums over a look and over the closet that the dressing room and the item popup show.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class UserGarmentsDataObject;

struct Season {
    std::int32_t year = 0;
    std::string collection = {};

    bool operator==(const Season&) const = default;
};

/// What the bonuses need to know of one worn garment.
struct LookGarment {
    std::int32_t price = 0;
    std::string filterType = {};
    Season season = {};
    /// A garment that is not owned is borrowed, and its price counts only up to a cap.
    bool owned = true;
    /// Never worn in an event.
    bool unworn = false;
};

/// Looks the garments up in the catalogue and the closet; ids that the catalogue lacks are left out. `viewedId` counts
/// as owned and unworn, as it would once bought.
std::vector<LookGarment> describeLook(const std::vector<std::int32_t>& garmentIds, const UserGarmentsDataObject& closet,
                                      std::int32_t viewedId = -1);

struct UnwornBonusRules {
    float divisor = 0;
    float cap = 0;
    std::int32_t borrowedPriceCap = 0;
    /// By user filter type; a type that is missing counts once.
    std::map<std::string, float> multipliers = {};
};

/// The worth of the unworn and the borrowed garments over the divisor, at most the cap; 0 without a divisor.
float unwornBonus(const std::vector<LookGarment>& look, const UnwornBonusRules& rules);

struct SeasonBonusRules {
    float percentCap = 0;
    std::int32_t borrowedPriceCap = 0;
    /// The event's two seasons.
    Season primary = {};
    Season secondary = {};
};

/// The share of the look's worth that is of the event's seasons, times the cap.
float seasonBonus(const std::vector<LookGarment>& look, const SeasonBonusRules& rules);

/// Numbers of garments by season key ("2020 Spring"), then by user filter type.
using SeasonCounts = std::map<std::string, std::map<std::string, int>>;

/// The garments of a type, or "All", in the selected seasons. "Previous Seasons" stands for every season but
/// `currentKey`; an empty key, or no key at all, for every season.
int countInSeasons(const SeasonCounts& counts, const std::string& type, const std::vector<std::string>& selectedKeys,
                   const std::string& currentKey);

} // namespace velloquin
