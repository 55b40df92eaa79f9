/*
 * Transforms text byte by byte, treating only ASCII letters as letters, so the bytes of other
 * UTF-8 characters pass through most helpers untouched. What depends on the player's setup is
 * asked of others: glyphs and the selected language come from PlatformHost, and full case mapping
 * from the platform. Functions that take a non-const reference edit the caller's string, while the
 * rest return a new one.
 */
#include "Utilities/StringUtil.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"

#include <algorithm>
#include <iterator>

namespace velloquin {
namespace {

constexpr int kStars = 5;

// The doubled backslash makes each key six plain characters, as they stand in the text, and not
// the character they denote.
constexpr std::pair<std::string_view, const char*> kIconEscapes[] = {
    {"\\uE022", "ticket"},       {"\\uE024", "diamond"}, {"\\uE020", "cash"},   {"\\uE085", "trophy"},
    {"\\uE068", "people"},       {"\\uE066", "person"},  {"\\uE000", "menu"},   {"\\uE076", "mail"},
    {"\\uE073", "thumbs_up"},    {"\\uE062", "tag"},     {"\\uE063", "speech"}, {"\\uE072", "crown_up"},
    {"\\uE084", "video_camera"}, {"\\uE001", "gear"},    {"\\uE059", "lock"},   {"\\uE012", "spanner"},
    {"\\uE067", "persons"},
};

// A glyph and the least remainder of the rating that earns it.
struct StarStep {
    float filled;
    const char* glyph;
};

/// Each star shows the first step, from the fullest down, that what is left of the rating reaches.
std::string stars(float rating, std::initializer_list<StarStep> steps)
{
    std::string text;
    for (int star = 0; star < kStars; ++star) {
        // With half steps a rating of 3.5 leaves 0.5 for the fourth star, which is half, and -0.5
        // for the fifth, which is empty.
        const float left = rating - static_cast<float>(star);
        // The first match wins, so callers must list the steps in descending order; when none
        // matches the star is empty.
        const auto step = std::find_if(steps.begin(), steps.end(), [&](StarStep each) { return left >= each.filled; });
        text += PlatformHost::current().fontSymbol(step != steps.end() ? step->glyph : "star_empty");
    }
    return text;
}

bool isCapital(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

bool isLetter(char letter)
{
    return isCapital(letter) || (letter >= 'a' && letter <= 'z');
}

bool isContinuationByte(char byte)
{
    // In UTF-8 every byte of a character after its first has the bits 10 at the top.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string StringUtil::addTagToText(strTag tag, const std::string& text)
{
    // Indexed by strTag, so the order must follow the enum's values.
    static constexpr const char* kOpeningTags[] = {"<strike_1>", " <red_1>", " <green_1>", " <gray_1>",
                                                   " <gold_1>",  " <bold>",  " <white_1>", "<underline>"};
    const auto index = static_cast<size_t>(tag);
    // A negative tag becomes a huge index, so it fails the same test as one that is too large, and
    // the text comes back unwrapped.
    return index < std::size(kOpeningTags) ? kOpeningTags[index] + text + "</>" : text;
}

void StringUtil::replaceEscapedUnicode(std::string& text)
{
    for (const auto& [escape, icon] : kIconEscapes) {
        // Each escape is looked up once, so different icons in one text are all replaced, but a
        // repeated one keeps its later copies.
        if (const size_t at = text.find(escape); at != std::string::npos)
            text.replace(at, escape.size(), PlatformHost::current().fontSymbol(icon));
    }
}

std::string StringUtil::getStarStringForRating(float rating)
{
    return stars(rating, {{1, "star_full"}, {0.5f, "star_half"}});
}

std::string StringUtil::getStarStringForRatingWithQuarters(float rating)
{
    return stars(rating, {{1, "star_full"}, {0.75f, "star_75"}, {0.5f, "star_half"}, {0.25f, "star_25"}});
}

const char* StringUtil::getLocale()
{
    return localeName(PlatformHost::current().selectedLanguage());
}

std::string StringUtil::getUpperString(const std::string& text, const char*)
{
    // An empty text is answered here, without a call to the platform.
    return text.empty() ? text : android_getUpperString(text);
}

std::string StringUtil::getLowerString(const std::string& text, const char*)
{
    return text.empty() ? text : android_getLowerString(text);
}

std::string StringUtil::strtolower(std::string_view text)
{
    std::string lowered(text);
    for (char& letter : lowered) {
        if (isCapital(letter))
            letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lowered;
}

std::string StringUtil::urlencode(std::string_view text)
{
    constexpr std::string_view kUnreserved = "0123456789-._~";
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string encoded;
    for (const char letter : text) {
        // char may be signed; without the cast a byte above 0x7F would give a negative index into
        // the digits.
        const auto byte = static_cast<unsigned char>(letter);
        if (isLetter(letter) || kUnreserved.find(letter) != std::string_view::npos)
            encoded += letter;
        else
            encoded += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
    return encoded;
}

void StringUtil::truncateString(std::string& text, int limit, const char* suffix)
{
    if (std::ssize(text) <= limit)
        return;
    // Leaves room for a suffix of three bytes: with a limit of 10, a text of 12 bytes keeps 7 and
    // ends up with 10. A longer suffix exceeds the limit, and a limit of 3 or less leaves the
    // suffix alone.
    size_t cut = std::max(limit - 3, 0);
    // If the first byte to be dropped continues a character, the cut moves back to where that
    // character starts, so it is dropped whole.
    while (cut > 0 && isContinuationByte(text[cut]))
        --cut;
    text.resize(cut);
    text += suffix;
}

void StringUtil::truncateIfLong(std::string& text, int limit, const char* suffix)
{
    truncateString(text, limit, suffix);
}

std::vector<std::string> StringUtil::split(std::string_view text, std::string_view delimiter)
{
    std::vector<std::string> pieces;
    // Each character of the delimiter splits on its own: with ",;" the text "a,b;;c" gives "a",
    // "b", "" and "c".
    for (size_t end; (end = text.find_first_of(delimiter)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string StringUtil::join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string joined;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front())
            joined += separator;
        joined += piece;
    }
    return joined;
}

std::string StringUtil::removeExtraWhiteSpace(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    std::string trimmed(text.substr(first, text.find_last_not_of(" \t") - first + 1));
    // unique() drops a character only when it and the one kept before it are both spaces, so
    // double letters and inner tabs stay.
    const auto bothSpaces = [](char left, char right) { return left == ' ' && right == ' '; };
    trimmed.erase(std::unique(trimmed.begin(), trimmed.end(), bothSpaces), trimmed.end());
    return trimmed;
}

std::string StringUtil::removeAsciiAlphaChars(std::string text, bool)
{
    std::erase_if(text, isLetter);
    return text;
}

std::string StringUtil::removeAsciiNonAlphaChars(std::string text, bool)
{
    // Bytes of non-ASCII characters are not letters here, so they are removed along with digits
    // and spaces.
    std::erase_if(text, [](char letter) { return !isLetter(letter); });
    return text;
}

int StringUtil::countCapital(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), isCapital));
}

bool StringUtil::isWebUrl(std::string_view text)
{
    return text.find("http") != std::string_view::npos;
}

bool StringUtil::isPresent(std::string_view text)
{
    return !text.empty() && text != "null";
}

} // namespace velloquin
