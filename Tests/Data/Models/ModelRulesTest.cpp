/*
 * Pins down the reading rules of many small models: defaults, number conversion, and what a later
 * reply keeps, replaces or empties. Most tests pass replies to modelAfter, which calls init on one
 * free-standing model, so the last reply meets the state left by those before it. The toggle and
 * tutorial tests go through receive and the shared cache instead, because their lookups search
 * there.
 */
#include "Data/DataHost.h"
#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/Garments/GarmentDataObject.h"
#include "Data/Models/Inbox/UserInboxDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/News/LaunchPopupDataObject.h"
#include "Data/Models/News/NewsDataObject.h"
#include "Data/Models/Profiles/AdviceDataObject.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Tutorials/TacticalTutorialDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Tests/Data/Models/ModelTesting.h"

namespace velloquin {

using testing::FieldsAre;

TEST(FeatureToggles, DefaultsAndForcedSwitchesApplyToEveryReply)
{
    EXPECT_FALSE(isFeatureOn(Feature::UseNewRetryOption));

    // FrenzyGame is forced: it reads as on although the reply says false. The text "0" counts as
    // off for ClanBorrow.
    receive(R"({"$": "FeatureToggles", "id": 1, "use_new_retry_option": false, "frenzy_game": false,
                "report_outfit": "no", "clan_borrow": "0"})");
    EXPECT_FALSE(isFeatureOn(Feature::UseNewRetryOption));
    EXPECT_FALSE(isFeatureOn(Feature::ClanBorrow));
    EXPECT_TRUE(isFeatureOn(Feature::FrenzyGame));

    // The same id is read again without a single switch, so what is on now comes from defaults and
    // forced switches, not from the reply before.
    receive(R"({"$": "FeatureToggles", "id": 1})");
    std::vector<int> switchedOn;
    // The loop covers the enum numbers 0 to 35; a feature numbered above 35 would go unchecked
    // until this bound is raised.
    for (int number = 0; number <= 35; ++number) {
        if (isFeatureOn(static_cast<Feature>(number)))
            switchedOn.push_back(number);
    }
    EXPECT_THAT(switchedOn, ElementsAre(3, 12, 13, 14, 21, 28, 32));
}

TEST(GarmentData, NullKeepsFlagsAndTablesWhileAnArrayEmptiesATable)
{
    // Of the doubled key "a" the first value wins. The null in the second reply leaves
    // outputFilePaths as it was, while the empty array clears xYOffset. isTuckable and gameColor
    // are not sent and show their defaults.
    const auto garment = modelAfter<GarmentDataObject>({
        R"({"use_webp": true, "output_file_paths": {"a": "1", "a": "2"}, "x_y_offset": {"b": "3"}})",
        R"({"use_webp": null, "output_file_paths": null, "x_y_offset": []})",
    });
    EXPECT_TRUE(garment.useWebp && garment.isTuckable);
    EXPECT_EQ(garment.gameColor, "-");
    EXPECT_THAT(garment.outputFilePaths, ElementsAre(Pair("a", "1")));
    EXPECT_THAT(garment.xYOffset, IsEmpty());
}

TEST(BrandData, IsBlacklistedByThePlayersCountry)
{
    // Without a country the brand counts as blacklisted, even though it names no countries itself.
    EXPECT_TRUE(modelAfter<BrandDataObject>({"{}"}).isBlacklisted) << "no country is known yet";

    struct : DataHost {
        std::string playerCountry() const override { return "DE"; }
    } host;
    DataHost::install(&host);
    EXPECT_TRUE(modelAfter<BrandDataObject>({R"({"country_blacklist": "FR,DE"})"}).isBlacklisted);
    EXPECT_FALSE(modelAfter<BrandDataObject>({R"({"country_blacklist": "FR"})"}).isBlacklisted);
    // The host is a local variable, so it has to be uninstalled before it goes out of scope. The
    // checks above are EXPECTs because a failing ASSERT would return early and skip this line.
    DataHost::install(nullptr);
}

