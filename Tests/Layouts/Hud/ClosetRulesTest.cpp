/*
 * Checks the arithmetic of the closet's bonuses, garment counts and meter through plain function
 * calls, without a scene or a user. Each bonus test keeps one set of rules and varies the look, so
 * a row shows the effect of a single property of a garment. The rows carry a label or their input
 * into the failure message, as they share one assertion.
 */
#include "Layouts/Hud/ClosetRules.h"

#include "Layouts/Profiles/ProfilePicMeter.h"

#include <gtest/gtest.h>

namespace velloquin {
namespace {

const Season kSpring{2020, "Spring"};
const Season kSummer{2020, "Summer"};
const Season kFall{2020, "Fall"};

TEST(ClosetRules, TheUnwornBonusWeighsUnwornAndBorrowedGarments)
{
    // The expected bonus is the sum of price times multiplier, divided by 100 and cut to 5. A bag
    // of 300 gives 300 * 1.5 / 100 = 4.5, and one of 400 would give 6. A borrowed garment counts
    // without being marked unworn, but with at most 200 of its price: the borrowed bag of 1000
    // gives 200 * 1.5 / 100 = 3.
    const UnwornBonusRules rules{.divisor = 100, .cap = 5, .borrowedPriceCap = 200, .multipliers = {{"Bags", 1.5f}}};
    const struct {
        const char* what;
        std::vector<LookGarment> look;
        float bonus;
    } cases[] = {
        {"nothing worn", {}, 0},
        {"worn before", {{.price = 300}}, 0},
        {"a type without a multiplier", {{.price = 300, .unworn = true}}, 3},
        {"a multiplier", {{.price = 300, .filterType = "Bags", .unworn = true}}, 4.5f},
        {"the cap", {{.price = 400, .filterType = "Bags", .unworn = true}}, 5},
        {"borrowed, under its cap", {{.price = 150, .owned = false}}, 1.5f},
        {"borrowed, over its cap", {{.price = 1000, .filterType = "Bags", .owned = false}}, 3},
        {"a whole look", {{.price = 100, .unworn = true}, {.price = 900}, {.price = 50, .owned = false}}, 1.5f},
    };
    for (const auto& [what, look, bonus] : cases)
        EXPECT_FLOAT_EQ(unwornBonus(look, rules), bonus) << what;

    // A divisor of 0 has to give no bonus at all, not an infinite one that the cap would turn into
    // 5.
    EXPECT_EQ(unwornBonus({{.price = 300, .unworn = true}}, {.divisor = 0, .cap = 5}), 0) << "no divisor";
}

TEST(ClosetRules, TheSeasonBonusIsTheShareOfTheEventsTwoSeasons)
{
    // The bonus is 10 times the share of the look's worth that belongs to the two seasons: 100 of
    // 400 gives 2.5. The borrowed price is capped in the total as well, so the last row is 200 /
    // (200 + 600) * 10 = 2.5. A season matches only if both year and collection do.
    const SeasonBonusRules rules{.percentCap = 10, .borrowedPriceCap = 200, .primary = kSpring, .secondary = kSummer};
    const struct {
        const char* what;
        std::vector<LookGarment> look;
        float bonus;
    } cases[] = {
        {"a look worth nothing", {{.price = 0, .season = kSpring}}, 0},
        {"the first season", {{.price = 100, .season = kSpring}, {.price = 300, .season = kFall}}, 2.5f},
        {"the second season", {{.price = 100, .season = kSummer}}, 10},
        {"another collection of the second season's year", {{.price = 100, .season = kFall}}, 0},
        {"the second season's collection of another year", {{.price = 100, .season = {2019, "Summer"}}}, 0},
        {"that collection of another year", {{.price = 100, .season = {2019, "Spring"}}}, 0},
        {"borrowed", {{.price = 1000, .season = kSpring, .owned = false}, {.price = 600, .season = kFall}}, 2.5f},
    };
    for (const auto& [what, look, bonus] : cases)
        EXPECT_FLOAT_EQ(seasonBonus(look, rules), bonus) << what;
}

TEST(ClosetRules, GarmentsAreCountedInTheSelectedSeasons)
{
    // The counts use separate decimal places, so a sum tells which entries went into it: 313 is 1
    // + 2 + 10 + 100 + 200.
    const SeasonCounts counts{{"2020 Spring", {{"Tops", 1}, {"Bags", 2}}},
                              {"2019 Fall", {{"Tops", 10}}},
                              {"2019 Spring", {{"Tops", 100}, {"Bags", 200}}}};
    const struct {
        const char* type;
        std::vector<std::string> seasons;
        int count;
    } cases[] = {
        {"All", {}, 313},
        {"Tops", {""}, 111},
        {"Bags", {"2020 Spring"}, 2},
        {"Bags", {"2019 Fall"}, 0},
        {"All", {"2020 Spring", "2019 Fall"}, 13},
        {"All", {"Previous Seasons"}, 310},
        {"Tops", {"Previous Seasons", "2020 Spring"}, 111},
        {"All", {"2018 Winter"}, 0},
    };
    // The last argument is the current season. "Previous Seasons" stands for all the others, here
    // 10 + 100 + 200 = 310, and can be combined with the current one.
    for (const auto& [type, seasons, count] : cases)
        EXPECT_EQ(countInSeasons(counts, type, seasons, "2020 Spring"), count) << testing::PrintToString(seasons);
}

TEST(ClosetMeter, RunsFromFourteenToEightySixPerCent)
{
    // These values fit 14 plus 72 times the share reached: half of 1000 gives 14 + 36 = 50. Beyond
    // the target the meter stays at 86.
    EXPECT_FLOAT_EQ(ProfilePicMeter::percentageOf(0, 1000), 14);
    EXPECT_FLOAT_EQ(ProfilePicMeter::percentageOf(500, 1000), 50);
    EXPECT_FLOAT_EQ(ProfilePicMeter::percentageOf(1500, 1000), 86);
    EXPECT_FLOAT_EQ(ProfilePicMeter::percentageOf(500, 0), 86) << "the top tier, or two tiers with one start";
}

} // namespace
} // namespace velloquin
