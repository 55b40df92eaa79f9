/*
 * Checks the text rules behind chat rows by calling plain functions, with no game running: the
 * unit in which a message's age is given, the split between an answer's quoted lead and the rest,
 * and the joining of a report's texts. The first two tests run tables and print the input of a
 * failing row.
 */
#include "Layouts/Chat/ChatRowRules.h"

#include <gtest/gtest.h>

using namespace velloquin;
using namespace velloquin::chat_rows;

namespace {

TEST(ChatRowRules, AMessagesAgeIsWrittenInItsLargestWholeUnitFromTheFirstMinute)
{
    // The rows sit on both sides of the limits: 3599 seconds are 59 whole minutes, 3600 one hour.
    // A count of 1 takes the singular key, and a negative age is treated like one under a minute.
    const struct {
        std::int64_t elapsed;
        const char* key;
        std::int64_t count;
    } cases[] = {
        {0, "", 0},
        {59, "", 0},
        {60, "chat_time_minute_ago", 1},
        {119, "chat_time_minute_ago", 1},
        {120, "chat_time_minutes_ago", 2},
        {3599, "chat_time_minutes_ago", 59},
        {3600, "chat_time_hour_ago", 1},
        {7200, "chat_time_hours_ago", 2},
        {86399, "chat_time_hours_ago", 23},
        {86400, "chat_time_day_ago", 1},
        {172800, "chat_time_days_ago", 2},
        {-30, "", 0},
    };
    for (const auto& each : cases) {
        const TimeAgo age = timeAgo(each.elapsed);
        EXPECT_EQ(age.key, each.key) << each.elapsed;
        EXPECT_EQ(age.count, each.count) << each.elapsed;
    }
}

TEST(ChatRowRules, AnAnswersQuotedLeadIsHeldToTheTextAndNeverCutsACharacter)
{
    // The accented letter fills bytes 14 and 15 of 20, so a length of 15 would split it and is
    // moved back to 14.
    const std::string text = "@Ana @Gala caf\xC3\xA9 yes";
    const struct {
        int appendedLength;
        const char* quoted;
        const char* rest;
    } cases[] = {
        {0, "", "@Ana @Gala caf\xC3\xA9 yes"},
        {-4, "", "@Ana @Gala caf\xC3\xA9 yes"},
        {11, "@Ana @Gala ", "caf\xC3\xA9 yes"},
        // Inside the two bytes of "é": back to its first byte.
        {15, "@Ana @Gala caf", "\xC3\xA9 yes"},
        {static_cast<int>(text.size()), "@Ana @Gala caf\xC3\xA9 yes", ""},
        {1 << 30, "@Ana @Gala caf\xC3\xA9 yes", ""},
    };
    for (const auto& each : cases) {
        const auto [quoted, rest] = splitQuotedText(text, each.appendedLength);
        EXPECT_EQ(quoted, each.quoted) << each.appendedLength;
        EXPECT_EQ(rest, each.rest) << each.appendedLength;
    }
}

TEST(ChatRowRules, AReportJoinsItsTextsSortedWithoutDoublesAndSeparatorsOnlyBetween)
{
    EXPECT_EQ(joinTexts({"so rude", "again", "so rude"}, true), "again::::so rude");
    // Without separators the order is still the sorted one.
    EXPECT_EQ(joinTexts({"so rude", "again"}, false), "againso rude");
    EXPECT_EQ(joinTexts({"alone"}, true), "alone");
    EXPECT_EQ(joinTexts({}, true), "");
}

} // namespace
