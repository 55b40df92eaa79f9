/*
 * Pins down the exact output of the text helpers: formatting, numbers, durations, tags, splitting,
 * Base64 and name suggestions. Helpers that depend on the language or on font symbols ask the
 * installed platform host, so their fixture installs itself as that host and removes itself
 * afterwards. The expected texts include trailing spaces and rounding, which callers see as they
 * stand.
 */
#include "Utilities/StringUtil.h"

#include "Platform/LocalizationManager.h"
#include "Platform/PlatformHost.h"
#include "Utilities/Base64.h"
#include "Utilities/Trie.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::ElementsAre;

namespace {

struct StringUtilTest : testing::Test, PlatformHost {
    StringUtilTest() { install(this); }
    ~StringUtilTest() override { install(nullptr); }

    Language selectedLanguage() const override { return language; }
    // Brackets make each requested symbol readable in the expected texts.
    std::string fontSymbol(const std::string& name) const override { return "[" + name + "]"; }

    Language language = Language::English;
};

TEST(CheckedFormat, WorksLikePrintfWhenTheArgumentsFit)
{
    EXPECT_EQ(StringUtil::format("%s has %d of %lu, %5.2f%%", std::string("Ann"), -3, 7u, 2.5f),
              "Ann has -3 of 7,  2.50%");
    EXPECT_EQ(StringUtil::format("%03d|%-4s|%.2s|%X|%c", 7, "a", "abc", 255, 'z'), "007|a   |ab|FF|z");
    // The argument's own type decides, not the length in the format: %d prints all of a 64-bit
    // value, and %lld keeps an unsigned one unsigned.
    EXPECT_EQ(StringUtil::format("%d %lld", int64_t{1} << 40, UINT64_MAX), "1099511627776 18446744073709551615");
    EXPECT_EQ(StringUtil::format("%2$s, %1$d", 1, "second"), "second, 1");
    // Numbers are converted to what the format asks for; 2.9 is cut to 2, not rounded.
    EXPECT_EQ(StringUtil::format("%d %.1f", 2.9, 3), "2 3.0");
}

TEST(CheckedFormat, LeavesWhatDoesNotFitAsItWasWritten)
{
    // An item that does not fit is copied and uses up no argument, so the 5 is still there for
    // %02d. The later %d finds nothing left.
    EXPECT_EQ(StringUtil::format("%s%n%*d_%02d.png %d %", 5), "%s%n%*d_05.png %d %");
    EXPECT_EQ(StringUtil::format("%d %s %9$s", "text"), "%d text %9$s");
    // printf would read "% d" as a number with the space flag; here it stays text, and the 3 goes
    // to the real %d.
    EXPECT_EQ(StringUtil::format("20% discount on %d", 3), "20% discount on 3");
    // An absurd width is limited to 256 characters instead of being allocated.
    EXPECT_EQ(StringUtil::format("%2000000000d", 1).size(), 256);
}

TEST_F(StringUtilTest, ConvertsBetweenNumbersAndTexts)
{
    // Without a precision, six significant digits remain.
    EXPECT_EQ(StringUtil::convert(1234.5678), "1234.57");
    EXPECT_EQ(StringUtil::convert(2.5f, 2), "2.50");
    EXPECT_EQ(StringUtil::convert(true), "1");
    EXPECT_EQ(StringUtil::convert<int>(" -12abc"), -12);
    EXPECT_EQ(StringUtil::convert<int>("abc"), 0);
    // Too large for an int, so it stops at the maximum instead of wrapping round.
    EXPECT_EQ(StringUtil::convert<int>("3000000000"), INT32_MAX);
    EXPECT_EQ(StringUtil::convert<long long>("3000000000"), 3000000000);
}

TEST_F(StringUtilTest, GroupsDigitsAsTheSelectedLanguageDoes)
{
    EXPECT_EQ(StringUtil::FormatWithCommas(1234567), "1,234,567");
    language = Language::Portuguese;
    EXPECT_EQ(StringUtil::FormatWithCommas(-1234), "-1.234");
    EXPECT_EQ(StringUtil::FormatWithCommas(1234.5f), "1.234,5");
    // Spanish groups digits with commas, as English does.
    language = Language::Spanish;
    EXPECT_EQ(StringUtil::FormatWithCommas(1234), "1,234");
}

TEST_F(StringUtilTest, ShortensLargeNumbers)
{
    // Negative numbers become "0". Below ten units there is one decimal, from ten on two: 1234
    // gives 1.2K and 12345 gives 12.35K.
    const std::pair<int, const char*> cases[] = {{-5, "0"},           {999, "999"},        {1234, "1.2K"},
                                                 {12345, "12.35K"},   {123456, "123.46K"}, {1234567, "1.2M"},
                                                 {2000000000, "2.0B"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(StringUtil::formatBMK(number), text);
}

TEST_F(StringUtilTest, PutsDurationsIntoWords)
{
    // Puts in plain words for the units, so the results do not depend on a language file.
    for (const std::string unit : {"day", "days", "hr", "hrs", "min", "mins"})
        LocalizationManager::mgr.setString("loc_" + unit, unit, "", false);
    LocalizationManager::mgr.setString("localization_less_than_minute", "moments", "", false);

    struct Case {
        int seconds;
        bool shortForm, expandOneDay, keepMinutes;
        const char* text;
    };
    // Hours are rounded to the nearest unless minutes are kept: 5399 seconds give 1 hour, 5400
    // give 2. 84600 seconds, 23 and a half hours, show their minutes anyway. expandOneDay adds the
    // hours to a single day, but not to the two days in 180000. The spaces at the end belong to
    // the result.
    const Case cases[] = {
        {59, false, false, false, "moments"},
        {59, true, false, false, "0 min"},
        {90, false, false, false, "1 min"},
        {5399, false, false, false, "1 hr "},
        {5400, false, false, false, "2 hrs "},
        {5400, false, false, true, "1 hr 30 mins"},
        {84600, false, false, false, "23 hrs 30 mins"},
        {86400, false, false, false, "1 day  "},
        {90000, true, false, false, "1 day"},
        {90000, true, true, false, "1 day 1 hr "},
        {180000, true, true, false, "2 days"},
        {5400, true, false, false, "2 hrs"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(StringUtil::secondsToDHMFormatted(each.seconds, each.shortForm, each.expandOneDay, each.keepMinutes),
                  each.text)
            << each.seconds;
    EXPECT_EQ(StringUtil::getStringMinSecClockFromSeconds(65), "1:05");
}

TEST_F(StringUtilTest, BuildsGlyphsAndTags)
{
    // Rounded to the nearest half, 3.6 becomes 3.5; to the nearest quarter, 1.8 becomes 1.75.
    // Ratings above 5 count as 5.
    EXPECT_EQ(StringUtil::getStarStringForRating(3.6f), "[star_full][star_full][star_full][star_half][star_empty]");
    EXPECT_EQ(StringUtil::getStarStringForRatingWithQuarters(1.8f),
              "[star_full][star_75][star_empty][star_empty][star_empty]");
    EXPECT_EQ(StringUtil::getStarStringForRating(9), StringUtil::getStarStringForRating(5));
    EXPECT_EQ(StringUtil::addTagToText(StringUtil::kTagRed, "x"), " <red_1>x</>");
    // A tag outside the known range leaves the text as it is, without the leading space.
    EXPECT_EQ(StringUtil::addTagToText(static_cast<StringUtil::strTag>(-1), "x"), "x");

    std::string text = "\\uE020 \\uE024 \\uE020";
    StringUtil::replaceEscapedUnicode(text);
    EXPECT_EQ(text, "[cash] [diamond] \\uE020");
}

TEST_F(StringUtilTest, CutsSplitsAndEncodes)
{
    std::string text = "abcdéfghij";
    // The limit counts bytes, and é has two, so the ten letters just fit into 11. With a limit of
    // 8, three go to the dots and the remaining five would split the é, so it is dropped whole.
    StringUtil::truncateString(text, 11);
    EXPECT_EQ(text, "abcdéfghij");
    StringUtil::truncateString(text, 8);
    EXPECT_EQ(text, "abcd...");

    EXPECT_THAT(StringUtil::split(",a,,b", ","), ElementsAre("", "a", "", "b"));
    // An empty text still gives one empty part, not an empty list.
    EXPECT_THAT(StringUtil::split("", ","), ElementsAre(""));
    EXPECT_EQ(StringUtil::removeExtraWhiteSpace("\t a   b \t"), "a b");
    EXPECT_EQ(StringUtil::urlencode("a b&c~é"), "a%20b%26c~%c3%a9");
}

TEST_F(StringUtilTest, TakesOnlyTheServersOwnNullForAMissingText)
{
    for (const char* missing : {"", "null"})
        EXPECT_FALSE(StringUtil::isPresent(missing)) << missing;
    for (const char* present : {"0", "nul", "null ", "Null", "-", " "})
        EXPECT_TRUE(StringUtil::isPresent(present)) << present;
}

TEST(Base64, MatchesTheStandardVectorsAndStopsAtAnythingElse)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    EXPECT_EQ(base64_decode("YWJj\nZGVm"), "abc");
    // The single digit left over carries 6 bits, too few for a byte, and is dropped.
    EXPECT_EQ(base64_decode("YWJjZ"), "abc");
}

TEST(Base64, StopsAtTheFirstStrangerWhereverItFallsInAGroupOfFour)
{
    std::string bytes;
    // Spreads the values over the whole byte range, including bytes above 127.
    for (int byte = 0; byte < 64; ++byte)
        bytes.push_back(static_cast<char>(byte * 37 + 11));
    const std::string text = base64_encode(bytes);
    ASSERT_EQ(base64_decode(text), bytes);
    for (std::size_t digits = 0; digits <= text.size(); ++digits) {
        for (const char stranger : {'\n', '=', '-', '\x80'}) {
            // Valid digits follow the stranger, so a decoder that skipped it and went on would
            // return too much.
            const std::string stopped = text.substr(0, digits) + stranger + text.substr(digits);
            // Each digit carries 6 bits and only whole bytes count: after 3 digits, 18 / 8 gives 2
            // bytes.
            EXPECT_EQ(base64_decode(stopped), bytes.substr(0, digits * 6 / 8))
                << digits << " digits, then " << +stranger;
        }
    }
}

TEST(Trie, SuggestsShorterWordsFirstInTheStoredCase)
{
    Trie names;
    for (const char* name : {"Anna", "anne", "Ann", "", "Bo"})
        names.addData(name);
    // The prefix matches in any case. Words that share letters come back in one spelling, here
    // with the small a of "anne".
    EXPECT_THAT(names.getSuggestionsForPrefix("aN"), ElementsAre("ann", "anna", "anne"));
    EXPECT_THAT(names.getSuggestionsForPrefix("b"), ElementsAre("Bo"));
    EXPECT_THAT(names.getSuggestionsForPrefix("ax"), ElementsAre());
}

} // namespace