TEST(UserGarmentsData, OwnsOnlyIdsInRangeAndOnlyThoseOfTheLastList)
{
    // Ownable ids run from 1 to 149999. The list itself keeps the ids outside that range, which is
    // why the loop still asks five questions; the range is applied in the ownership check.
    auto closet = modelAfter<UserGarmentsDataObject>({R"({"garments": [5, 149999, 150000, 0, -3]})"});
    std::vector<bool> owned;
    for (const std::int32_t id : closet.garments)
        owned.push_back(closet.checkIsOwned(id));
    EXPECT_THAT(owned, ElementsAre(true, true, false, false, false));

    // Setting a list replaces the owned set instead of adding to it, so 5 is lost.
    closet.setGarments({7});
    EXPECT_TRUE(closet.checkIsOwned(7));
    EXPECT_FALSE(closet.checkIsOwned(5));

    closet.setResubmitUnusedGarments({8});
    // Passing false marks a later reply. It has no "garments", which empties the owned set, but
    // the resubmissions are set by the client and survive.
    closet.init(validJson("{}"), false);
    EXPECT_FALSE(closet.checkIsOwned(7));
    EXPECT_THAT(closet.resubmitUnusedGarments, ElementsAre(8));
}

TEST(UserGarmentsData, CountsTheResubmissionsAsUnwornWhileThereAreAnyAndTheServersListOtherwise)
{
    auto closet = modelAfter<UserGarmentsDataObject>({R"({"unused_garments": [4, 9]})"});
    // Asks about the same four ids after each change, so a row of flags reads as the answers for
    // 4, 5, 9 and 11.
    const auto unworn = [&closet] {
        std::vector<bool> flags;
        for (const std::int32_t id : {4, 5, 9, 11})
            flags.push_back(closet.isUnworn(id));
        return flags;
    };
    EXPECT_THAT(unworn(), ElementsAre(true, false, true, false));

    // A non-empty resubmission list takes the place of the server's list and is not merged with
    // it: 5 becomes unworn, 4 and 9 stop being so.
    closet.setResubmitUnusedGarments({5});
    EXPECT_THAT(unworn(), ElementsAre(false, true, false, false));
    closet.init(validJson(R"({"unused_garments": [4, 9, 11]})"), false);
    EXPECT_THAT(unworn(), ElementsAre(false, true, false, false)) << "a reply leaves the resubmissions alone";

    // Emptying the resubmissions uncovers the server's latest list, 4, 9 and 11, which was stored
    // while it had no visible effect.
    closet.setResubmitUnusedGarments({});
    EXPECT_THAT(unworn(), ElementsAre(true, false, true, true));
    closet.setUnusedGarments({11});
    EXPECT_THAT(unworn(), ElementsAre(false, false, false, true));
    EXPECT_THAT(closet.unwornGarments(), ElementsAre(11));
}

TEST(UserGarmentsData, ReadsFavoritesTagsAndLockedSets)
{
    // modern_makeup is turned round: under "3" the values 17 and 18 become keys that lead back to
    // 3. Hair keeps its direction, 12 to 4, and makeup keeps just the value.
    const std::string reply = R"({
        "favorited_items": {"modern_makeup": {"3": {"a": 17, "b": 18}}, "hair": {"12": 4}, "makeup": {"0": "Dusk"}},
        "tag_data": {"hair_color": {"Red": 2, "Ash": 1}, "tag_resource_data": {"2": "red.png"}},
        "locked_hair": [{"id": 6, "text": "Bob", "value": 500}]})";
    // The same reply is read twice to show that favorites, tags and locked sets are rebuilt, not
    // appended to. Hair colors stay in document order, "Red" before "Ash".
    const auto closet = modelAfter<UserGarmentsDataObject>({reply, reply});
    EXPECT_THAT(closet.favoriteModernMakeup, ElementsAre(Pair(17, 3), Pair(18, 3)));
    EXPECT_THAT(closet.favoriteHair, ElementsAre(Pair(12, 4)));
    EXPECT_THAT(closet.favoriteMakeup, ElementsAre("Dusk"));
    EXPECT_THAT(closet.hairColorTags, ElementsAre(Pair("Red", 2), Pair("Ash", 1)));
    EXPECT_THAT(closet.tagResources, ElementsAre(Pair(2, "red.png")));
    EXPECT_THAT(closet.lockedHair, ElementsAre(FieldsAre(6, "Bob", "500")));
}

TEST(UserDetailsData, IgnoresAnUnknownBandwidthMode)
{
    // Mode 2 is Cellular. The later 7 matches no mode and leaves that choice standing instead of
    // resetting it.
    const auto details = modelAfter<UserDetailsDataObject>(
        {R"({"bandwidth_saver_mode": 2})", R"({"bandwidth_saver_mode": 7, "facbeook_id": 100000000000001})"});
    EXPECT_EQ(details.bandwidthSaverMode, UserDetailsDataObject::UserDownloadSettings::Cellular);
    EXPECT_EQ(details.facebookId, 100'000'000'000'001);
}

