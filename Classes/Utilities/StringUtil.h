#pragma once

#include "Utilities/CheckedFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velloquin {

/// Text helpers: formatting, numbers and durations in the player's language, label tags, case and trimming.
class StringUtil {
public:
    /// The inline styles that labels understand.
    enum strTag : int {
        kTagStrike = 0,
        kTagRed = 1,
        kTagGreen = 2,
        kTagGray = 3,
        kTagGold = 4,
        kTagBold = 5,
        kTagWhite = 6,
        kTagUnderline = 7,
    };

    /// The digit grouping of the selected language, as a stream facet.
    class comma_numpunct;

    /// printf-style formatting, checked against the arguments: safe for any pattern, and takes std::string as it is.
    /// See formatChecked() for the rules.
    template <class... Arguments>
    static std::string format(std::string_view pattern, const Arguments&... arguments)
    {
        return formatChecked(pattern, {FormatArgument(arguments)...});
    }

    /// A number as text: `precision` fixed decimals, or six significant digits for 0. A bool gives "1" or "0".
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_convertible_v<T, const char*>
    static std::string convert(T value, int precision = 0)
    {
        if constexpr (std::is_floating_point_v<T>)
            return convertReal(value, precision);
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(value);
        else
            return value ? value : "";
    }

    /// The decimal number that the text starts with: 0 when there is none, the type's limit when it is too large.
    /// For int, long and long long.
    template <class T>
    static T convert(const std::string& text);

    /// 1234567 as "1,234,567" in English and "1.234.567" in German. A text is returned unchanged.
    template <class T>
    static std::string FormatWithCommas(const T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
            return groupReal(value);
        else if constexpr (std::is_integral_v<T>)
            return groupInteger(static_cast<int64_t>(value));
        else
            return value;
    }

    /// 1234 as "1.2K", 12345 as "12.35K", 1234567 as "1.2M".
    static std::string formatBMK(int32_t number);

    /// Splits a duration; any pointer may be null. Returns the minutes.
    static int secondsToDHMS(int32_t seconds, int* days, int* hours, int* minutes, int* secs,
                             int* secondsOfDay = nullptr, int* secondsOfHour = nullptr);
    /// A duration in words. `shortForm` keeps only the largest unit, but for one day when `expandOneDay` is set.
    /// Durations from one to 23 hours are rounded to the hour unless `keepMinutes` is set.
    static std::string secondsToDHMFormatted(int32_t seconds, bool shortForm = false, bool expandOneDay = false,
                                             bool keepMinutes = false);
    /// 65 as "1:05".
    static std::string getStringMinSecClockFromSeconds(int seconds);

    /// Wraps the text in a style. The colour tags and the bold tag bring a leading space.
    static std::string addTagToText(strTag tag, const std::string& text);
    /// Turns the first of each known icon escape (a backslash, "u" and four digits) into its glyph.
    static void replaceEscapedUnicode(std::string& text);
    /// Five star glyphs, to the half star or to the quarter star below the rating.
    static std::string getStarStringForRating(float rating);
    static std::string getStarStringForRatingWithQuarters(float rating);

    /// The locale name of the selected language, such as "en_US.UTF-8".
    static const char* getLocale();
    /// Case mapping by the platform, which knows the selected language: `locale` is not used.
    static std::string getUpperString(const std::string& text, const char* locale = nullptr);
    static std::string getLowerString(const std::string& text, const char* locale = nullptr);
    /// Lowers the ASCII letters only.
    static std::string strtolower(std::string_view text);

    static std::string urlencode(std::string_view text);
    /// Cuts a text of more than `limit` bytes to at most `limit` - 3, between characters, and appends the suffix.
    static void truncateString(std::string& text, int limit, const char* suffix = "...");
    static void truncateIfLong(std::string& text, int limit, const char* suffix = "...");
    /// The pieces between one-character delimiters. Empty pieces are kept, so an empty text gives one.
    static std::vector<std::string> split(std::string_view text, std::string_view delimiter);
    static std::string join(const std::vector<std::string>& pieces, std::string_view separator);
    /// Trims spaces and tabs at both ends and collapses each run of spaces.
    static std::string removeExtraWhiteSpace(std::string_view text);
    static std::string removeAsciiAlphaChars(std::string text, bool unused = false);
    static std::string removeAsciiNonAlphaChars(std::string text, bool unused = false);
    static int countCapital(std::string_view text);
    static bool isWebUrl(std::string_view text);
    /// Whether a text of the server's says something: it is neither empty nor the "null" that it writes for none.
    static bool isPresent(std::string_view text);

private:
    static std::string convertReal(double value, int precision);
    static std::string groupInteger(int64_t value);
    static std::string groupReal(double value);
};

} // namespace velloquin
