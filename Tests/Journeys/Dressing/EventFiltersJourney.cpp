// The dressing room's filter list in the sample world's events: requirements that follow the worn look, the
// event's seasons, and a selection that is kept from one visit to the next.
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/FilterRows.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Filters/RefineHairAndMakeupOverlay.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "Tests/Support/FilterWorld.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>

namespace test {
namespace {

using namespace velloquin;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Each test runs twice, once for each device profile, and passes its parameter to launch as the
// device. The helpers reach the list through room(), so open has to run before them.
class EventFiltersJourney : public EventRoomFixture, public ::testing::WithParamInterface<desktop::DeviceProfile> {
protected:
    /// Only this season, and a gown; it has a garment pack.
    static constexpr std::int32_t kOpeningNight = 2;

    void open(const std::string& account, std::int32_t eventId)
    {
        launch(account, GetParam());
        openEvent(eventId);
        game.settle();
    }

    static FilterLayoutController& filterList() { return *room().getFilterLayoutController(); }

    /// The list's row of that value.
    static PlacableLayoutWithInfo& row(const std::string& info)
    {
        // The match is on the whole info string, and the first one wins. A missing row throws with
        // its name, so the test fails there instead of going on with a null pointer.
        for (PlacableLayoutWithInfo* found : filter_rows::rowsIn(*filterList().getScrollView())) {
            if (found->info == info)
                return *found;
        }
        throw std::runtime_error("no row for " + info);
    }

    /// Brings the row into view and taps one of its buttons.
    void tapRow(const std::string& info, const char* button = "btn")
    {
        // The view is moved to the cell before the row's own, which leaves a margin of one cell:
        // cell 5 scrolls to cell 4, and cell 0 is clamped to 0 instead of -1. The row is looked up
        // again once the scroll has settled, so the tap doesn't rest on a pointer taken before it.
        const ScrollCell* cell = row(info).findAncestor<ScrollCell>();
        filterList().getScrollView()->moveCellToVisibility(std::max(cell->index - 1, 0), true, true);
        game.settle();
        game.tap(*row(info).find(button));
        game.settle();
    }

    static PlacableLayoutWithInfo& seasonToggle()
    {
        // Looked up by its flag, since its info depends on the event's season. Tests read that
        // info back to build the selection key, "Season" + info.
        for (PlacableLayoutWithInfo* found : filter_rows::rowsIn(*filterList().getScrollView())) {
            if (found->isSeasonToggle)
                return *found;
        }
        throw std::runtime_error("no toggle for the event's season");
    }

    void pick(const std::string& path)
    {
        game.scrollTo(path);
        press(path);
    }

    static std::vector<std::int32_t> garmentsInView()
    {
        std::vector<std::int32_t> ids;
        // Only visible cells are walked, so the result is a sample of the garments and not the
        // whole list. It is empty when no tile is in view, as when the filter rows are showing.
        for (const ScrollCell* cell : room().getScrollView()->getVisibleCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (const auto* tile = dynamic_cast<GarmentIconLayout*>(child))
                    ids.push_back(tile->garmentId);
            }
        }
        return ids;
    }
};

// The suffix goes by position: index 0 is the phone and any other index gets "Tablet". A third
// profile would need a name of its own, because GoogleTest doesn't accept two parameters with the
// same name.
INSTANTIATE_TEST_SUITE_P(On, EventFiltersJourney, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return info.index == 0 ? "Phone" : "Tablet"; });

