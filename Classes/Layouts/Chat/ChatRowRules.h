#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace velloquin::chat_rows {

/// The text key of a message's age and the number that it is written with; an empty key for a message of under a
/// minute.
struct TimeAgo {
    std::string key;
    std::int64_t count = 0;
};
TimeAgo timeAgo(std::int64_t elapsedSeconds);

/// An advice answer's text as its quoted lead and the answer itself. `appendedLength` comes from another player's
/// message: it is held to the text's length and moved back to the start of a character, so the split never cuts one.
/// Nothing is quoted when it is 0 or less.
std::pair<std::string, std::string> splitQuotedText(std::string_view text, int appendedLength);

/// A report's text: the row's texts in order, with "::::" between them when `withSeparators`.
std::string joinTexts(const std::set<std::string>& texts, bool withSeparators);

} // namespace velloquin::chat_rows
