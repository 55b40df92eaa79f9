/*
 * Pins down the small rules behind an event card by plain values: which time tag a text earns,
 * what missing tickets cost, how prizes and unworn garments are ordered and how bonuses are
 * written. The functions are called directly and the tests share no state.
 */
#include "Layouts/Events/EventCardRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velloquin::event_card {
namespace {

using testing::ElementsAre;

TEST(EventCardRules, TheLongTagTakesTimesOfNineCharactersOrMore)
{
    const struct {
        std::string_view text;
        // A new player gets no tag for a short text, while a long one is tagged for both kinds of
        // player.
        bool newPlayer;
        TimeTag tag;
    } cases[] = {
        {"8 hours!", false, TimeTag::Short}, {"9 hours!!", false, TimeTag::Long},
        {"", false, TimeTag::None},          {"8 hours!", true, TimeTag::None},
        {"9 hours!!", true, TimeTag::Long},  {"2 días ñ", false, TimeTag::Short}, // eight characters in more bytes
    };
    for (const auto& [text, newPlayer, tag] : cases)
        EXPECT_EQ(timeTagFor(text, newPlayer), tag) << text;
}

TEST(EventCardRules, MissingTicketsCostTheirShareOfDiamondsRoundedDown)
{
    EXPECT_EQ(diamondsForTickets(10), 11);
    EXPECT_EQ(diamondsForTickets(1), 1);
    EXPECT_EQ(diamondsForTickets(100), 112); // 112.99... in doubles
    EXPECT_EQ(diamondsForTickets(0), 0);
}

TEST(EventCardRules, PrizesGoByRatingThenKindThenOrder)
{
    // The cash prize still yields an entry, with zero for garment and diamonds, so it sorts ahead
    // of the 25 diamonds.
    const auto entries = flattenPrizes(
        {{5.8f, {{"garment", {"30"}}}}, {4.0f, {{"garment", {"10", "11"}}, {"diamonds", {"25"}}, {"cash", {"5"}}}}});
    EXPECT_THAT(entries, ElementsAre(PrizeEntry{4.0f, 0, 0}, PrizeEntry{4.0f, 0, 25}, PrizeEntry{4.0f, 10, 0},
                                     PrizeEntry{4.0f, 11, 0}, PrizeEntry{5.8f, 30, 0}));
}

TEST(EventCardRules, BonusesAreCutAndCapsKeepTwoDecimals)
{
    EXPECT_EQ(bonusText(2), "+2");
    EXPECT_EQ(bonusText(0.666667f), "+0.66");
    EXPECT_EQ(capText(3), "+3.00");
    EXPECT_EQ(capText(12.5f), "+12.50");
    EXPECT_EQ(capText(12.5f, true), "+12.5");
}

TEST(EventCardRules, UnwornSuggestionsAreTheCheapestOfTheSeasonAtTheLeastPrice)
{
    // A factor of 100 with 2 of 3 points missing asks for 200 or more.
    const std::vector<UnwornCandidate> unworn{
        {1, 500, true}, {2, 199, true}, {3, 200, true}, {4, 900, false}, {5, 300, true}, {6, 250, true}, {7, 210, true},
    };
    // Garment 2 is one short of the price, 4 has its flag unset and 7 is excluded. The rest sort
    // by price to 3, 6, 5, 1: two are suggested and the others stay candidates.
    const auto result = suggestUnworn(100, 3, 1, unworn, {7});
    EXPECT_THAT(result.suggestions, ElementsAre(3, 6));
    EXPECT_THAT(result.candidates, ElementsAre(5, 1));

    EXPECT_TRUE(suggestUnworn(100, 3, 3, unworn, {}).suggestions.empty());
    // Less than one cash of bonus missing.
    EXPECT_TRUE(suggestUnworn(1, 3, 2.5f, unworn, {}).suggestions.empty());
    EXPECT_TRUE(suggestUnworn(0, 3, 1, unworn, {}).suggestions.empty());
}

} // namespace
} // namespace velloquin::event_card
