/*
 * Times an event's garment rules on a generated catalogue, first for one look of twelve garments
 * and then for a room of 10,000. `buildLargeWorld` fills the filter model and `cacheEvents` puts
 * two events into the models cache, one with five rules and one with none. The timed calls name an
 * event only by its id, so the constants here and the ids written out in the JSON must agree.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Tests/Benchmarks/RuleGarments.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/FilterWorld.h"

#include <string>
#include <vector>

namespace {

using namespace velloquin;

constexpr std::int64_t kEventWithRules = 501;
constexpr std::int64_t kEventWithoutRules = 502;
constexpr int kRoomSize = 10'000;

/// The filter model of a catalogue of every id, each garment with a type, a colour, a material and a pattern.
void buildLargeWorld()
{
    // Each field follows from the id by remainder, so a rule's matches can be worked out by hand:
    // garment 1234 is Type 10, Cut 4, Color 18, Cloth 15 and Print 12. The divisors of the text
    // fields are different primes, so their values meet in every combination; Color 4 with Cloth 7
    // comes once in 19 * 23 = 437 ids, first at id 99.
    std::vector<test::FiledGarment> garments;
    for (std::int32_t id = 1; id < kGarmentIdLimit; ++id) {
        const auto oneOf = [id](const char* stem, int count) { return stem + std::to_string(id % count); };
        garments.push_back({.id = id,
                            .type = oneOf("Type ", 17),
                            .subType = oneOf("Cut ", 5),
                            .color = oneOf("Color ", 19),
                            .brandId = id % 200,
                            .material = oneOf("Cloth ", 23),
                            .pattern = oneOf("Print ", 13)});
    }
    filterData().setupData(parseJson(test::installCatalogue(garments)));
}

void cacheEvents()
{
    const std::string set = everyThirdGarment();
    // Rules 1, 3 and 5 each get the garment set and rules 2 and 4 get none, which is where the
    // three garment rules in the name of the second figure come from.
    ModelsCache::singleton()->storeModels(parseJson(R"([
        {"$": "EventData", "id": 501, "restriction_filters": [
            {"id": 1, "text": "Two of type 3", "type": "or_more", "value": 2, "user_filter_type": "Type 3"},
            {"id": 2, "text": "A red cut", "type": "exactly", "value": 1, "game_color": "Color 4",
             "material": "Cloth 7"},
            {"id": 3, "text": "No print 2", "type": "all", "value": 0, "pattern": "Print 2", "none": ["pattern"]},
            {"id": 4, "text": "These shoes", "type": "or_more", "value": 1, "garment_id": "1234"},
            {"id": 5, "text": "From the list", "type": "or_less", "value": 3, "garments": [5, 6, 7, 8, 9, 10]}],
         "garment_restrictions": {"1": )" + set + R"(, "3": )" +
                                                    set + R"(, "5": )" + set + R"(}},
        {"$": "EventData", "id": 502}])"));
}

/// The garments that a room lists, in two piles: those that break a rule after those that do not.
std::size_t sortByRules(std::int64_t eventId)
{
    // Built inside the timed function, once for all the ids, so its own cost counts in the result.
    const GarmentRuleTest rules(eventId);
    std::vector<std::int32_t> allowed;
    std::vector<std::int32_t> breaking;
    for (std::int32_t id = 1; id <= kRoomSize; ++id)
        (rules.breaksAny(id) ? breaking : allowed).push_back(id);
    // Each id lands in exactly one pile, so this is always `kRoomSize`; it gives the caller a
    // value that depends on both piles.
    return allowed.size() + breaking.size();
}

} // namespace

YARDSTICK(EventRules)
{
    buildLargeWorld();
    cacheEvents();

    // Eleven of these are Type 3, being 3 more than a multiple of 17, which meets rule 1; 1234 is
    // the garment that rule 4 names.
    const std::vector<std::int32_t> look{3, 20, 37, 54, 71, 88, 105, 122, 139, 1234, 156, 173};
    const double verify = yardstick::seconds(
        [&] { benchmark::DoNotOptimize(EventDataRestrictionHelper::verifyRules(kEventWithRules, look)); });
    // The reference is one frame at 60 per second; a tenth of it is about 1.7 ms.
    yardstick::report("verify_rules_12_garments_5_rules", verify, 1.0 / 60, 0.1);

    // Both runs file the same 10,000 ids, so what sets them apart is the cost of the rules.
    const double withRules = yardstick::seconds([&] { benchmark::DoNotOptimize(sortByRules(kEventWithRules)); });
    const double withoutRules = yardstick::seconds([&] { benchmark::DoNotOptimize(sortByRules(kEventWithoutRules)); });
    yardstick::report("sort_10000_garments_by_3_garment_rules", withRules, withoutRules, 1.3);
}
