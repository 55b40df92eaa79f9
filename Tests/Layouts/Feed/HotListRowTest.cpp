/*
 * Checks how a ranking row decides what to show. profileTypeOf turns the list's type and statistic
 * into one profile type, and scoreText and scoreGlyph then pick the number, its format and its
 * symbol from that type alone.
 */
#include "Layouts/Feed/FacebookProfileLayout.h"

#include <gtest/gtest.h>

using namespace velloquin;

namespace {

using Row = FacebookProfileLayout;

TEST(HotListRow, TheListsTypeAndStatisticChooseTheModelAndAnUnknownStatisticRanksByStyleRating)
{
    // "custom" wins over the list's type, so both lists give the same row. The shoe size is a
    // statistic that the row does not know, and it falls back to the style rating of its own list.
    const struct {
        const char* type;
        const char* statistic;
        Row::ProfileType expected;
    } cases[] = {
        {"facebook_user", "user_style_rating", Row::kFacebookStyleRating},
        {"facebook_user", "user_closet_value", Row::kFacebookClosetValue},
        {"facebook_user", "user_friends_count", Row::kFacebookFriendsCount},
        {"profile_user", "user_style_rating", Row::kProfileStyleRating},
        {"profile_user", "user_likes", Row::kProfileLikes},
        {"profile_user", "user_career_stars", Row::kProfileCareerStars},
        {"profile_user", "user_friends_count", Row::kProfileFriendsCount},
        {"profile_user", "user_shoe_size", Row::kProfileStyleRating},
        {"facebook_user", "custom", Row::kCustom},
        {"profile_user", "custom", Row::kCustom},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Row::profileTypeOf(each.type, each.statistic), each.expected) << each.type << " " << each.statistic;
    EXPECT_TRUE(Row::readsFacebookProfile(Row::kFacebookFriendsCount));
    EXPECT_FALSE(Row::readsFacebookProfile(Row::kProfileStyleRating));
    EXPECT_FALSE(Row::readsFacebookProfile(Row::kCustom));
}

TEST(HotListRow, EachStatisticHasItsFormatAndGlyph)
{
    // The values all differ, so a type that read the wrong field would show in its text.
    const Row::Statistics stats{.styleRating = 12345,
                                .closetValue = 1500000,
                                .likes = 987,
                                .styleStars = 4.5,
                                .careerStars = 12.345f,
                                .friendsCount = 1001};
    const struct {
        Row::ProfileType type;
        const char* text;
        const char* glyph;
    } cases[] = {
        {Row::kFacebookStyleRating, "12,345", "star_full"},
        {Row::kProfileClosetValue, "$1,500,000", "hanger"},
        {Row::kFacebookLikes, "987", "heart"},
        {Row::kProfileStyleStars, "4.50", "star_full"},
        {Row::kFacebookCareerStars, "12.35", "jet"},
        {Row::kProfileFriendsCount, "1,001", "persons"},
        {Row::kCustom, "3.14", "star_full"},
    };
    for (const auto& each : cases) {
        // The last argument matters for the custom type only, which shows it as 3.14; the others
        // read their field of stats. Stars are rounded here and not cut: 12.345 becomes 12.35.
        EXPECT_EQ(Row::scoreText(each.type, stats, 3.14159f), each.text) << each.type;
        // Both sides are C strings, so this compares their characters and not their addresses.
        EXPECT_STREQ(Row::scoreGlyph(each.type), each.glyph) << each.type;
    }
}

} // namespace
