/*
 * Works out a message's age, the cut between a quoted lead and its answer, and a report's joined
 * text, each from its arguments alone.
 */
#include "Layouts/Chat/ChatRowRules.h"

#include <algorithm>

namespace velloquin::chat_rows {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;
constexpr std::string_view kSeparator = "::::";

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

TimeAgo timeAgo(std::int64_t elapsed)
{
    // A negative age, from a clock behind the message's time, also lands here and gets the empty
    // key.
    if (elapsed < kMinute)
        return {};
    if (elapsed < kHour) {
        // Whole units only: 119 seconds is 1 minute and takes the singular key, 120 is 2 and takes
        // the plural.
        const std::int64_t minutes = elapsed / kMinute;
        return {minutes == 1 ? "chat_time_minute_ago" : "chat_time_minutes_ago", minutes};
    }
    if (elapsed < kDay) {
        const std::int64_t hours = elapsed / kHour;
        return {hours == 1 ? "chat_time_hour_ago" : "chat_time_hours_ago", hours};
    }
    const std::int64_t days = elapsed / kDay;
    return {days == 1 ? "chat_time_day_ago" : "chat_time_days_ago", days};
}

std::pair<std::string, std::string> splitQuotedText(std::string_view text, int appendedLength)
{
    if (appendedLength <= 0)
        return {{}, std::string(text)};
    // The length is positive by now, so the cast cannot wrap. With "aé", three bytes in UTF-8, a
    // length of 2 falls inside the "é"; the loop steps back to 1 and gives "a" and "é".
    std::size_t cut = std::min(static_cast<std::size_t>(appendedLength), text.size());
    while (cut > 0 && cut < text.size() && isContinuationByte(text[cut]))
        --cut;
    return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

std::string joinTexts(const std::set<std::string>& texts, bool withSeparators)
{
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
        if (withSeparators)
            joined += kSeparator;
    }
    // The loop leaves one separator too many: "a::::b::::" is cut from 10 characters to 6. An
    // empty set stays empty.
    if (withSeparators && joined.size() >= kSeparator.size())
        joined.resize(joined.size() - kSeparator.size());
    return joined;
}

} // namespace velloquin::chat_rows
