/*
 * Checks the rules of the dressing room that work on plain values: the choice of room, lists of
 * garment ids, meters, shortened names, event rules and makeup variants. Most tests call a
 * function directly, while those on makeup first install a small catalogue for it to search. The
 * last test reads scene data from JSON and needs the engine fixture.
 */
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Events/EventRestriction.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/FilterWorld.h"

#include <gtest/gtest.h>

using namespace velloquin;
using namespace velloquin::dressing;

TEST(DressingRules, TheAccountAndTheInterfaceChooseTheRoom)
{
    // With fake garments the modern interface no longer uses "style": the choice {true, 3} moves
    // to "style_ultra" and {false, 3} to "style_legacy_2". Without any choice the room is
    // "style_legacy_2" with kind 0.
    const struct {
        std::optional<StyleChoice> choice;
        bool modern;
        bool fakeGarments;
        const char* layout;
        int kind;
    } cases[] = {
        {StyleChoice{true, 2}, true, false, "style_ultra", 0},
        {StyleChoice{false, 2}, true, false, "style_legacy_2", 1},
        {StyleChoice{true, 3}, true, false, "style", 2},
        {StyleChoice{false, 4}, true, false, "style", 3},
        {StyleChoice{false, 3}, true, true, "style_legacy_2", 2},
        {StyleChoice{true, 3}, true, true, "style_ultra", 0},
        {StyleChoice{true, 4}, false, false, "style_legacy", 0},
        {StyleChoice{false, 2}, false, false, "style_legacy_2", 1},
        {std::nullopt, true, false, "style_legacy_2", 0},
    };
    for (const auto& test : cases) {
        // The pointer difference is the row's index in the table. It works only because the loop
        // takes each row by reference; a copy would not lie in the array.
        SCOPED_TRACE(&test - cases);
        const Presentation room = choosePresentation(test.choice, test.modern, test.fakeGarments);
        EXPECT_STREQ(layoutNameFor(room, test.modern), test.layout);
        EXPECT_EQ(room.filterLayoutKind, test.kind);
    }
}

TEST(DressingRules, SavedIdsAscendAndDamagedOnesAreSkipped)
{
    EXPECT_EQ(formatIdList({40, 7, 40, 9}), "7,9,40,");
    EXPECT_EQ(formatIdList({}), "");
    EXPECT_EQ(parseIdList("7,9,40,"), (GarmentIds{7, 9, 40}));
    // Zero, the empty entry, the word and the number too large for an id are dropped. "12abc"
    // yields its leading 12, negative ids are kept, and the order stays as written rather than
    // sorted.
    EXPECT_EQ(parseIdList("0,,x,12abc,99999999999,-97"), (GarmentIds{12, -97}));
}

TEST(DressingRules, BuiltInGarmentsLeaveEmptyEntriesButForTheHair)
{
    const auto garment = [](int id, int slot, int catalogueId) {
        auto made = engine::make<Garment>(id);
        made->slot = slot;
        made->catalogueId = catalogueId;
        return made;
    };
    // Five garments give five entries, so the two built-in ones leave empty places between the
    // commas. The hair has a built-in id too, -97, but is written with its catalogue id 207.
    EXPECT_EQ(describeGarments({garment(-99, kSlotUnderwear, -99), garment(12, kSlotMakeup, 12),
                                garment(-955, kSlotUpperBase, -955), garment(340, kSlotBag, 340),
                                garment(-97, kSlotHair, 207)}),
              ",12,,340,207");
}

TEST(DressingRules, OnlyTheFirstOccurrenceMovesToTheFront)
{
    GarmentIds ids{1, 2, 3, 4, 3};
    // 9 is not in the list, so this must change nothing and above all not insert it.
    moveToFront(ids, 9);
    moveToFront(ids, 3);
    EXPECT_EQ(ids, (GarmentIds{3, 1, 2, 4, 3}));
}