TEST(UserMessageData, ContentIsATextOrAListAndEachKeepsTheOther)
{
    // The number 42.7 becomes the text "42"; the array that follows fills contentIds and leaves
    // that text alone. An absent tickets_array keeps its 3, an empty original_tickets_array clears
    // its list, and an absent deep_link clears the map.
    const auto message = modelAfter<UserMessageDataObject>({
        R"({"content": 42.7, "tickets_array": [3], "original_tickets_array": [4], "deep_link": {"Scene": "shop"}})",
        R"({"content": [7, 2147483655], "original_tickets_array": [], "item_value": "25", "layout": {"rows": 2}})",
    });
    EXPECT_EQ(message.content, "42");
    EXPECT_THAT(message.contentIds, ElementsAre(7, 2'147'483'655)) << "look ids, whole past 2^31";
    EXPECT_THAT(message.ticketsArray, ElementsAre(3));
    EXPECT_THAT(message.originalTicketsArray, IsEmpty());
    EXPECT_THAT(message.deepLink, IsEmpty());
    EXPECT_EQ(message.itemAmount, 25);
    EXPECT_EQ(message.itemValue, "25");
    // The layout has to stay readable after modelAfter has let go of the parsed reply.
    EXPECT_EQ(message.layout["rows"].GetInt(), 2);
}

TEST(UserInboxData, ListsOnlyTheMessagesOfAnArray)
{
    EXPECT_THAT(modelAfter<UserInboxDataObject>({R"({"user_messages": [3, 1, 2]})"}).userMessages,
                ElementsAre(3, 1, 2));
    // An object in place of the array is not ignored: it empties the list the first reply had
    // filled.
    EXPECT_THAT(
        modelAfter<UserInboxDataObject>({R"({"user_messages": [3]})", R"({"user_messages": {"a": 4}})"}).userMessages,
        IsEmpty());
}

TEST(UserOutfitData, ConvertsItsNumbers)
{
    // Garment ids are cut to 32 bits: 4294967301 is 2^32 + 5 and becomes 5. The unworn ids come
    // out sorted and without doubles, with 2.9 cut to 2.
    const auto look = modelAfter<UserOutfitDataObject>(
        {R"({"id": 2147483655, "user_id": 5000000000, "garments": [4294967301], "unworn_garments": [5, 3, 5, 2.9],
             "look_rating": 4.25})"});
    EXPECT_EQ(look.id, 2'147'483'655) << "a look id, whole past 2^31";
    EXPECT_EQ(look.userId, "5000000000");
    EXPECT_THAT(look.garments, ElementsAre(5));
    EXPECT_THAT(look.unwornGarments, ElementsAre(2, 3, 5));
    EXPECT_EQ(look.borrowedUserId, 0);
    EXPECT_EQ(look.getValueByName("look_rating"), "4.25");
    // A known field that was not sent answers with its default as text, whereas an unknown name
    // gives an empty text.
    EXPECT_EQ(look.getValueByName("is_tucked"), "0");
    EXPECT_EQ(look.getValueByName("unknown"), "");
}

TEST(AdviceData, KeepsOnlyCompleteAdvice)
{
    // Entries two to four each lack one member: the user, the advice or the time. The empty second
    // reply does not clear the advice already kept.
    const auto advice = modelAfter<AdviceDataObject>({
        R"({"advices": [{"user_id": 1, "advice": "Yes", "time": 9}, {"advice": "Who?", "time": 9},
                        {"user_id": 1, "time": 9}, {"user_id": 1, "advice": "When?"}]})",
        "{}",
    });
    EXPECT_THAT(advice.advices, ElementsAre(FieldsAre(1, "Yes", 9)));
}

TEST(TacticalTutorialData, TheSmallestIdAnswersForAnInstructionSet)
{
    // Id 9 arrives first, so the answer 2 shows that the id decides and not the order of arrival.
    receive(R"({"$": "TacticalTutorialData", "id": 9, "instruction_set_id": 4},
               {"$": "TacticalTutorialData", "id": 2, "instruction_set_id": 4})");
    // The lookups return plain pointers to cached models, so the lock has to be held for as long
    // as they are used.
    const ModelsCacheReadLock lock;
    EXPECT_EQ(TacticalTutorialDataObject::getTacticalTutorialByInstructionSetId(4)->id, 2);
    EXPECT_EQ(TacticalTutorialDataObject::getTacticalTutorialByInstructionSetId(5), nullptr);
}