TEST_P(EventFiltersJourney, TheClassicListFollowsTheLookAndKeepsItsSelectionForTheNextVisit)
{
    open(R"({"style_screen_version": 2, "is_classic_style": false, "closet_size": 150})", kGardenParty);
    const std::string rows = "pulldown_content.";
    EXPECT_EQ(row("A dress").getText("txt_progress"), "0/1");
    EXPECT_EQ(row("Two pink pieces").getText("txt_progress"), "0/2");

    tapRow("A dress", "btn_middle");
    EXPECT_TRUE(game.isShown(rows + "alert"));
    press("pulldown_footer.btn_2_alt");
    const auto dresses = garmentsInView();
    // An empty list would let the loop below pass without checking anything, and front() needs an
    // element.
    ASSERT_THAT(dresses, Not(IsEmpty()));
    for (const std::int32_t id : dresses)
        EXPECT_THAT(filterData().getFilterInfoByName("Dresses", "Type")->garmentIds, Contains(id));
    tapGarment(dresses.front());
    EXPECT_THAT(wornClothes(), Contains(dresses.front()));
    press("filter_closet.header.btn");
    // One worn dress meets the requirement, so the count that began at 0/1 gives way to the tick
    // glyph.
    EXPECT_EQ(row("A dress").getText("txt_progress"), UIHost::current().fontSymbol("tick"));
    press("pulldown_footer.btn_set_2.btn_1");
    EXPECT_THAT(selectedFilters(), IsEmpty());

    // A type brings its sub-types, and goes with the last of them.
    pick(rows + "[?Dresses]");
    const FilterDataInfo& dressType = *filterData().getFilterInfoByName("Dresses", "Type");
    for (const auto& [name, subType] : dressType.subValues)
        EXPECT_TRUE(FilterLayoutController::getIsFilterSelected(name, "Dresses")) << name;
    game.scrollTo(rows + "[?Dresses]");
    game.longPress(rows + "[?Dresses]");
    game.settle();
    EXPECT_TRUE(game.isShown(rows + "arw_1"));
    game.screenshot("EventPullDownSubTypes");
    for (const auto& [name, subType] : dressType.subValues)
        tapRow(name);
    EXPECT_THAT(selectedFilters(), IsEmpty());
    EXPECT_FALSE(row("Dresses").isSelected);

    pick(rows + "[=Show more types]");
    pick(rows + "[?Vests]");
    pick(rows + "[=Color]");
    pick(rows + "[?Red]");
    EXPECT_EQ(game.text(rows + "count_1"), "1");
    EXPECT_EQ(game.text("filter_closet.header.btn"), "2 FILTERS");

    // The event's season stands for every season.
    const std::string season = seasonToggle().info;
    // Another season is selected directly, so that the tap below has something to replace. If it
    // stayed, the exact match on the selection would find a second season key and fail.
    filterData().selectSeasonFilter("Summer", "2016");
    tapRow(season, "btn_middle");
    // Keys join a category and a value, as in "Color" + "Red", and a sub-type has its type as the
    // category, as in "Vests" + "Gilets". ElementsAre also fixes the order and allows no extra
    // key.
    EXPECT_THAT(selectedFilters(),
                ElementsAre("ColorRed", "Season" + season, "TypeVests", "VestsGilets", "VestsTailored"));
    game.screenshot("EventPullDown");
    press("pulldown_footer.btn_2_alt");
    const auto selection = selectedFilters();

    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
    // The selection has to be empty in the shop. Otherwise the comparison after the return would
    // hold even if nothing had been restored.
    EXPECT_THAT(selectedFilters(), IsEmpty());
    openEvent(kGardenParty);
    EXPECT_EQ(selectedFilters(), selection);
    // Five keys are selected but three are counted: the colour, the season and the type, without
    // its two sub-types.
    EXPECT_EQ(game.text("filter_closet.header.btn"), "3 FILTERS");
    EXPECT_TRUE(filterList().getSeasonOn());
}