TEST(DressingRules, AMeterStopsAtFullAndIsEmptyWithoutAScale)
{
    EXPECT_FLOAT_EQ(meterFill(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(meterFill(5, 4), 1);
    EXPECT_FLOAT_EQ(meterFill(5, 0), 0);
}

TEST(DressingRules, CapitalsShortenAFilterNameOnPhones)
{
    // On phones the mixed-case name keeps 15 characters before the dots and the one in capitals
    // 11.
    EXPECT_EQ(shortenFilterName("Maison de la Rivière", true), "Maison de la Ri...");
    EXPECT_EQ(shortenFilterName("ATELIER NORTHWOOD", true), "ATELIER NOR...");
    EXPECT_EQ(shortenFilterName("ATELIER NORTHWOOD", false), "ATELIER NORTHWOOD");
}

TEST(EventRules, AGarmentListIsCountedByTheRulesType)
{
    using Type = EventRestriction::Type;
    // Against the list {3, 1, 2}, All asks that everything worn be listed, not that the whole list
    // be worn: {1, 2} passes, {1, 9} fails, and so does an empty look. OrMore with a value of 0
    // still needs one listed garment.
    const struct {
        Type type;
        int value;
        GarmentIds look;
        bool met;
    } cases[] = {
        {Type::All, 0, {1, 2}, true},     {Type::All, 0, {1, 9}, false},     {Type::All, 0, {}, false},
        {Type::Exactly, 1, {1, 9}, true}, {Type::Exactly, 1, {1, 2}, false}, {Type::OrMore, 0, {9}, false},
        {Type::OrMore, 2, {1, 2}, true},  {Type::OrLess, 1, {9}, true},      {Type::OrLess, 1, {1, 2}, false},
        {Type::None, 0, {9}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        EventRestriction rule;
        rule.type = test.type;
        rule.value = test.value;
        rule.garmentIds = {3, 1, 2};
        // The second condition is the same in each row, and the expected results follow from the
        // garments alone.
        rule.conditions = {{"Garments", "", "", RestrictionCondition::Kind::GarmentList},
                           {"url", "x", "", RestrictionCondition::Kind::Equals}};
        EXPECT_EQ(EventDataRestrictionHelper::verifyRule(rule, test.look).isMet(), test.met);
    }
}

TEST(DressingRules, TheMakeupOfOtherSkinsIsFoundUpToTheNewestId)
{
    // Ids 4 and 5 are missing from the catalogue, and the newest garment is a variant.
    test::installCatalogue({{.id = 1},
                            {.id = 2, .superType = "makeup", .name = "Rose Petal", .skinColor = "_fair"},
                            {.id = 3, .superType = "makeup", .name = "Golden Eyes", .skinColor = "_tan"},
                            {.id = 6, .superType = "makeup", .name = "Rose Petal", .skinColor = "_fair"},
                            {.id = 7, .superType = "makeup", .name = "Rose Petal", .skinColor = "_tan"}});

    // The range runs without gaps up to the newest id, so it also holds 4 and 5, which the search
    // must pass over.
    EXPECT_EQ(catalogueIdRange(), (GarmentIds{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(makeupForOtherSkins(2, "_fair", catalogueIdRange()), GarmentIds{7});
    // No variant has this skin, so nothing is left out and even the makeup asked about, 2, is in
    // the result.
    EXPECT_EQ(makeupForOtherSkins(2, "_olive", catalogueIdRange()), (GarmentIds{2, 6, 7}));
    // The search keeps to the ids it is handed: 2 and 6 are absent here, and the two unknown ids
    // are skipped.
    EXPECT_EQ(makeupForOtherSkins(2, "_olive", {7, 150000, -3}), GarmentIds{7});
    EXPECT_EQ(makeupForOtherSkins(4, "_fair", catalogueIdRange()), GarmentIds{});
}

class DressingSceneData : public test::EngineFixture {};

TEST_F(DressingSceneData, JsonSetsWhatItNamesAndLeavesTheRest)
{
    const auto json = parseJson(R"({"type": "EventStyleSceneData", "event_id": "123", "is_shop_enabled": 0,
                                    "valid_garment_ids": "7,9,", "borrowed_friend_id": 5, "is_tuckin": true})");
    const auto made = SceneDataBase::createSceneDataFromJson(json);
    // The cast gives null if nothing was made or if "type" led to another class. `made` owns the
    // object and must outlive this pointer.
    const auto* data = dynamic_cast<EventStyleSceneData*>(made.get());

    ASSERT_TRUE(data);
    // The id arrives as a string and becomes a number, and the 0 given for the shop is read as
    // false.
    EXPECT_EQ(data->eventId, 123);
    EXPECT_FALSE(data->isShopEnabled);
    EXPECT_EQ(data->validGarmentIds, "7,9,");
    EXPECT_EQ(data->borrowedFriendId, 5);
    EXPECT_TRUE(data->isTuckin);
    // The JSON names neither this field nor the next one, so both show the defaults of the class.
    EXPECT_EQ(data->borrowedGarmentId, -1);
    EXPECT_TRUE(data->isBorrowEnabled);
}
