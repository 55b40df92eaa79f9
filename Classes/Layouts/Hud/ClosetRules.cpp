/*
 * Prices the garments of a look, turns the prices into an unworn bonus and a season bonus, and
 * counts closet garments by season and type. `describeLook` gathers what the catalogue and the
 * closet say into plain values, and the two bonuses work on those values alone. Both put a
 * borrowed garment through the same price cap. `countInSeasons` stands apart and works on counts
 * that the caller supplies.
 */
#include "Layouts/Hud/ClosetRules.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/User/UserGarmentsDataObject.h"

#include <algorithm>

namespace velloquin {
namespace {

constexpr const char* kAllTypes = "All";
constexpr const char* kPreviousSeasons = "Previous Seasons";

// With a cap of 2000, a borrowed garment priced 5000 is worth 2000, while an owned one is worth
// the full 5000.
float worthOf(const LookGarment& garment, std::int32_t borrowedPriceCap)
{
    return static_cast<float>(garment.owned ? garment.price : std::min(garment.price, borrowedPriceCap));
}

int countOfType(const std::map<std::string, int>& season, const std::string& type)
{
    int total = 0;
    for (const auto& [name, count] : season)
        total += type == kAllTypes || name == type ? count : 0;
    return total;
}

} // namespace

std::vector<LookGarment> describeLook(const std::vector<std::int32_t>& garmentIds, const UserGarmentsDataObject& closet,
                                      std::int32_t viewedId)
{
    std::vector<LookGarment> look;
    for (const std::int32_t id : garmentIds) {
        const auto catalogue = readGarments(id);
        if (!catalogue)
            continue;
        // `viewedId` only changes the flags of an id already in `garmentIds`; it adds no garment
        // to the look.
        look.push_back({.price = catalogue->getPrice(id),
                        .filterType = std::string(catalogue->getUserFilterType(id)),
                        .season = {catalogue->getYear(id), std::string(catalogue->getCollection(id))},
                        .owned = id == viewedId || closet.checkIsOwned(id),
                        .unworn = id == viewedId || closet.isUnworn(id)});
    }
    return look;
}

float unwornBonus(const std::vector<LookGarment>& look, const UnwornBonusRules& rules)
{
    if (rules.divisor == 0)
        return 0;
    float sum = 0;
    for (const LookGarment& garment : look) {
        const auto listed = rules.multipliers.find(garment.filterType);
        const float multiplier = listed != rules.multipliers.end() ? listed->second : 1;
        if (garment.unworn)
            sum += static_cast<float>(garment.price) * multiplier;
        if (!garment.owned)
            sum += worthOf(garment, rules.borrowedPriceCap) * multiplier;
    }
    return std::min(sum / rules.divisor, rules.cap);
}

float seasonBonus(const std::vector<LookGarment>& look, const SeasonBonusRules& rules)
{
    float total = 0;
    float inSeason = 0;
    for (const LookGarment& garment : look) {
        const float worth = worthOf(garment, rules.borrowedPriceCap);
        total += worth;
        // A garment is in season when it is of the event's season or of its second one. Both are matched
        // exactly: counting every other collection of the second season's year would score a look of the wrong
        // clothes as in season, and would disagree with the event's own season check and the dressing meter.
        if (garment.season == rules.primary || garment.season == rules.secondary)
            inSeason += worth;
    }
    // A look without worth has nothing to divide by. With 3000 of 4000 in season and a cap of 20,
    // the bonus is 3000 / 4000 * 20 = 15.
    return total > 0 ? inSeason / total * rules.percentCap : 0;
}

int countInSeasons(const SeasonCounts& counts, const std::string& type, const std::vector<std::string>& selectedKeys,
                   const std::string& currentKey)
{
    // The empty key names no season, so it falls through to the loop below, which matches them
    // all.
    if (selectedKeys.empty())
        return countInSeasons(counts, type, {""}, currentKey);

    int total = 0;
    for (const std::string& key : selectedKeys) {
        // A season's own key counts that season alone, and an unknown key adds nothing. Each key
        // adds its own sum, so a garment covered by two selected keys is counted for both.
        if (const auto season = counts.find(key); season != counts.end()) {
            total += countOfType(season->second, type);
            continue;
        }
        for (const auto& [name, season] : counts) {
            if (key.empty() || (key == kPreviousSeasons && name != currentKey))
                total += countOfType(season, type);
        }
    }
    return total;
}

} // namespace velloquin
