/*
 * Checks two rules of the rally card with tables of numbers: when an earned score meets its goal,
 * and when a house needs more entrants. Both are called on the class itself, so no layout is
 * built.
 */
#include "Layouts/Clans/FrenzyStoryModuleLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloquin {
namespace {

TEST(RallyEventCard, AGoalCountsAsMetWithinAThousandthOrFourFloatStepsOrAbove)
{
    // A float, so that nextafter moves by a float step and not by the much smaller double step.
    // Near 1e6 that step is 0.0625: four steps are 0.25 and still count, five are 0.3125 and do
    // not.
    const float forty = 40.0f;
    const struct {
        double earned;
        double needed;
        bool met;
    } cases[] = {
        {39.9995, 40, true}, // within 0.001
        {39.998, 40, false}, // just outside it
        {40.0001, 40, true}, // above
        {30, 40, false},
        {0, 0, true},
        // Far from zero a thousandth is less than a float step: four steps still count, five do not.
        {std::nextafter(std::nextafter(std::nextafter(std::nextafter(1e6f, 0.f), 0.f), 0.f), 0.f), 1e6, true},
        {std::nextafter(std::nextafter(std::nextafter(std::nextafter(std::nextafter(1e6f, 0.f), 0.f), 0.f), 0.f), 0.f),
         1e6, false},
        {std::nextafter(forty, 0.f), 40, true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FrenzyStoryModuleLayout::isGoalMet(entry.earned, entry.needed), entry.met)
            << entry.earned << " of " << entry.needed;
}

TEST(RallyEventCard, MoreEntrantsAreNeededPastAScoreOfFivePointEightOrWithNone)
{
    // The score needed per entrant must exceed 5.8: 29 / 5 is the limit and passes, 29.01 / 5 =
    // 5.802 does not. Zero entrants give true whatever is needed.
    const struct {
        double needed;
        int entrants;
        bool moreNeeded;
    } cases[] = {
        {40, 8, false}, // 5.0
        {40, 6, true},  // 6.67
        {29, 5, false}, // exactly 5.8
        {29.01, 5, true}, {0, 0, true}, {12, 0, true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FrenzyStoryModuleLayout::isMoreNeeded(entry.needed, entry.entrants), entry.moreNeeded)
            << entry.needed << " for " << entry.entrants;
}

} // namespace
} // namespace velloquin
