/*
 * Feeds one reply, or a chain of them, to a free-standing EventDataObject through modelAfter and
 * checks the fields it derives. Prizes, restrictions and garment sets arrive as loose JSON and
 * come out as text maps, typed conditions and bit sets. A second, nearly empty reply separates the
 * fields that return to defaults from those that keep their value.
 */
#include "Data/Models/Events/EventDataObject.h"
#include "Tests/Data/Models/ModelTesting.h"

namespace velloquin {

using Kind = RestrictionCondition::Kind;
using testing::FieldsAre;

TEST(EventData, FillsInEntryPrizesExceptForFashionFix)
{
    EXPECT_THAT(modelAfter<EventDataObject>({"{}"}).entryPrizes, ElementsAre(Pair("cash", "0"), Pair("diamonds", "0")));
    EXPECT_THAT(modelAfter<EventDataObject>({R"({"event_que": "fashion_fix"})"}).entryPrizes, IsEmpty());

    // Sent prizes get no filler: the map gains no "diamonds" pair, yet getPrizeDiamonds() still
    // answers 0.
    const auto event = modelAfter<EventDataObject>({R"({"entry_prizes": {"cash": 250, "garments": "12,34"}})"});
    EXPECT_EQ(event.getPrizeCash(), 250);
    EXPECT_EQ(event.getPrizeDiamonds(), 0);
    EXPECT_THAT(event.entryPrize.garments, ElementsAre(12, 34));
    EXPECT_THAT(event.entryPrizes, ElementsAre(Pair("cash", "250"), Pair("garments", "12,34")));
}

TEST(EventData, DropsEmptyScorePrizes)
{
    // One score of three is left: "4" loses "0" but keeps 1234, "4.5" holds nothing but blanks,
    // and "nan" is dropped although its cash prize is not empty.
    const auto event = modelAfter<EventDataObject>(
        {R"({"score_prizes": {"4": {"garment": ["0", 1234]}, "4.5": {"garment": ["null", ""]}, "nan": {"cash": [1]}}})"});
    EXPECT_EQ(event.getPrizeItem(), "1234");
    EXPECT_EQ(event.scorePrizes.size(), 1u);
}

TEST(EventData, TurnsTheMembersOfARestrictionIntoConditions)
{
    // The empty object yields no restriction. Year and collection merge into one "Season"
    // condition, the sub filter carries its parent "Skirts", and naming game_color in "none" turns
    // that condition into NotEquals.
    const auto event = modelAfter<EventDataObject>({R"({"restriction_filters": [{}, {
        "id": 7, "text": "Two skirts", "type": "or_more", "value": 2, "user_filter_type": "Skirts",
        "user_sub_filter_type": "Mini", "year": 2016, "game_color": "Red", "collection": "Fall", "garment_id": 9,
        "garments": [4, 5], "none": ["game_color"]}]})"});

    ASSERT_EQ(event.restrictionFilters.size(), 1u);
    const EventRestriction& filter = event.restrictionFilters.front();
    EXPECT_EQ(filter.type, EventRestriction::Type::OrMore);
    EXPECT_EQ(filter.value, 2);
    EXPECT_THAT(filter.garmentIds, ElementsAre(4, 5));
    EXPECT_THAT(filter.conditions,
                ElementsAre(FieldsAre("user_filter_type", "Skirts", "", Kind::Equals),
                            FieldsAre("user_sub_filter_type", "Mini", "Skirts", Kind::Equals),
                            FieldsAre("game_color", "Red", "", Kind::NotEquals),
                            FieldsAre("Season", "2016 Fall", "", Kind::Equals),
                            FieldsAre("garment_id", "9", "", Kind::GarmentId),
                            FieldsAre("Garments", "", "", Kind::GarmentList), FieldsAre("none", "", "", Kind::Equals)));
    EXPECT_EQ(event.getFilterIDToText(7), "Two skirts");
}

TEST(EventData, AHiddenRestrictionHidesThoseAfterIt)
{
    // Restriction 2 says nothing about "hidden" and goes with 1; the explicit false on 3 ends the
    // hiding. The text of 1 can still be looked up.
    const auto event = modelAfter<EventDataObject>({R"({"restriction_filters": [
        {"id": 1, "text": "Secret", "hidden": true, "url": "link"}, {"id": 2}, {"id": 3, "hidden": false}]})"});
    ASSERT_EQ(event.restrictionFilters.size(), 1u);
    EXPECT_EQ(event.restrictionFilters.front().id, 3);
    EXPECT_EQ(event.getFilterIDToText(1), "Secret");
}

TEST(EventData, ReadsGarmentSetsFromWords)
{
    // 2401 words of 64 bits make 153,664 bits, more than the 150,000 ids a set holds, so the
    // surplus must be cut off.
    std::string allBits = "-1";
    for (int word = 0; word < 2400; ++word)
        allBits += ",-1";
    // 5 sets bits 0 and 2. The smallest 64-bit number has just its top bit set, which in the
    // second word is 64 + 63 = 127.
    const auto event = modelAfter<EventDataObject>(
        {R"({"garment_restrictions": {"3": [5, -9223372036854775808], "4": [)" + allBits + "]}}"});

    const GarmentBitSet& few = event.garmentRestrictions.at(3);
    EXPECT_EQ(few.count(), 3u);
    EXPECT_TRUE(few.contains(0) && few.contains(2) && few.contains(127));
    EXPECT_TRUE(event.garmentRestrictions.at(4).all());
    EXPECT_FALSE(event.garmentRestrictions.at(4).contains(150'000));
}

TEST(EventData, ALaterReplyKeepsOnlyTheOptionalFields)
{
    // The second reply resets ticketCost and empties promoData, while the counts, outfit and
    // restrictions stay. The first "social" wins over the later 3, and 2.5 needed users round up
    // to 3.
    const auto event = modelAfter<EventDataObject>({
        R"({"ticket_cost": 5, "entered_user_count": 40, "needed_user_count": 2.5, "social": 2,
            "entered_outfit": 5000000000, "restriction_filters": [{"id": 1}], "promo_data": [{"$": "StoryElementData"}]})",
        R"({"social": 3})",
    });
    EXPECT_EQ(event.ticketCost, 0);
    EXPECT_THAT(event.promoData, IsEmpty());
    EXPECT_TRUE(event.hasPromo);
    EXPECT_EQ(event.enteredUserCount, 40);
    EXPECT_EQ(event.neededUserCount, 3);
    EXPECT_EQ(event.social, 2);
    EXPECT_EQ(event.enteredOutfit, 5'000'000'000);
    EXPECT_EQ(event.restrictionFilters.size(), 1u);

    // An entry of this kind sets hasPromo without being stored, so the flag can't be replaced by a
    // look at promoData.
    const auto promoted = modelAfter<EventDataObject>({R"({"promo_data": [{"$": "PromoData"}]})"});
    EXPECT_THAT(promoted.promoData, IsEmpty());
    EXPECT_TRUE(promoted.hasPromo);
}

} // namespace velloquin
