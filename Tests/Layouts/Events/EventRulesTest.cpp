/*
 * Runs event rules against a small sample of garments. Each test writes an event as JSON into the
 * shared ModelsCache and then asks the helper about it; storing the same id again replaces the
 * earlier rules, which is how the tables run many cases. Rules come in two forms:
 * "restriction_filters", which verifyRules judges against a whole look, and
 * "garment_restrictions", bit masks that judge one garment at a time.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Tests/Support/FilterWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace velloquin;
using ::testing::ElementsAre;
using Rules = EventDataRestrictionHelper;
using Info = std::map<std::string, Rules::rulesInfo>;

namespace {

// Must equal the id written out in cacheEvent's JSON, or the lookups would find no event.
constexpr std::int64_t kEvent = 9001;
// Never stored, so it shows the answers for an unknown event: zero, false or an empty list.
constexpr std::int64_t kUncachedEvent = 9002;

/// The sample garments 1 to 9: red are 1, 3, 5 and 9; the dresses 1 to 4; silk only 1, denim only 2; brand 7 makes
/// 2 and 3.
class EventRules : public ::testing::Test {
protected:
    // Conditions name values of the filter model, so the sample has to be built before an event is
    // checked.
    EventRules() { test::buildSampleFilters(); }

    /// Caches the event with these elements of "restriction_filters", each given by its members after the text.
    static void cacheEvent(const std::vector<std::string>& filters, const std::string& garmentRules = "{}")
    {
        std::string list;
        for (std::size_t index = 0; index < filters.size(); ++index) {
            // Opens the element with an id counted from 1 and closes its brace here, so callers
            // pass bare members. Two filters become elements 1 and 2, joined by a comma.
            list += (index ? ", " : "") + std::string(R"({"id": )") + std::to_string(index + 1) + ", " +
                    filters[index] + "}";
        }
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "EventData", "id": 9001, "restriction_filters": [)" +
                                                        list + R"(], "garment_restrictions": )" + garmentRules + "}]"));
    }

    // Checks the look and returns the single report. Reports are keyed by the filter's text, so
    // the cached event must have exactly one text; the expectation records a mismatch but does not
    // stop the function before begin() is read.
    static Rules::rulesInfo only(const std::vector<std::int32_t>& look)
    {
        Info info;
        Rules::verifyRules(kEvent, look, nullptr, &info);
        EXPECT_EQ(info.size(), 1u);
        return info.begin()->second;
    }
};

TEST_F(EventRules, EachKindOfConditionIsOneCheckAndAllOfThemMustPass)
{
    // The colour comes first, so that it is not the last condition that the filter walks.
    cacheEvent({R"("text": "Red with the shoes", "type": "or_more", "value": 1, "game_color": "Red",
                   "garment_id": "9", "brand_id": "7", "none": ["brand_id"])"});
    const struct {
        std::vector<std::int32_t> look;
        // Passed checks out of three: a red garment, garment 9 and no garment of brand 7. Garment
        // 9 is red itself, so {9} passes all three. In {2, 3} garment 3 passes the colour, but the
        // shoes are missing and both garments are of brand 7, which leaves 1.
        int passed;
    } cases[] = {
        {{9, 1}, 3}, {{9, 3}, 2}, // 3 is of the excluded brand
        {{1, 5}, 2},              // no shoes
        {{9}, 3},    {{6}, 1},    {{2, 3}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.look));
        const Rules::rulesInfo info = only(test.look);
        EXPECT_EQ(info.checkCount, 3);
        EXPECT_EQ(info.passedCount, test.passed);
        // The filter counts as met with all three checks passed and as 0 otherwise; two out of
        // three earn nothing.
        EXPECT_EQ(Rules::verifyRules(kEvent, test.look), test.passed == 3 ? 1 : 0);
    }
}

TEST_F(EventRules, AValueThatEmptiesTheSetKeepsItEmpty)
{
    // No red garment is denim: the dresses that follow must not start the set again.
    cacheEvent({R"("text": "Red denim dress", "type": "or_more", "value": 1, "game_color": "Red",
                   "material": "Denim", "user_filter_type": "Dresses")"});
    // Red gives 1, 3, 5 and 9, and denim, which is only garment 2, empties that. If the dresses
    // were taken as a fresh start, garment 2 would match.
    const Rules::rulesInfo denimDress = only({2});
    EXPECT_EQ(denimDress.matchedCount, 0);
    EXPECT_EQ(denimDress.requiredCount, 1);
    EXPECT_FALSE(denimDress.isMet());

    // An unknown value leaves the set as it was.
    cacheEvent({R"("text": "Red dress", "type": "exactly", "value": 2, "game_color": "Red", "pattern": "Plaid",
                   "user_filter_type": "Dresses")"});
    // The red dresses are 1 and 3. Garment 5 is red but no dress, so the look counts 2, just what
    // "exactly" 2 asks for.
    EXPECT_EQ(only({1, 3, 5}).matchedCount, 2);
    EXPECT_TRUE(only({1, 3, 5}).isMet());
}

TEST_F(EventRules, ExcludedValuesTogetherExcludeOnlyGarmentsThatHaveThemAll)
{
    // Garments 3 and 9 are red but not silk, so excluding red and silk together spares them, while
    // garment 1 is both. With Purple skipped, silk alone decides: 3 passes and 1 does not.
    const struct {
        const char* filter;
        std::vector<std::int32_t> look;
        bool met;
    } cases[] = {
        {R"("game_color": "Red", "none": ["game_color"])", {2, 4}, true},
        {R"("game_color": "Red", "none": ["game_color"])", {2, 9}, false},
        {R"("game_color": "Red", "material": "Silk", "none": ["game_color", "material"])", {3, 9}, true},
        {R"("game_color": "Red", "material": "Silk", "none": ["game_color", "material"])", {1}, false},
        // One excluded value that the filters do not know is never met; among several it is skipped.
        {R"("game_color": "Purple", "none": ["game_color"])", {2}, false},
        {R"("game_color": "Purple", "material": "Silk", "none": ["game_color", "material"])", {3}, true},
        {R"("game_color": "Purple", "material": "Silk", "none": ["game_color", "material"])", {1}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.filter);
        cacheEvent({std::string(R"("text": "No red", "type": "all", "value": 0, )") + test.filter});
        const Rules::rulesInfo info = only(test.look);
        // Two excluded values still make one check, since they are judged together.
        EXPECT_EQ(info.checkCount, 1);
        EXPECT_EQ(info.isMet(), test.met);
    }
}

TEST_F(EventRules, AnEmptyLookAndAZeroCountMeetWhatTheTypeSays)
{
    // A count of zero does not mean the same for each type. With nothing matched, "exactly" 0 is
    // met but "or_more" 0 is not, although 0 is no less than 0; one match meets it.
    const struct {
        const char* filter;
        std::vector<std::int32_t> look;
        bool met;
        int matched;
        // This is the filter's value, even for "all", where it does not decide. There the whole
        // look has to match: {1, 5} has one dress in two garments and fails, {1, 4} has two and
        // passes.
        int required;
    } cases[] = {
        {R"("type": "or_less", "value": 1, "garments": [1, 2])", {}, true, 0, 1},
        {R"("type": "exactly", "value": 0, "garments": [1, 2])", {}, true, 0, 0},
        {R"("type": "all", "value": 0, "garments": [1, 2])", {}, false, 0, 0},
        {R"("type": "none", "value": 0, "garments": [1, 2])", {5}, false, 0, 0},
        {R"("type": "or_more", "value": 0, "garments": [1, 2])", {}, false, 0, 0},
        {R"("type": "or_more", "value": 0, "garments": [1, 2])", {2}, true, 1, 0},
        {R"("type": "all", "value": 0, "user_filter_type": "Dresses")", {}, false, 0, 0},
        {R"("type": "all", "value": 0, "user_filter_type": "Dresses")", {1, 5}, false, 1, 0},
        {R"("type": "all", "value": 0, "user_filter_type": "Dresses")", {1, 4}, true, 2, 0},
        // A season as the last value lets an empty look through.
        {R"("type": "all", "value": 0, "year": "2016", "collection": "Spring")", {}, true, 0, 0},
        {R"("type": "all", "value": 0, "year": "2016", "collection": "Spring")", {4}, true, 1, 0},
        {R"("type": "all", "value": 0, "year": "2016", "collection": "Spring")", {4, 7}, false, 1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.filter);
        cacheEvent({std::string(R"("text": "Rule", )") + test.filter});
        const Rules::rulesInfo info = only(test.look);
        EXPECT_EQ(info.isMet(), test.met);
        EXPECT_EQ(info.matchedCount, test.matched);
        EXPECT_EQ(info.requiredCount, test.required);
    }
}

TEST_F(EventRules, FiltersOfOneTextBothCountAndTheFirstIsReported)
{
    // The look {9, 1} has one dress and the shoes, so the first filter fails and the other three
    // are met. The last one holds no condition and is met with no check made.
    cacheEvent({R"("text": "Dresses", "type": "or_more", "value": 2, "user_filter_type": "Dresses")",
                R"("text": "Shoes", "type": "exactly", "value": 1, "garment_id": "9")",
                R"("text": "Dresses", "type": "or_more", "value": 1, "user_filter_type": "Dresses")",
                R"("text": "Nothing asked", "type": "all", "value": 0, "none": [])"});

    // The name already in the list shows that verifyRules appends and leaves earlier entries
    // alone.
    std::vector<std::string> met{"earlier"};
    Info info;
    EXPECT_EQ(Rules::verifyRules(kEvent, {9, 1}, &met, &info), 3);
    EXPECT_THAT(met, ElementsAre("earlier", "Shoes", "Dresses", "Nothing asked"));
    ASSERT_EQ(info.size(), 3u);
    // Both dress filters write to one key. The first, which asks for 2, keeps it, although the
    // second is the one that was met.
    EXPECT_EQ(info["Dresses"].requiredCount, 2);
    EXPECT_FALSE(info["Dresses"].isMet());
    EXPECT_EQ(info["Nothing asked"].checkCount, 0);
    // Counts filters, not texts, so the repeated text makes this 4 where the map has 3 entries.
    EXPECT_EQ(Rules::numberOfRestrictions(kEvent), 4);

    // Emptied first because verifyRules appends; old entries would hide whether the unknown event
    // adds any.
    met.clear();
    info.clear();
    EXPECT_EQ(Rules::verifyRules(kUncachedEvent, {9, 1}, &met, &info), 0);
    EXPECT_TRUE(met.empty());
    EXPECT_TRUE(info.empty());
    EXPECT_EQ(Rules::numberOfRestrictions(kUncachedEvent), 0);
}

TEST_F(EventRules, AGarmentBreaksTheRulesWhoseBitIsClear)
{
    // Rule 3 lets garments 1 and 64 through; rule 8 garment 65 only.
    cacheEvent({}, R"({"8": [0, 2], "3": [2, 1]})");
    // A word holds 64 garments, lowest bit first. In rule 3 the 2 is bit 1 of word 0, garment 1,
    // and the 1 is bit 0 of word 1, garment 64. In rule 8 the 2 in word 1 is garment 64 + 1 = 65.
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, 1), ElementsAre(8));
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, 64), ElementsAre(8));
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, 65), ElementsAre(3));
    // The broken rules come in ascending order, although the JSON gives 8 before 3.
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, 2), ElementsAre(3, 8));
    // A negative id has no bit to look up and breaks no rule.
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, -1), ElementsAre());
    EXPECT_THAT(Rules::garmentBreaksRestriction(kUncachedEvent, 2), ElementsAre());

    cacheEvent({});
    EXPECT_THAT(Rules::garmentBreaksRestriction(kEvent, 2), ElementsAre());
}

TEST_F(EventRules, TheListsQuickTestAgreesWithTheRulesAGarmentBreaks)
{
    // Rule 3 lets garments 1 and 64 through; rule 5 every garment of the first word.
    cacheEvent({}, R"({"5": [-1], "3": [2, 1]})");
    const GarmentRuleTest listsTest(kEvent);
    // The ids sit on the borders: below zero, both sides of the step from word 0 to word 1, and
    // the end of the catalogue at 150'000.
    for (const std::int32_t garment : {-1, 0, 1, 2, 63, 64, 65, 149'999, 150'000}) {
        EXPECT_EQ(Rules::breaksAnyRestriction(kEvent, garment),
                  !Rules::garmentBreaksRestriction(kEvent, garment).empty())
            << garment;
        EXPECT_EQ(listsTest.breaksAny(garment), Rules::breaksAnyRestriction(kEvent, garment)) << garment;
    }
    EXPECT_FALSE(Rules::breaksAnyRestriction(kEvent, 1));
    // Garment 64 has its bit in rule 3, but rule 5 has no second word, and a word that is not
    // there counts as clear bits.
    EXPECT_TRUE(Rules::breaksAnyRestriction(kEvent, 64)) << "rule 5 covers the first word only";
    EXPECT_FALSE(Rules::breaksAnyRestriction(kUncachedEvent, 2));
    EXPECT_FALSE(GarmentRuleTest(kUncachedEvent).breaksAny(2));

    cacheEvent({});
    EXPECT_FALSE(GarmentRuleTest(kEvent).breaksAny(2)) << "an event without rules";
    EXPECT_TRUE(listsTest.breaksAny(64)) << "a test keeps the rules it was made with";
}

TEST_F(EventRules, AKeyThatNamesNoCategoryIsRememberedEmpty)
{
    auto& helper = Rules::singleton();
    EXPECT_EQ(helper.categoryFor("game_color"), "Color");
    EXPECT_EQ(helper.categoryFor("user_sub_filter_type"), "Type");
    EXPECT_EQ(helper.categoryFor("sleeve"), "");
    cacheEvent({R"("text": "Sleeves", "type": "or_more", "value": 1, "sleeve": "Long")"});
    // Without a category the condition matches no garment, so the filter fails. It does not fall
    // back to letting the look through.
    EXPECT_EQ(only({1}).matchedCount, 0);
    EXPECT_FALSE(only({1}).isMet());
}

} // namespace
