/*
 * formatWith searches the pattern for "%", has parseConversion read what follows, and lets convert
 * turn the matching argument into text. The pattern never reaches snprintf itself: print builds a
 * fresh one whose type fits the value passed. Whatever cannot be converted is copied as ordinary
 * text.
 */
#include "Utilities/CheckedFormat.h"

#include "Utilities/IntegerFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace velloquin {
namespace {

using Kind = FormatArgument::Kind;

/// A wider field is no layout's wish, and would let a hostile pattern ask for gigabytes.
constexpr int kLargestField = 256;

struct Conversion {
    int position = 0; ///< From 1, or 0 for "the next argument".
    std::string flags;
    int width = 0;
    // Negative means that none was given, both to the text branch of convert and to snprintf's
    // ".*".
    int precision = -1;
    char letter = 0;
    size_t length = 0; ///< Of its text in the pattern, with the "%".
};

bool isOneOf(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
}

// Moves `at` past the digits and returns 0 if there are none. Capping at every step keeps the sum
// from overflowing: "99999" gives 256.
int readNumber(std::string_view text, size_t& at)
{
    int number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = std::min(number * 10 + (text[at] - '0'), kLargestField);
    return number;
}

/// The space flag is left out on purpose: "20% discount" is prose.
std::optional<Conversion> parseConversion(std::string_view text)
{
    Conversion conversion;
    // The text must begin with the "%", which is skipped here.
    size_t at = 1;
    const int position = readNumber(text, at);
    if (position > 0 && at < text.size() && text[at] == '$') {
        conversion.position = position;
        ++at;
    } else {
        // In "%12d" the 12 is not followed by "$", so it is read again below, as a width.
        at = 1;
    }
    // A repeated flag is dropped, which keeps the pattern built in print short.
    for (; at < text.size() && isOneOf(text[at], "-+0#"); ++at) {
        if (!isOneOf(text[at], conversion.flags))
            conversion.flags += text[at];
    }
    conversion.width = readNumber(text, at);
    if (at < text.size() && text[at] == '.')
        conversion.precision = readNumber(text, ++at);
    // Length letters are skipped because print names the real width of the value itself.
    while (at < text.size() && isOneOf(text[at], "hlzjtL"))
        ++at;
    // The pattern ended before a conversion letter, as in "50%".
    if (at == text.size())
        return std::nullopt;
    conversion.letter = text[at];
    conversion.length = at + 1;
    return conversion;
}

// `type` must suit T, since snprintf cannot check it. "%05.1f" becomes "%0*.*f", with 5 and 1
// passed as arguments.
template <class T>
std::string print(const Conversion& conversion, std::string_view type, T value)
{
    const std::string pattern = "%" + conversion.flags + "*.*" + std::string(type);
    char buffer[1024]; // The largest double has 309 digits, and width and precision are capped.
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), conversion.width, conversion.precision, value);
    return buffer;
}

std::string padded(const Conversion& conversion, std::string_view text)
{
    // Taking the larger size first keeps the unsigned subtraction from wrapping when the text is
    // wider than the field. Widths count bytes.
    const std::string padding(std::max<size_t>(conversion.width, text.size()) - text.size(), ' ');
    return isOneOf('-', conversion.flags) ? std::string(text) + padding : padding + std::string(text);
}

// Casting a double outside the range of long long is undefined, so reals are clamped to just
// inside it and NaN becomes 0. Unsigned values come back as their bare bits, for the caller to
// cast.
long long asInteger(const FormatArgument& number)
{
    constexpr double kLargest = 9e18;
    if (number.kind != Kind::Real)
        return number.bits;
    return std::isnan(number.real) ? 0 : static_cast<long long>(std::clamp(number.real, -kLargest, kLargest));
}

double asReal(const FormatArgument& number)
{
    if (number.kind == Kind::Real)
        return number.real;
    // Unsigned values are stored in a signed field; without the detour through uint64_t the
    // largest would read as -1.
    return number.kind == Kind::Signed ? static_cast<double>(number.bits)
                                       : static_cast<double>(static_cast<uint64_t>(number.bits));
}

std::optional<std::string> convertNumber(const Conversion& conversion, const FormatArgument& number)
{
    const char letter = conversion.letter;
    // An unsigned argument falls through to the next case, so "%d" prints large unsigned values
    // without a minus sign.
    if (isOneOf(letter, "di") && number.kind != Kind::Unsigned)
        return print(conversion, "lld", asInteger(number));
    if (isOneOf(letter, "diu"))
        return print(conversion, "llu", static_cast<unsigned long long>(asInteger(number)));
    if (isOneOf(letter, "xXo"))
        return print(conversion, std::string("ll") + letter, static_cast<unsigned long long>(asInteger(number)));
    if (isOneOf(letter, "fFeEgG"))
        return print(conversion, std::string(1, letter), asReal(number));
    if (letter == 'c')
        return padded(conversion, std::string(1, static_cast<char>(asInteger(number))));
    return std::nullopt;
}

std::optional<std::string> convert(const Conversion& conversion, const FormatArgument& argument)
{
    if (argument.kind == Kind::Text) {
        if (conversion.letter != 's')
            return std::nullopt;
        return padded(conversion,
                      conversion.precision < 0 ? argument.text : argument.text.substr(0, conversion.precision));
    }
    if (argument.kind == Kind::Pointer) {
        if (conversion.letter != 'p')
            return std::nullopt;
        // The default Conversion leaves out any flags and width written before the "p".
        return "0x" + print(Conversion{}, "llx", static_cast<unsigned long long>(argument.bits));
    }
    return convertNumber(conversion, argument);
}

/// Does the work of both formatters: only a conversion whose letter is one of `letters` takes an argument.
std::string formatWith(std::string_view pattern, std::initializer_list<FormatArgument> arguments,
                       std::string_view letters)
{
    std::string result;
    size_t nextArgument = 0;
    for (size_t percent; (percent = pattern.find('%')) != std::string_view::npos;) {
        result += pattern.substr(0, percent);
        pattern.remove_prefix(percent);

        if (const std::optional<Conversion> conversion = parseConversion(pattern)) {
            // Positions count from 1: "%2$s" takes index 1, and a plain conversion after it goes
            // on with index 2.
            const size_t index = conversion->position > 0 ? conversion->position - 1 : nextArgument;
            const bool isAccepted = index < arguments.size() && isOneOf(conversion->letter, letters);
            const auto text = isAccepted ? convert(*conversion, arguments.begin()[index]) : std::nullopt;
            if (text) {
                result += *text;
                nextArgument = index + 1;
                pattern.remove_prefix(conversion->length);
                continue;
            }
        }
        // Only the "%" is consumed, so the characters after it are scanned again as text. "%%"
        // also ends up here, because "%" is not among the accepted letters, and gives up both
        // characters for one.
        result += '%';
        pattern.remove_prefix(pattern.starts_with("%%") ? 2 : 1);
    }
    result += pattern;
    return result;
}

} // namespace

std::string formatChecked(std::string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    return formatWith(pattern, arguments, "diuoxXfFeEgGcsp");
}

std::string formatInteger(std::string_view pattern, int64_t number)
{
    // There is one argument, so "%d/%d" with 7 gives "7/%d".
    return formatWith(pattern, {number}, "diuoxX");
}

} // namespace velloquin
