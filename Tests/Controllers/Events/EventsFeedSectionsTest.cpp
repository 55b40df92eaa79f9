#include "Controllers/Events/EventsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sections: 0 tutorial, 1 fashion fix, 2 daily, 3 limited time, 4 voting, 5 completed, 6 entered.

TEST(EventsFeedSections, TheCountOfTimedSectionsDecidesHowFarUpTheEmptyHeadersReach)
{
    // One timed section: only the one just above.
    EXPECT_THAT(EventsController::emptySectionsBefore(3, {{2, 900}}, {{1, true}}), ElementsAre(2));
    // Two, with the one two above timed too: both.
    EXPECT_THAT(EventsController::emptySectionsBefore(3, {{2, 900}, {1, 800}}, {}), ElementsAre(1, 2));
    // Two, but the second is not the one two above: the one above alone.
    EXPECT_THAT(EventsController::emptySectionsBefore(3, {{2, 900}, {6, 0}}, {{1, true}}), ElementsAre(2));
    // Three: three up, whether or not those have times of their own.
    EXPECT_THAT(EventsController::emptySectionsBefore(4, {{3, 900}, {2, 800}, {6, 0}}, {{6, true}}),
                ElementsAre(1, 2, 3));
    // Four: four up.
    EXPECT_THAT(EventsController::emptySectionsBefore(5, {{4, 1}, {3, 900}, {2, 800}, {6, 0}}, {{6, true}}),
                ElementsAre(1, 2, 3, 4));
}

TEST(EventsFeedSections, NoHeadersComeWhenTheSectionAboveIsUntimedOrHeadedAlready)
{
    EXPECT_THAT(EventsController::emptySectionsBefore(3, {{1, 800}}, {}), IsEmpty());
    EXPECT_THAT(EventsController::emptySectionsBefore(3, {{2, 900}}, {{2, true}}), IsEmpty());
}

TEST(EventsFeedSections, HeadersReachNeitherBelowTheFirstSectionNorASectionThatHasOne)
{
    // A daily card under tutorial events, with the fix empty and times for the entered and limited-time sections:
    // four sections with times reach up to section -2.
    const std::map<int, std::int64_t> times{{0, 0}, {1, 800}, {3, 900}, {6, 0}};
    EXPECT_THAT(EventsController::emptySectionsBefore(2, times, {{0, true}}), ElementsAre(1));
    EXPECT_THAT(EventsController::emptySectionsBefore(1, {{0, 0}}, {}), ElementsAre(0));
}

} // namespace
} // namespace velloquin