TEST_P(EventFiltersJourney, TheCompactOneTouchListLocksTheSeasonAndShowsGarmentsAtOnce)
{
    open(R"({"style_screen_version": 4, "closet_size": 150})", kOpeningNight);
    game.screenshot("EventOneTouchCompact");
    const auto rows = filter_rows::rowsIn(*filterList().getScrollView());
    const auto position = [&](const std::string& info) {
        return std::ranges::find(rows, info, &PlacableLayoutWithInfo::info) - rows.begin();
    };
    EXPECT_LT(position("Unworn"), position("A gown"));
    EXPECT_LT(position("Unworn"), position("Dresses"));

    // "Only this season" asks that every garment be of the event's season.
    const PlacableLayoutWithInfo& season = seasonToggle();
    EXPECT_EQ(season.getText("btn"), UIHost::current().fontSymbol("lock"));
    EXPECT_THAT(selectedFilters(), Contains("Season" + season.info));
    game.tap(*season.find("btn"));
    game.settle();
    EXPECT_THAT(selectedFilters(), Contains("Season" + season.info)) << "the lock takes no taps";

    pick("content.[=Brand]"); // the second of the compact list's two groups
    // The rows are read again because the press has switched groups; the vector above was taken
    // from the first one. typeIndex counts from zero, so 1 is the second group.
    const auto brands = filter_rows::rowsIn(*filterList().getScrollView());
    const auto firstBrand = std::ranges::find(brands, 1, &PlacableLayoutWithInfo::typeIndex);
    ASSERT_NE(firstBrand, brands.end());
    EXPECT_EQ((*firstBrand)->info, "261");

    tapRow("See All", "btn_middle");
    EXPECT_FALSE(filterList().getFiltersShowing());
    const auto shown = garmentsInView();
    EXPECT_THAT(shown, Not(IsEmpty()));
    EXPECT_EQ(FilterLayoutController::filteringType, "Requirement");

    press("style_filter_header.btn_back");
    EXPECT_TRUE(filterList().getFiltersShowing());
    EXPECT_THAT(garmentsInView(), IsEmpty());
    // seasonToggle throws when it finds no toggle, so this checks that the rows are back with the
    // season among them.
    EXPECT_NO_THROW(seasonToggle());
}

TEST_P(EventFiltersJourney, TheOneTouchListAppliesATypeAtOnceAndGoesBackToItsRows)
{
    open(R"({"style_screen_version": 3, "closet_size": 150})", kOpeningNight);
    game.screenshot("EventOneTouch");
    EXPECT_EQ(seasonToggle().getText("btn"), UIHost::current().fontSymbol("lock"));

    pick("content.[?Dresses]");
    EXPECT_FALSE(filterList().getFiltersShowing());
    EXPECT_TRUE(filterList().getOneTouchData().typeApplied);
    for (const std::int32_t id : garmentsInView())
        EXPECT_THAT(filterData().getFilterInfoByName("Dresses", "Type")->garmentIds, Contains(id));

    press("style_filter_header.btn_back");
    EXPECT_FALSE(filterList().getOneTouchData().typeApplied);
    // Below the event's pack, the rows of the types may start under the fold.
    game.scrollTo("content.[?Dresses]");
    EXPECT_TRUE(game.isShown("content.[?Dresses]"));
}

TEST_P(EventFiltersJourney, TheHairFlyoutKeepsThreeColoursAndTheHeaderSumsThemUp)
{
    open(R"({"closet_level": 5})", kSignatureLook);
    // The button is named after the tab's enum value, so renumbering StyleTab changes which one is
    // tapped.
    game.tap(*room().tabs.layout->find("btn_" + std::to_string(static_cast<int>(StyleTab::Hair))));
    game.settle();
    press("style_refine.[=Styles]");
    const auto tick = [this](const std::string& tag) {
        game.scrollTo("style_flyout.[=" + tag + "]");
        game.tap(*game.find("style_flyout.[=" + tag + "]")->findAncestor<PlacableLayout>());
        game.settle();
    };

    press("style_header_refine.btn");
    game.waitForPopup("RefineHairAndMakeupOverlay");
    tick("Curly");
    for (const char* colour : {"Black", "Brown", "Red", "Blonde"})
        tick(colour);
    game.screenshot("HairRefineFlyout");
    // Five ticks leave four filters. Curly isn't a colour and stays; Black, Brown and Red fill the
    // three places, and Blonde then pushes out Black, which gives 1 + 3 = 4.
    EXPECT_EQ(RefineHairAndMakeupOverlay::numberOfHairFilters, 4) << "the oldest colour went";
    press("style_flyout.[=Apply]");
    EXPECT_EQ(game.text("style_header_refine.txt_title"), "STYLES: CUSTOM");
    EXPECT_EQ(game.text("style_header_refine.count_1"), "4");

    press("style_header_refine.btn");
    EXPECT_TRUE(game.isShown("style_flyout.[=Reset]"));
    press("style_flyout.[=Reset]");
    press("style_flyout.header.btn");
    // The number is read from the class and not from the popup, so it can be checked after the
    // flyout is closed. At zero the header hides its count instead of showing 0.
    EXPECT_EQ(RefineHairAndMakeupOverlay::numberOfHairFilters, 0);
    EXPECT_FALSE(game.isShown("style_header_refine.count_1"));
}

} // namespace
} // namespace test
