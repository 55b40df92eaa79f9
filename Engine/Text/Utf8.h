// Walks UTF-8 text that may be malformed.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the character at `position` and moves past it. A malformed byte reads as the replacement character.
char32_t next(std::string_view text, std::size_t& position);
std::size_t length(std::string_view text);
/// The byte at which the character with that index begins; the size of the text when it has too few.
std::size_t offsetOf(std::string_view text, std::size_t characterIndex);

} // namespace engine::utf8
