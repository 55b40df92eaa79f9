// Filtering in the whole game: the shop's panel, and each presentation of the dressing room's filters.
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Support/FilterWorld.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace test {
namespace {

using namespace velloquin;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Catalogue = GarmentDataManager;

// A test runs once as a phone and once as a tablet. It launches the game itself, because the
// account must be settled before the game starts.
class FilterJourney : public Journey, public ::testing::WithParamInterface<desktop::DeviceProfile> {
protected:
    // GetParam is valid only within a parameterised test. The account is JSON text, empty by
    // default.
    void launch(const std::string& account = "{}")
    {
        GameDriver::Launch options;
        options.device.profile = GetParam();
        options.account = account;
        game.launch(options);
    }

    // The account's style_screen_version decides the presentation: the tests below meet the
    // pull-down with 2 and the one-touch lists with 4.
    void openRoom(const std::string& account)
    {
        launch(account);
        game.tap("nav_5.btn");
        game.waitForPopup("MenuFlyout");
        game.tapText("Create a look");
        game.waitUntil([] { return FilteredDressingScene::current() != nullptr; }, "the dressing room");
        game.settle();
    }

    void tap(const std::string& path)
    {
        game.tap(path);
        game.settle();
    }

    /// Taps something in a list, wherever in the list it is.
    void pick(const std::string& path)
    {
        game.scrollTo(path);
        tap(path);
    }

    // Reads the tiles of the visible cells, not the whole filtered set, so the result depends on
    // the scroll position. Comparing two results also compares their order.
    static std::vector<std::int32_t> garmentsInView()
    {
        std::vector<std::int32_t> ids;
        for (const ScrollCell* cell : sceneStack().currentScene->getScrollView()->getVisibleCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (const auto* tile = dynamic_cast<GarmentIconLayout*>(child))
                    ids.push_back(tile->garmentId);
            }
        }
        return ids;
    }

    /// Every garment in view has one of these values, and there is at least one garment.
    static void expectOnly(const std::string& category, const std::vector<std::string>& values)
    {
        // Values of one category widen the allowed set: Red and Blue admit either colour. Call
        // this once per category to check that two categories hold together.
        GarmentIds allowed;
        for (const std::string& value : values) {
            const GarmentIds& ids = filterData().getFilterInfoByName(value, category)->garmentIds;
            allowed.insert(allowed.end(), ids.begin(), ids.end());
        }
        // An empty list is a subset of anything, so without this line a filter that hid everything
        // would pass.
        EXPECT_THAT(garmentsInView(), Not(IsEmpty()));
        EXPECT_THAT(garmentsInView(), ::testing::IsSubsetOf(allowed)) << category;
    }

    std::size_t pillCount() const { return game.find<FilterHeaderLayout>("FilterHeaderLayout")->getPills().size(); }
};

// Names go by position: index 0 is Phone, anything later Tablet. A third profile needs its own
// name, as GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(On, FilterJourney, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return info.index == 0 ? "Phone" : "Tablet"; });

TEST_P(FilterJourney, TheShopListFollowsThePanelWhenItCloses)
{
    launch();
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");
    const auto unfiltered = garmentsInView();

    tap("btn_filter");
    pick("content_cat.[?Color]");
    pick("content_sub.[?Red]");
    pick("content_sub.[?Blue]");
    pick("content_cat.[?Brand]");
    pick("content_sub.[?261]");
    game.screenshot("ShopFilterPanel");
    // Red, Blue and 261 make three pills, yet the list stays unchanged while the panel is open.
    EXPECT_EQ(pillCount(), 3u);
    EXPECT_EQ(garmentsInView(), unfiltered);

    tap("btn_apply");
    game.screenshot("ShopFiltered");
    expectOnly("Color", {"Red", "Blue"});
    expectOnly("Brand", {"261"});

    // Clearing one pill removes that value alone. A selected filter is named by its category
    // joined to its value, and ElementsAre checks the order too.
    pick("FilterHeaderLayout.[?261].btn_clear");
    EXPECT_THAT(selectedFilters(), ElementsAre("ColorBlue", "ColorRed"));
    // The middle of a pill leads back to its category, so Black is on show again. The category's
    // alert then drops both colours at once.
    pick("FilterHeaderLayout.[?Red].btn_middle");
    EXPECT_TRUE(game.isShown("content_sub.[?Black]"));
    tap("content_cat.[?Color].alert");
    EXPECT_EQ(pillCount(), 0u);

    pick("content_cat.[?Type]");
    pick("content_sub.[?Dresses]");
    pick("content_sub.[?Gowns]");
    // btn_cancel closes the panel but keeps the picks. With Dresses and Gowns both picked, the
    // finer type decides.
    tap("FilterHeaderLayout.btn_cancel");
    for (const std::int32_t id : garmentsInView())
        EXPECT_EQ(garmentValue(id, &Catalogue::getUserSubFilterType), "Gowns");

    tap("FilterHeaderLayout.btn_clear");
    EXPECT_EQ(garmentsInView(), unfiltered);
}

TEST_P(FilterJourney, ASelectionThatMatchesNothingSaysSo)
{
    launch();
    SwitchSceneManager::switchScene(SceneType::ShopPage);
    game.waitForScene("ShopLevelTwo");

    tap("btn_filter");
    pick("content_cat.[?Material]");
    pick("content_sub.[?Pearl]");
    pick("content_cat.[?Type]");
    pick("content_sub.[?Pants]");
    // Different categories must hold together, so Pearl with Pants leaves no garment.
    tap("FilterHeaderLayout.btn_cancel");

    EXPECT_TRUE(game.isShown("content_null"));
}

TEST_P(FilterJourney, TheClassicPullDownAppliesWhenAsked)
{
    openRoom(R"({"style_screen_version": 2, "is_classic_style": false, "closet_size": 150})");
    const std::string rows = "pulldown_content.";
    pick(rows + "[?Dresses]");
    pick(rows + "[=Color]");
    pick(rows + "[?Red]");
    pick(rows + "[?Blue]");
    game.screenshot("DressingPullDown");
    // The header counts values, not categories, and does so before they are applied: Dresses, Red
    // and Blue make 3.
    EXPECT_EQ(game.text("filter_closet.header.btn"), "3 FILTERS");

    tap("pulldown_footer.btn_2_alt");
    expectOnly("Type", {"Dresses"});
    expectOnly("Color", {"Red", "Blue"});

    tap("filter_closet.header.btn");
    tap("pulldown_footer.btn_set_2.btn_1");
    EXPECT_THAT(selectedFilters(), IsEmpty());
}

TEST_P(FilterJourney, OneTouchShowsGarmentsAndTheFlyoutRefinesThem)
{
    openRoom(R"({"style_screen_version": 4, "closet_size": 150})");
    game.screenshot("DressingOneTouch");
    pick("content.[?Dresses]");
    expectOnly("Type", {"Dresses"});
    const auto dresses = garmentsInView();

    const std::string flyout = "RefineFiltersOverlay.";
    tap("btn_config");
    game.waitForPopup("RefineFiltersOverlay");
    pick(flyout + "[=Gowns]");
    pick(flyout + "[=Material]");
    game.screenshot("DressingRefine");
    // Reset returns to the choice made before the flyout opened, not to nothing: Gowns goes and
    // TypeDresses stays. Applying that must give back the saved list.
    tap(flyout + "[=Reset]");
    EXPECT_THAT(selectedFilters(), ElementsAre("TypeDresses"));
    tap(flyout + "[=Apply]");
    EXPECT_EQ(garmentsInView(), dresses);

    tap("btn_config");
    pick(flyout + "[=Prizes]");
    // Closing by the header applies the pick too, since the list changes without a tap on Apply.
    tap(flyout + "header.btn");
    EXPECT_NE(garmentsInView(), dresses);

    tap("style_filter_header.btn_back");
    EXPECT_THAT(selectedFilters(), IsEmpty());
    pick("content.[=Color]");
    pick("content.[?Blue]");
    expectOnly("Color", {"Blue"});
    EXPECT_THAT(game.text("txt_filter"), ::testing::StrCaseEq("Blue"));
}

} // namespace
} // namespace test
