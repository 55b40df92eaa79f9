/*
 * Turns numbers and durations into text for the player. Grouping goes through a stream with a
 * facet that follows the selected language, while the other numbers go through the checked
 * printf-style formatter. Durations are first split by secondsToDHMS() and then put together from
 * counted, localized units.
 */
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformHost.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace velloquin {

// Reads the language once, when it is built; grouped() builds a new one for each number, so a
// change of language shows at the next call.
class StringUtil::comma_numpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return groupsWithPoint_ ? '.' : ','; }
    char do_decimal_point() const override { return groupsWithPoint_ ? ',' : '.'; }
    // The character with the code 3, not the digit: groups of three, repeated to the left.
    std::string do_grouping() const override { return "\3"; }

private:
    const Language language_ = PlatformHost::current().selectedLanguage();
    // Must stay declared after language_, from which it is initialised.
    const bool groupsWithPoint_ = language_ != Language::English && language_ != Language::Spanish;
};

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;

template <class T>
std::string grouped(T value)
{
    std::ostringstream stream;
    // The locale owns the facet and deletes it, so the bare new does not leak.
    stream.imbue(std::locale(std::locale::classic(), new StringUtil::comma_numpunct));
    stream << value;
    return stream.str();
}

std::string counted(int count, const char* unitKey)
{
    return StringUtil::format("%d %s", count, localized(unitKey));
}

void store(int* target, int value)
{
    if (target)
        *target = value;
}

} // namespace

std::string StringUtil::convertReal(double value, int precision)
{
    // A precision of 2 builds the pattern "%.2f".
    return precision == 0 ? format("%g", value) : format("%." + std::to_string(precision) + "f", value);
}

template <class T>
T StringUtil::convert(const std::string& text)
{
    // strtoll() stops at the first character that does not fit, so "12ab" gives 12, and it stops
    // at the limits of long long; the clamp then narrows to T without wrapping.
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<T>(std::clamp<long long>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The template's body is visible only here, so each type that other files use needs its
// instantiation.
template int StringUtil::convert<int>(const std::string&);
template long StringUtil::convert<long>(const std::string&);
template long long StringUtil::convert<long long>(const std::string&);

std::string StringUtil::groupInteger(int64_t value)
{
    return grouped(value);
}

std::string StringUtil::groupReal(double value)
{
    // The stream's default of six significant digits applies: 123456.0 gives "123,456" in English,
    // but 1234567.0 turns to exponent form.
    return grouped(value);
}

std::string StringUtil::formatBMK(int32_t number)
{
    if (number < 0)
        return "0";
    std::string digits = std::to_string(number);
    // Counts the full groups of three after the leading digits: 4 to 6 digits give 1, and the 10
    // digits of the largest int32_t give 3, the last letter of "KMB".
    const int thousands = static_cast<int>(digits.size() - 1) / 3;
    if (thousands == 0)
        return digits;

    // For 12345 this is 2, so the text becomes "12.345" and is rounded to two decimals. It is at
    // least 1, so convert() is not given the precision 0, which would mean six significant digits.
    const int wholeDigits = static_cast<int>(digits.size()) - 3 * thousands;
    digits.insert(wholeDigits, ".");
    return convert(std::strtof(digits.c_str(), nullptr), std::min(wholeDigits, 2)) + "KMB"[thousands - 1];
}

int StringUtil::secondsToDHMS(int32_t seconds, int* days, int* hours, int* minutes, int* secs, int* secondsOfDay,
                              int* secondsOfHour)
{
    const int ofDay = seconds % kSecondsPerDay;
    const int ofHour = ofDay % kSecondsPerHour;
    store(days, seconds / kSecondsPerDay);
    store(hours, ofDay / kSecondsPerHour);
    store(minutes, ofHour / kSecondsPerMinute);
    store(secs, ofHour % kSecondsPerMinute);
    store(secondsOfDay, ofDay);
    store(secondsOfHour, ofHour);
    // For 90061 seconds the parts are 1 day, 1 hour, 1 minute and 1 second, with 3661 left of the
    // day and 61 of the hour.
    return ofHour / kSecondsPerMinute;
}

std::string StringUtil::secondsToDHMFormatted(int32_t seconds, bool shortForm, bool expandOneDay, bool keepMinutes)
{
    int days = 0;
    int hours = 0;
    int minutes = secondsToDHMS(seconds, &days, &hours, nullptr, nullptr);

    // Stops at 22 hours so that rounding up gives 23 at most and never "24 hours"; from 23 hours
    // on the minutes are kept instead.
    const bool hoursOnly = !keepMinutes && days == 0 && hours <= 22 && seconds >= kSecondsPerHour;
    if (hoursOnly) {
        // 5400 seconds, one hour and 30 minutes, become 2 hours.
        hours += minutes >= 30 ? 1 : 0;
        minutes = 0;
    }

    const auto dayPart = [&] { return counted(days, days < 2 ? "loc_day" : "loc_days"); };
    const auto hourPart = [&] { return hours > 0 ? counted(hours, hours == 1 ? "loc_hr" : "loc_hrs") : ""; };
    const auto minutePart = [&] { return counted(minutes, minutes < 2 ? "loc_min" : "loc_mins"); };

    // A single day with `expandOneDay` falls through to the longer form, which adds the hours.
    if (shortForm && !(expandOneDay && days == 1)) {
        if (days != 0)
            return dayPart();
        // Under a minute the short form counts 0 minutes, as it returns before the "less than a
        // minute" text.
        return hours == 0 ? minutePart() : hourPart();
    }
    if (days == 0 && hours == 0 && minutes == 0)
        return localized("localization_less_than_minute");
    if (hoursOnly)
        return hourPart() + " ";

    std::string text = days > 0 ? dayPart() + " " : "";
    if (days > 0 || hours > 0)
        text += hourPart() + " ";
    // Once there is a full day the minutes are left out.
    if (days == 0)
        text += minutePart();
    return text;
}

std::string StringUtil::getStringMinSecClockFromSeconds(int seconds)
{
    // Minutes are not carried into hours: 3665 gives "61:05".
    return format("%d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

} // namespace velloquin
