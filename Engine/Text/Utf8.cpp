/*
 * Decodes UTF-8 one character at a time; length and offsetOf count by calling next, so they agree
 * on malformed text.
 */
#include "Engine/Text/Utf8.h"

#include <array>
#include <bit>

namespace engine::utf8 {

char32_t next(std::string_view text, std::size_t& position)
{
    // The position must be inside the text. It moves one byte here and further only on success, so
    // reading resumes right after a bad lead byte.
    const auto lead = static_cast<unsigned char>(text[position++]);
    const std::size_t size = std::countl_one(lead);
    if (size == 0)
        return lead;
    if (size == 1 || size > 4 || text.size() - position < size - 1)
        return kReplacementCharacter;

    // For E2 82 AC the lead leaves 2, then come 0x82 and 0x20AC.
    char32_t character = lead & (0x7F >> size);
    for (const char byte : text.substr(position, size - 1)) {
        if ((byte & 0xC0) != 0x80)
            return kReplacementCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    // Refuses characters written longer than necessary: C0 80 would give 0, below the 0x80 that
    // two bytes start from.
    constexpr std::array<char32_t, 5> kSmallestOfSize{0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallestOfSize[size] || character > 0x10FFFF || isSurrogate)
        return kReplacementCharacter;
    position += size - 1;
    return character;
}

std::size_t length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count)
        next(text, position);
    return count;
}

std::size_t offsetOf(std::string_view text, std::size_t characterIndex)
{
    std::size_t position = 0;
    for (; characterIndex > 0 && position < text.size(); --characterIndex)
        next(text, position);
    return position;
}

} // namespace engine::utf8
