#include "Controllers/Clans/RallyTabParts.h"
#include "Data/Json/GameJSONDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velloquin {
namespace {

using testing::ElementsAre;

/// What the feed adds, in order: "h<section>" for a header, then the ids of each group of cards.
std::vector<std::string> feedOf(const char* reply, bool availableHeaderShown = false)
{
    std::vector<std::string> added;
    rally_tab::showEventFeed(
        parseJson(reply), availableHeaderShown, [&](int section) { added.push_back("h" + std::to_string(section)); },
        [&](const std::vector<int>& ids) {
            std::string cards;
            for (int id : ids)
                cards += (cards.empty() ? "" : ",") + std::to_string(id);
            added.push_back(cards);
        });
    return added;
}

TEST(RallyEventFeed, EachListsElementsAreEventIdsAsTheLenientIntegerGetterReadsThem)
{
    // Unlike the events hub's feed, which leaves a 0 out, every element is a card: a 0, a text of digits, a fraction
    // cut to its whole part, a negative number, and an object's values in the reply's order.
    EXPECT_THAT(feedOf(R"({"daily_available_stories": [0, "12", 3.8], "entered_stories": "5",
                           "in_voting_stories": [-3], "completed_stories": {"b": 7, "a": "x"}})"),
                ElementsAre("h0", "0,12,3", "h2", "-3", "h4", "7,0"));
}

TEST(RallyEventFeed, TheDailyAndLimitedTimeEventsShareOneHeaderShownOnce)
{
    EXPECT_THAT(feedOf(R"({"limited_time_available_stories": [2], "daily_available_stories": [1],
                           "completed_stories": []})"),
                ElementsAre("h0", "1", "2"));
    EXPECT_THAT(feedOf(R"({"limited_time_available_stories": [2]})", /*availableHeaderShown=*/true), ElementsAre("2"));
}

} // namespace
} // namespace velloquin