TEST(StoryData, ReadsItsElementsAndSkipsOtherKinds)
{
    // Every pair becomes a map of its own, whether the pairs share one object, as in
    // primary_elements, or sit in nested ones. The GoToId inside "extra" moves up beside Scene. An
    // empty reply keeps both lists.
    const auto story = modelAfter<StoryDataObject>({
        R"({"primary_elements": [{"a": "1", "b": 2}], "article_data": [{"$": "Unknown"}, {"$": "BrandData"},
            {"$": "StoryElementData", "elements": {"x": {"a": "1"}, "y": {"b": "2"}},
             "deep_link": {"Scene": "shop", "extra": {"GoToId": 5}}}]})",
        "{}",
    });
    const std::vector<TextMap> twoMaps = {TextMap{{"a", "1"}}, TextMap{{"b", "2"}}};
    EXPECT_EQ(story.primaryElements, twoMaps);
    ASSERT_EQ(story.articleData.size(), 1u);
    EXPECT_EQ(story.articleData[0].elements, twoMaps);
    EXPECT_THAT(story.articleData[0].deepLink, ElementsAre(Pair("GoToId", "5"), Pair("Scene", "shop")));
}

TEST(ModuleLineItemData, OnlyLeaderboardPrizesHaveRanks)
{
    // The "min" of a participation prize is ignored, so both of its ranks stay 0.
    const auto line = modelAfter<ModuleLineItemDataObject>({R"({
        "participation_prizes": [{"type": "cash", "amount": 5, "min": 1}],
        "leaderboard_prizes": [{"type": "diamonds", "amount": 9, "min": 1, "max": 3}]})"});
    EXPECT_THAT(line.participationPrizes, ElementsAre(FieldsAre("cash", 5, 0, 0)));
    EXPECT_THAT(line.leaderboardPrizes, ElementsAre(FieldsAre("diamonds", 9, 1, 3)));
}

TEST(LeaderboardData, RowsHoldTextsAndTheBoardsIconFormat)
{
    // The icon format belongs to the board and comes after the rows in the reply, yet it has to
    // reach them.
    const auto board = modelAfter<LeaderboardDataObject>(
        {R"({"data": [{"rank": 3, "sub_text": "Oslo", "deep_link": {"GoToId": 42}}], "icon_format": "star"})"});
    const auto& row = board.getItemValues().at(0);
    EXPECT_EQ(row.getRank(), "3");
    EXPECT_EQ(row.getSubTitle(), "Oslo");
    EXPECT_EQ(row.getIconFormat(), "star");
    EXPECT_THAT(row.getDeepLink(), ElementsAre(Pair("GoToId", "42")));
}

TEST(ClosetValueTierData, RewardsAreThoseOfTheLastReply)
{
    // The second reply names no cash, so the 5 from the first must not linger.
    const auto tier = modelAfter<ClosetValueTierDataObject>(
        {R"({"reward_prizes": {"cash": 5}})", R"({"reward_prizes": {"garments": "12,34,56", "tickets": 2}})"});
    EXPECT_THAT(tier.rewardPrizes, FieldsAre(2, 0, 0, ElementsAre(12, 34, 56)));
}

TEST(NewsData, TipsKeepDocumentOrderAndFewNamesAreKnown)
{
    // Tips lose their keys and are not sorted by them: "b" comes before "a", giving "2", "1".
    // Although link_text was sent, getValueByName does not know that name.
    const auto news =
        modelAfter<NewsDataObject>({R"({"type": "tips", "link_text": "Go", "tips": {"b": "2", "a": "1"}})"});
    EXPECT_THAT(news.tips, ElementsAre("2", "1"));
    EXPECT_EQ(news.getValueByName("type"), "tips");
    EXPECT_EQ(news.getValueByName("link_text"), "");
    // For a popup "type" answers with its kind, not with the member "x" of the same name.
    EXPECT_EQ(modelAfter<LaunchPopupDataObject>({R"({"$": "LaunchPopupData", "type": "x"})"}).getValueByName("type"),
              "LaunchPopupData");
}

} // namespace velloquin
