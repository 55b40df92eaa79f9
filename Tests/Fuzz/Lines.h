// Reading a fuzzer's input as lines, for fuzzers whose input is several texts, one a line.

#pragma once

#include <cstddef>
#include <string_view>

namespace velloquin::fuzz {

/// The text up to the first line break, which is taken off the front of `text` with it; the whole text when it has
/// none.
inline std::string_view takeLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

} // namespace velloquin::fuzz
