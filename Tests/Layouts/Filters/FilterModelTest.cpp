/*
 * Checks the garment filter model, from loading a reply to saving a selection. setupData files
 * garments under the values of its categories; selecting values and then calling
 * updateFilterCategoryCount turns them into the bit set that garmentIDPassesFilter reads. The
 * model is one shared object behind filterData(), so FilterLoading empties it and FilterAlgebra
 * fills it with the sample before each test. Selecting alone does not change the set, and several
 * tests rest on that gap.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Files/FileUtils.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/GarmentLists.h"
#include "Layouts/Filters/Model/SavedSelection.h"
#include "Network/NetworkHost.h"
#include "Tests/Support/FilterWorld.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace test {
namespace {

using namespace velloquin;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

void storeModels(const std::string& json)
{
    ModelsCache::singleton()->storeModels(parseJson(json));
}

// An unknown value gives {-1}, so a test can tell it from a value that exists with an empty list.
GarmentIds idsOf(const std::string& category, const std::string& value)
{
    const FilterDataInfo* found = filterData().getFilterInfoByName(value, category);
    return found ? found->garmentIds : GarmentIds{-1};
}

/// "Color/Red" or "Type/Dresses/Maxi".
FilterDataInfo* valueAt(const std::string& path)
{
    const std::size_t first = path.find('/');
    const std::size_t second = path.find('/', first + 1);
    // Without a second slash the length below comes out huge, and substr cuts it to the end of the
    // text. With one, the value before it has to exist, because its sub-values are searched.
    FilterDataInfo* value =
        filterData().getFilterInfoByName(path.substr(first + 1, second - first - 1), path.substr(0, first));
    return second == std::string::npos ? value : value->findSubValue(path.substr(second + 1));
}

// Replaces the selection and brings the set up to date; each path must name a value that exists.
void selectOnly(const Names& paths)
{
    filterData().clearFilterData();
    for (const std::string& path : paths)
        filterData().select(valueAt(path));
    // The set follows the selection only here. Without this call the queries would still answer
    // for the selection before.
    filterData().updateFilterCategoryCount();
}

/// Each test builds the model from the models and the reply that it gives, as the game's first build does.
class FilterLoading : public ::testing::Test {
protected:
    FilterLoading()
    {
        // The game's data keeps its texts in the writable directory, which is none until a test names one.
        engine::fileUtils().setWritablePath(scratch_.path());
        // Drops the models cached by earlier tests; a leftover season or designer brand would
        // change what gets filed.
        ModelsCache::tearDown();
        forgetFilters();
    }

    // The path is put back before the members are destroyed, so the engine no longer points at the
    // scratch folder when that goes.
    ~FilterLoading() override { engine::fileUtils().setWritablePath(writableBefore_); }

private:
    // Member initialisers run before the constructor's body, so this still reads the path from
    // before the change.
    std::string writableBefore_ = engine::fileUtils().getWritablePath();
    TemporaryFolder scratch_;
};

TEST_F(FilterLoading, FilesOnlyValidNamesOfRealGarments)
{
    filterData().setupData(parseJson(installCatalogue({
        {.id = 1,
         .color = "null",
         .color2 = "Red",
         .material = "-",
         .material2 = "Silk",
         .pattern = "-",
         .pattern2 = "Stripes"},
        {.id = 2, .type = "Tops", .subType = "null", .color = "Blue", .color2 = "Red", .material = "Silk"},
        {.id = 3, .type = "Tops", .color = "Red", .superType = "hair"},
        {.id = 4, .type = "-", .subType = "Maxi", .color = "amber", .isActiveWear = true},
    })));

    // Garment 1 has no valid first colour, so its second one is not filed. Garment 2 has Blue
    // first and is filed under Red as well. Garment 3 is red too but left out as hair.
    EXPECT_THAT(idsOf("Color", "Red"), ElementsAre(2));
    EXPECT_THAT(idsOf("Material", "Silk"), ElementsAre(2));
    // Patterns differ from colours and materials: the second one counts even though the first is a
    // dash.
    EXPECT_THAT(idsOf("Pattern", "Stripes"), ElementsAre(1));
    EXPECT_THAT(idsOf("Other", "Active Wear"), ElementsAre(4));
    EXPECT_THAT(filterData().getFilterInfo("Type")->valueNames, ElementsAre("Tops"));
    EXPECT_THAT(valueAt("Type/Tops")->subValues, IsEmpty());
    // Names are ordered without regard to case. By character codes "amber" would come after "Red".
    EXPECT_THAT(filterData().getFilterInfo("Color")->valueNames, ElementsAre("amber", "Blue", "Red"));
}

TEST_F(FilterLoading, LeavesOutSeasonsThatAreStillToCome)
{
    storeModels(R"([{"$": "GameData", "id": 0, "current_year": 2016, "current_season": "Summer"}])");
    filterData().setupData(parseJson(installCatalogue({
        {.id = 1, .year = 2016, .collection = "Fall"},
        {.id = 2, .year = 2016, .collection = "Summer"},
        {.id = 3, .year = 2017, .collection = "Spring"},
        {.id = 4, .year = 2015, .collection = "Winter"},
        {.id = 5, .year = 2016, .collection = "Resort"},
    })));

    // In the summer of 2016 that year's fall and all of 2017 are still to come. Resort is not held
    // back, and it comes last, behind an older year.
    EXPECT_THAT(filterData().getFilterInfo("Season")->valueNames,
                ElementsAre("2016 Summer", "2015 Winter", "2016 Resort"));
    EXPECT_EQ(filterData().seasonCategoryIndex, 1);
}

TEST_F(FilterLoading, TakesItsCategoriesAndListsFromTheReply)
{
    filterData().setupData(parseJson(R"({
        "filter_id": ["nameless", "d", "tests", "x"],
        "filter_names": {"d": "Designer", "tests": "Test Garments", "x": "Mood"},
        "tests": ["Drafts", "Unlisted"],
        "user_sub_filter_type": {"Drafts": ["Rough", 7, null]},
        "filter_data": {"tests": {"Drafts": [4, 2]}, "user_sub_filter_type": {}}})"));

    Names names;
    for (const FilterInfo& category : filterData().categories)
        names.push_back(category.name);
    // Challenge is there without being in the reply. The id without a name and Designer are left
    // out, while Mood stays although the reply lists no values for it.
    EXPECT_THAT(names, ElementsAre("Challenge", "Test Garments", "Mood"));
    EXPECT_THAT(idsOf("Test Garments", "Drafts"), ElementsAre(4, 2));
    // "Unlisted" is named among the values but has no garments in "filter_data", so no value is
    // made for it.
    EXPECT_EQ(filterData().categories[1].values.size(), 1u);

    FilterDataInfo* rough = valueAt("Test Garments/Drafts/Rough");
    EXPECT_EQ(valueAt("Test Garments/Drafts")->subValues.size(), 1u) << "only texts name sub-values";
    EXPECT_EQ(rough->getFilterString(), "Rough");
    // A key must lead back to the same object for a sub-value too, not only for a value directly
    // under its category.
    EXPECT_EQ(filterData().find(rough->key()), rough);
}

TEST_F(FilterLoading, AValuesListTakesEachElementAsTheLenientIntegerGetterReadsIt)
{
    // The three zeros expected below come from "x", null and 4294967296, which is 2 to the power
    // of 32 and does not fit a 32-bit id.
    filterData().setupData(parseJson(R"({
        "filter_id": ["tests"], "filter_names": {"tests": "Test Garments"}, "tests": ["Drafts", "Spare", "Keyed"],
        "filter_data": {"tests": {"Drafts": [4, "2", -3, 5.7, "x", null, 4294967296], "Spare": "9",
                                  "Keyed": {"b": 8, "a": 6}}}})"));

    // Texts of digits count, a fraction is cut, and what is no number is 0: none is dropped.
    EXPECT_THAT(idsOf("Test Garments", "Drafts"), ElementsAre(4, 2, -3, 5, 0, 0, 0));
    EXPECT_THAT(idsOf("Test Garments", "Spare"), IsEmpty()) << "a lone number is no list";
    EXPECT_THAT(idsOf("Test Garments", "Keyed"), ElementsAre(8, 6)) << "an object's values, in the reply's order";
}

TEST_F(FilterLoading, AReplyWithoutNamesLetsEverythingThrough)
{
    filterData().setupData(parseJson("{}"));

    EXPECT_TRUE(filterData().isLoaded);
    EXPECT_THAT(filterData().categories, IsEmpty());
    // With nothing selected there is no set to ask, so even ids outside the catalogue pass.
    for (const int id : {-1, 0, 5, 150'000})
        EXPECT_TRUE(filterData().garmentIDPassesFilter(id, false)) << id;
}

TEST_F(FilterLoading, RebuildsOnlyWhenDesignerBrandsAppear)
{
    const GameJSONValue reply = parseJson(installCatalogue({{.id = 1, .color = "Red"}, {.id = 2, .brandId = 3}}));
    filterData().setupData(reply);
    selectOnly({"Color/Red"});
    // The key is kept and not the pointer, because a rebuild replaces the value objects. The last
    // line finds the new object by this old key.
    const FilterValueKey red = valueAt("Color/Red")->key();

    // The same reply again leaves the model as it is, and the surviving selection proves it.
    filterData().setupData(reply);
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorRed"));

    storeModels(R"([{"$": "BrandData", "id": 3, "name": "Haute", "designer": "designer"}])");
    // Brand 3 is now known as a designer's, so the model is built anew from the same reply. That
    // costs the selection but files garment 2 under Designer.
    filterData().setupData(reply);
    EXPECT_THAT(selectedFilters(), IsEmpty());
    EXPECT_THAT(idsOf("Other", "Designer"), ElementsAre(2));
    EXPECT_EQ(filterData().find(red), valueAt("Color/Red"));
}

class FilterLoadingThreads : public FilterLoading {};

TEST_F(FilterLoadingThreads, SevenLoadersFileEveryGarmentWhileModelsArrive)
{
    // Names repeat every 7 garments, brands every 50 and years every 9, so the loaders keep adding
    // to lists that already exist.
    constexpr int kCount = 6000;
    std::vector<FiledGarment> garments;
    for (int id = 1; id <= kCount; ++id) {
        const std::string name = "Name " + std::to_string(id % 7);
        garments.push_back({id, name, name, name, id % 50, 2000 + id % 9, "Fall", "", name, "", name, "", true});
    }
    const GameJSONValue reply = parseJson(installCatalogue(garments));

    // Half of the brands never arrive, which the ordering of brands has to survive too.
    std::jthread replies([] {
        // Stores the even ids only, 25 of the 50 brands, while setupData runs on the test's own
        // thread.
        for (int id = 0; id < 50; id += 2)
            storeModels(R"([{"$": "BrandData", "name": "B", "id": )" + std::to_string(id) + "}]");
    });
    filterData().setupData(reply);

    for (const char* category : {"Brand", "Season", "Color", "Pattern", "Material", "Type", "Other"}) {
        std::size_t filed = 0;
        for (const auto& [name, value] : filterData().getFilterInfo(category)->values)
            filed += value->garmentIds.size();
        // A garment has one value in each of these categories, so the lists must add up to 6000. A
        // garment lost or filed twice in a race would change the sum.
        EXPECT_EQ(filed, std::size_t{kCount}) << category;
    }
    // The brands without a model still get their value, under their id.
    EXPECT_EQ(filterData().getFilterInfo("Brand")->valueNames.size(), 50u);
}

class FilterAlgebra : public ::testing::Test {
protected:
    FilterAlgebra() { buildSampleFilters(); }

    // Bound before the constructor's body builds the sample, so building has to refill this one
    // object and not replace it.
    FilterData& model = filterData();
};

TEST_F(FilterAlgebra, ValuesOfACategoryWidenAndCategoriesNarrow)
{
    // For "Maxi", "Tops" and "Red" the type gives 1, 5 and 6, and red, which is 1, 3, 5 and 9,
    // leaves 1 and 5. A selection that matches nothing lets nothing through, unlike an empty
    // selection, which passes all nine.
    const std::pair<Names, GarmentIds> cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{"Color/Red"}, {1, 3, 5, 9}},
        {{"Color/Red", "Color/Blue"}, {1, 2, 3, 5, 9}},
        {{"Color/Red", "Color/Blue", "Brand/7"}, {2, 3}},
        {{"Color/Gold", "Type/Dresses", "Brand/261"}, {}},
        {{"Other/Prizes"}, {}},
        {{"Other/Unworn", "Other/Active Wear"}, {2, 6}},
        {{"Type/Dresses/Maxi", "Type/Dresses/Mini"}, {1, 2}},
        {{"Type/Dresses/Maxi", "Type/Dresses/Mini", "Type/Dresses/Gowns"}, {1, 2, 3, 4}},
        {{"Type/Dresses/Maxi", "Type/Tops", "Color/Red"}, {1, 5}},
        {{"Season/2016 Spring", "Season/2015 Winter"}, {4, 7}},
    };
    for (const auto& [selection, passing] : cases) {
        selectOnly(selection);
        EXPECT_EQ(passingSampleGarments(), passing) << ::testing::PrintToString(selection);
    }
}

TEST_F(FilterAlgebra, RestrictionsBecomeListsOfGarments)
{
    // Values that the model does not know are skipped: Vinyl leaves just the blue garments, and
    // Maxi, which is no sub-type of Tops, leaves all the tops. Ids given directly are joined in
    // the order read, 8 before 2 and 3.
    const std::pair<std::string, GarmentIds> cases[] = {
        {R"("user_filter_type": "Dresses", "game_color": "Red")", {1, 3}},
        {R"("material": "Vinyl", "game_color": "Blue")", {2, 5}},
        {R"("user_filter_type": "Dresses", "user_sub_filter_type": "Maxi")", {1}},
        {R"("user_filter_type": "Tops", "user_sub_filter_type": "Maxi")", {5, 6}},
        {R"("year": 2015, "collection": "Winter")", {7}},
        {R"("garment_id": 8, "garments": [2, 3])", {8, 2, 3}},
        {R"("game_color": "Red", "none": ["game_color"])", {2, 4, 6, 7, 8}},
        {R"("user_filter_type": "Dresses", "game_color": "Red", "none": ["game_color"])", {2, 4}},
        {R"("user_sub_filter_type": "Maxi", "none": ["user_sub_filter_type"])", {2, 4}},
        {R"("user_filter_type": "Dresses", "user_sub_filter_type": "Maxi", "none": ["user_sub_filter_type"])",
         {2, 3, 4}},
    };
    for (const auto& [conditions, garments] : cases) {
        const std::vector rules{EventRestriction::read(parseJson(R"({"id": 5, "text": "Rule", )" + conditions + "}"))};
        // Replaces the rule of the round before, so the cases do not add up under the one name
        // "Rule".
        model.addEventFilterData(&rules);
        EXPECT_EQ(idsOf("Challenge", "Rule"), garments) << conditions;
    }

    selectOnly({"Color/Blue"});
    // The rule still holds 2, 3 and 4 from the table's last row. Recomputing would narrow the blue
    // garments 2 and 5 to 2 alone.
    EXPECT_EQ(model.applyEventFilterById(5), "Rule");
    EXPECT_THAT(passingSampleGarments(), ElementsAre(2, 5)) << "stale until the caller recomputes";
    model.removeEventFilterData();
    // Removing the event's values also takes the rule out of the selection but leaves what was
    // selected beside it.
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorBlue"));
    EXPECT_EQ(model.applyEventFilterById(5), "");
}

TEST(GarmentLists, AListWithoutSomeKeepsItsOrderAndRepeatsAndDropsStraysToo)
{
    // The ids -4 and 150'000 lie outside the catalogue and 149'999 is the last one inside.
    // Removing 3 has to take both of its places, while both 9s stay.
    const GarmentIds list{9, -4, 3, 150'000, 9, 7, 149'999, 0, 3};
    EXPECT_THAT(idsWithout(list, {-4, 3, 150'000}), ElementsAre(9, 9, 7, 149'999, 0));
    EXPECT_THAT(idsWithout(list, {0, 8, 149'999}), ElementsAre(9, -4, 3, 150'000, 9, 7, 3));
    EXPECT_THAT(idsWithout(list, {150'000, 3, -4, 3}), ElementsAre(9, 9, 7, 149'999, 0)); // in no order, repeated
    EXPECT_EQ(idsWithout(list, {}), list);
    EXPECT_THAT(idsWithout({}, {1, 2}), IsEmpty());
}

TEST(GarmentLists, SortedIdsAreThoseOfASortWhateverTheListsLengthStraysAndRepeats)
{
    // Garments in the shop's order, which is not theirs, with ids outside the catalogue at both ends.
    GarmentIds shopOrder;
    // 7'919 and 149'993 share no factor and there are fewer than 149'993 steps, so the 30'000 ids
    // are all different and well scattered.
    for (std::int32_t id = 0; id < 30'000; ++id)
        shopOrder.push_back((id * 7'919) % 149'993);
    shopOrder.insert(shopOrder.begin() + 5, {150'000, -3, 200'000, -40});
    GarmentIds repeated = shopOrder;
    // One repeat makes this a case of its own: a way of sorting that marks ids in a set would lose
    // the second copy.
    repeated.push_back(shopOrder[100]);

    // Covers an empty list, a short one with strays and repeats, and long ones without and with a
    // repeat.
    for (const GarmentIds& list : {GarmentIds{}, GarmentIds{5, -1, 150'001, 3, 3}, shopOrder, repeated}) {
        GarmentIds expected = list;
        std::ranges::sort(expected);
        GarmentIds sorted = list;
        sortIds(sorted);
        EXPECT_EQ(sorted, expected) << list.size() << " ids";
    }
}

TEST_F(FilterAlgebra, TheAppliedSetHoldsStillWhileTheSelectionChanges)
{
    selectOnly({"Color/Gold"});
    model.appliedFilterBitSet = model.filterBitSet;
    selectOnly({"Color/Black"});

    // With false the call asks the applied set, which is still Gold's garment 8. Black's garment 7
    // is only in the newer set.
    EXPECT_TRUE(model.garmentIDPassesFilter(8, false));
    EXPECT_FALSE(model.garmentIDPassesFilter(7, false));
    // Gives up the applied set but not the one last computed, so the answers now come from Black.
    model.clear();
    EXPECT_THAT(passingSampleGarments(), ElementsAre(7));
}

TEST_F(FilterAlgebra, AListsFilterTestAnswersAsTheCallForEachGarment)
{
    const auto expectSameAnswers = [&](const std::string& state) {
        for (const bool realFiltering : {true, false}) {
            const GarmentFilterTest test(model, realFiltering);
            for (const std::int64_t id : {-1, 0, 1, 7, 8, 149'999, 150'000})
                EXPECT_EQ(test.passes(id), model.garmentIDPassesFilter(id, realFiltering))
                    << state << ", id " << id << ", real filtering " << realFiltering;
        }
    };
    model.clearFilterData();
    // Cleared by hand because an applied set would otherwise go on answering for the calls without
    // real filtering.
    model.appliedFilterBitSet.reset();
    expectSameAnswers("nothing selected");
    EXPECT_TRUE(GarmentFilterTest(model, true).passes(-1)) << "nothing selected lets every id through";

    selectOnly({"Color/Gold"});
    model.appliedFilterBitSet = model.filterBitSet;
    selectOnly({"Color/Black"});
    expectSameAnswers("a selection, and another applied");
    // The selection's own set holds 7 and the applied one 8, so the flag alone turns the answer
    // for garment 8 around.
    EXPECT_FALSE(GarmentFilterTest(model, true).passes(8));
    EXPECT_TRUE(GarmentFilterTest(model, false).passes(8));

    model.clear();
    expectSameAnswers("a set left from a selection emptied without recomputing");
}

TEST_F(FilterAlgebra, AnIdBeyondTheSetStopsTheFillingAndIsReported)
{
    struct : NetworkHost {
        void handleException(const std::string& text) override { reports.push_back(text); }
        Names reports;
    } host;
    // The host is a local object that collects the reports. It has to be uninstalled before the
    // test ends, or the global pointer would outlive it.
    NetworkHost::install(&host);
    model.addPrizeFilterData({-4, 3, 150'000, 5});
    selectOnly({"Other/Prizes"});
    // Taken now, because the next selection computes the set anew.
    const GarmentIds alone = passingSampleGarments();
    // A second category sorts the list, so the id beyond comes last.
    valueAt("Color/Red")->garmentIds.push_back(150'000);
    selectOnly({"Other/Prizes", "Color/Red"});
    NetworkHost::install(nullptr);

    // Filling goes in list order: -4 is skipped without a report, 3 is set, and 150'000 stops it
    // before 5. In the second selection the sorted common ids are 3, 5 and 150'000, so 5 gets in
    // first. Each computation reports once.
    EXPECT_THAT(alone, ElementsAre(3));
    EXPECT_THAT(passingSampleGarments(), ElementsAre(3, 5));
    EXPECT_THAT(host.reports, ElementsAre(::testing::HasSubstr("filterBitSet.set(150000)]"),
                                          ::testing::HasSubstr("filterBitSet.set(150000)]")));
}

TEST_F(FilterAlgebra, TellsOfEveryNameThatGoes)
{
    Names told;
    model.filterRemovedHandler = [&](const std::string& name) { told.push_back(name); };

    selectOnly({"Color/Red", "Type/Tops/Tanks", "Season/2016 Summer", "Brand/7"});
    model.removeFilterByCategory("Color");
    model.clearFromCurrentFilters(valueAt("Type/Tops"));
    model.clearFilterExceptSeason();

    // Removing a category tells its name and then the value's. Removing Tops tells all its
    // sub-values, Blouses too, although only Tanks was selected. The last call tells brand 7
    // alone, because the season stays.
    EXPECT_THAT(told, ElementsAre("Color", "Red", "Tops", "Blouses", "Tanks", "7"));
    EXPECT_THAT(model.getCurrentSeasonKey(), ElementsAre("2016 Summer"));
}

TEST_F(FilterAlgebra, DescribesTheSelection)
{
    selectOnly({"Color/Red", "Brand/12", "Brand/99", "Type/Dresses/Maxi"});
    Names texts;
    model.getFilterText(&texts);
    // A brand shows its name in lower case, or its id when no name is known, as for 99. A chosen
    // sub-type stands in for its type, so "dresses" is not listed.
    EXPECT_THAT(texts, ElementsAre("acme co", "99", "red", "maxi"));

    selectOnly({"Color/Red"});
    // Value, parent and category each end with "#!#". A colour has no parent, so two separators
    // meet.
    EXPECT_EQ(model.generateCachedFilterBitSetDataKey(), "Red#!##!#Color#!#");
}

TEST_F(FilterAlgebra, AnswersWhetherAValueIsSelected)
{
    const auto isSelected = FilterLayoutController::getIsFilterSelected;
    selectOnly({"Type/Dresses", "Type/Tops/Tanks", "Color/Red"});

    EXPECT_TRUE(isSelected("All", "Dresses", ""));
    // Only the sub-type Tanks was chosen, so Tops is not asked for as a whole.
    EXPECT_FALSE(isSelected("All", "Tops", ""));
    EXPECT_FALSE(isSelected("All", "Bags", ""));
    EXPECT_TRUE(isSelected("Tanks", "Tops", ""));
    EXPECT_FALSE(isSelected("Tanks", "Dresses", ""));
    // Red is selected, but as a colour, and the category given here has to match too.
    EXPECT_FALSE(isSelected("Red", "", "Material"));
    EXPECT_TRUE(FilterLayoutController::checkIfOnlyTypeSelected("Red", "Color"));
    EXPECT_FALSE(FilterLayoutController::checkIfOnlyTypeSelected("Tops", "Type"));
    EXPECT_TRUE(FilterLayoutController::checkIfSubtypesSelectedForType("Tops"));
    EXPECT_FALSE(FilterLayoutController::checkIfSubtypesSelectedForType("Dresses"));

    // A sub-type named "All" still leaves the whole type asked for, but it is a sub-type of it.
    FilterDataInfo& dresses = *valueAt("Type/Dresses");
    auto all = std::make_unique<FilterDataInfo>();
    all->category = "Type";
    all->name = "All";
    all->parentName = "Dresses";
    all->isSubType = true;
    // The map takes over the new value, so the pointer to select comes from the inserted element;
    // "all" is empty after the move.
    model.select(dresses.subValues.emplace("All", std::move(all)).first->second.get());
    EXPECT_TRUE(isSelected("All", "Dresses", ""));
    EXPECT_TRUE(FilterLayoutController::checkIfSubtypesSelectedForType("Dresses"));
}

TEST_F(FilterAlgebra, OrdersSeasonsAndBrands)
{
    // Seasons with a year sort from the newest down. "Soon" has none and keeps its place as
    // second.
    EXPECT_THAT(FilterLayoutController::sortSeason({"2015 Winter", "Soon", "2016 Spring", "2016 Fall"}),
                ElementsAre("2016 Fall", "Soon", "2016 Spring", "2015 Winter"));
    EXPECT_THAT(FilterLayoutController::sortBrands({"261", "99", "7", "12"}), ElementsAre("261", "12", "7", "99"));
    EXPECT_THAT(FilterLayoutController::sortBrands({"7", "261", "12"}), ElementsAre("12", "7", "261"));
}

TEST_F(FilterAlgebra, APackIsOfferedWhileEnoughOfItIsUnowned)
{
    storeModels(R"([{"$": "GarmentPackData", "id": 1, "garment_ids": [1, 3, 4], "garment_count": 2},
                    {"$": "GarmentPackData", "id": 2, "garment_ids": [1, 2, 4], "garment_count": 2}])");

    // The packs differ only in holding garment 3 or garment 2, so whether those two are owned
    // decides between them.
    EXPECT_TRUE(FilterLayoutController::isOwnedLevelBelowGarmentPackThreshold(1));
    EXPECT_FALSE(FilterLayoutController::isOwnedLevelBelowGarmentPackThreshold(2));
    // No pack 3 is stored, and an unknown pack is not offered.
    EXPECT_FALSE(FilterLayoutController::isOwnedLevelBelowGarmentPackThreshold(3));
}

TEST_F(FilterAlgebra, ASavedSelectionComesBackWithoutWhatHasVanished)
{
    selectOnly({"Type/Dresses/Maxi", "Color/Red"});
    const std::string saved = writeSelection(model, "~`*");
    // Each value is written as name, parent and category, with a blank for no parent. Choosing
    // Maxi brings its type along, so Dresses has an entry of its own.
    EXPECT_EQ(saved, "Red~`* ~`*Color~`*Dresses~`* ~`*Type~`*Maxi~`*Dresses~`*Type~`*");

    model.clearFilterData();
    // Puce and the sub-type Tea are not in the model and are dropped without disturbing the
    // entries that follow. Blue at the end lacks its category and is dropped as well.
    readSelection(model, "Puce~`* ~`*Color~`*Tea~`*Tops~`*Type~`*" + saved + "Blue~`* ~`*", "~`*");
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorRed", "DressesMaxi", "TypeDresses"));
    EXPECT_THAT(passingSampleGarments(), ElementsAre(1));

    model.clearFilterData();
    // Here Blue does have its category, and only the closing separator is gone, so the entry still
    // counts.
    readSelection(model, "Red~`* ~`*Color~`*Blue~`* ~`*Color", "~`*");
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorBlue", "ColorRed")) << "a file that lost its last separator";
}

} // namespace
} // namespace test
