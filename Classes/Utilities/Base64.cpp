/*
 * Encoding and decoding both push bits into a small accumulator and take them out in the other
 * unit, six bits for a digit and eight for a byte. Decoding handles whole groups of four digits
 * first and leaves the end, or whatever follows a group with a foreign character, to a slower
 * loop.
 */
#include "Utilities/Base64.h"

#include <array>
#include <cstdint>

namespace velloquin {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Its two top bits are set, which no digit value from 0 to 63 has; the group test in base64_decode
// relies on that.
constexpr uint8_t kNoDigit = 0xFF;

constexpr std::array<uint8_t, 256> kDigitValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(kNoDigit);
    for (size_t digit = 0; digit < kAlphabet.size(); ++digit)
        values[static_cast<unsigned char>(kAlphabet[digit])] = static_cast<uint8_t>(digit);
    return values;
}();

} // namespace

std::string base64_encode(const unsigned char* bytes, size_t length)
{
    // Four bytes need eight characters. Filling with "=" leaves the padding in place wherever no
    // digit is written.
    std::string text((length + 2) / 3 * 4, '=');
    char* out = text.data();
    const char* alphabet = kAlphabet.data();
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t index = 0; index < length; ++index) {
        // At most four bits are left over from the previous byte, so the mask loses none that are
        // needed.
        bits = (bits & 0xFF) << 8 | bytes[index];
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            *out++ = alphabet[bits >> (bitCount - 6) & 0x3F];
    }
    // The single byte "M" (77) gives 19, "T", and leaves two bits; shifted up by four they make
    // 16, "Q", so the result is "TQ==".
    if (bitCount > 0)
        *out = alphabet[bits << (6 - bitCount) & 0x3F];
    return text;
}

std::string base64_encode(std::string_view bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string base64_decode(std::string_view text)
{
    // Up to three digits can remain after the last whole group, and they yield at most two bytes.
    std::string bytes(text.size() / 4 * 3 + 2, '\0');
    char* out = bytes.data();
    const uint8_t* digitValues = kDigitValues.data();
    const auto valueAt = [&](std::size_t index) { return digitValues[static_cast<unsigned char>(text[index])]; };

    // Four digits at a time make three bytes, as long as all four are digits; a reply is a few hundred kilobytes.
    std::size_t next = 0;
    for (; next + 4 <= text.size(); next += 4) {
        const uint8_t first = valueAt(next);
        const uint8_t second = valueAt(next + 1);
        const uint8_t third = valueAt(next + 2);
        const uint8_t fourth = valueAt(next + 3);
        if (((first | second | third | fourth) & ~uint8_t{0x3F}) != 0) // one of them is no digit
            break;
        const uint32_t group = uint32_t{first} << 18 | uint32_t{second} << 12 | uint32_t{third} << 6 | fourth;
        *out++ = static_cast<char>(group >> 16);
        *out++ = static_cast<char>(group >> 8);
        *out++ = static_cast<char>(group);
    }

    // The rest, digit by digit, up to the first that is not one.
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : text.substr(next)) {
        const uint8_t value = digitValues[static_cast<unsigned char>(digit)];
        if (value == kNoDigit)
            break;
        // For "TQ==" the bits reach 19 * 64 + 16 = 1232; shifted down by four that is 77, "M", and
        // the four spare bits are dropped.
        bits = (bits & 0xFF) << 6 | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = static_cast<char>(bits >> bitCount);
        }
    }
    bytes.resize(out - bytes.data());
    return bytes;
}

} // namespace velloquin
