/*
 * Drives the series popup through a launched game and checks which rows it builds from JSON
 * modules. A test launches the game, composes module strings, and hands them as one array to the
 * fixture, which turns them into data objects and pushes the popup. The tests then read the scroll
 * list back as layout names, gaps included, so one comparison covers both order and spacing.
 * Further checks address single widgets by path. Launching must come first, and the list can be
 * read only while the popup is current.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/SeriesPopupData.h"
#include "Layouts/PopupScenes/Shop/ModalItemPopupData.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/ProgressBar.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

namespace velloquin {
namespace {

using testing::SizeIs;

class SeriesPopupJourney : public test::Journey {
protected:
    /// Opens the popup on the modules of a reply's "SeriesModules".
    void openSeries(const std::string& modulesJson)
    {
        auto data = engine::make<SeriesPopupData>();
        // Entries that the factory can't turn into a ModuleLineItemDataObject are skipped, so a
        // malformed module shows up later as a missing row rather than as a failure here.
        parseJson(modulesJson).GetArrayValues([&](const GameJSONValue& module) {
            if (auto line = ModelFactory::singleton()->createAs<ModuleLineItemDataObject>(module))
                data->modules.push_back(std::move(line));
        });
        sceneStack().pushPopup("SeriesPopup", "generic", data, kReplacePrevious);
        // The row helpers read the current popup, so control returns only once it is up.
        game.waitForPopup("SeriesPopup");
    }

    // Builds one module object as JSON text. The fields are raw "key": value pairs, and the comma
    // before them is added only when there are some, since a trailing comma is not valid JSON.
    static std::string module(const std::string& type, const std::string& fields = "")
    {
        // Doubled braces come out as single ones. Braces inside the fields argument are left
        // alone, because fmt does not parse arguments as format strings.
        return fmt::format(R"({{"$": "ModuleLineItemDataObject", "id": 0, "type": "{}"{}{}}})", type,
                           fields.empty() ? "" : ", ", fields);
    }

    // Lists the children of the cells in order. A child that is no PlacableLayout, or one with an
    // empty layoutName, counts as "spacer"; a cell without children adds nothing.
    std::vector<std::string> rowLayouts() const
    {
        std::vector<std::string> names;
        for (const ScrollCell* cell : list().getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (const auto* row = dynamic_cast<const PlacableLayout*>(child))
                    names.push_back(row->layoutName.empty() ? "spacer" : row->layoutName);
                else
                    names.push_back("spacer");
            }
        }
        return names;
    }

    // Dereferences the current popup and its scroll view, so call it only after openSeries and
    // before the popup is closed.
    PlacableScrollView& list() const { return *sceneStack().currentPopup->getScrollView(); }
};

TEST_F(SeriesPopupJourney, EachModuleBecomesTheRowThatItsTypeContains)
{
    game.launch();
    openSeries("[" + module("series_title", R"("text": "THE RESORT SERIES", "story_id": 4)") + "," +
               module("series_info", R"("text": "Enter all four events.")") + "," +
               module("series_check_mini", R"("text": "Enter Rooftop Brunch", "state": true)") + "," +
               module("series_check", R"("text": "Enter Moonlit Gala", "state": false)") + "," +
               module("generic_series_progress", R"("text": "2 of 4", "fill": 1.7)") + "," +
               module("series_bullet", R"("text": "Top ten win diamonds")") + "," + module("series_divider") + "," +
               module("generic_series_txt", R"("title": "Looks entered", "sub_title": "So far", "text": "2/4")") + "," +
               module("series_header") + "," + module("series_spacer_small") + "]");

    EXPECT_THAT(server.calls("SetViewedEventSeries"), SizeIs(1));
    // Ten modules give twelve entries: series_header adds no row, and three spacers join the other
    // nine. "series_check_mini" and "generic_series_progress" land on the series_check and
    // series_progress layouts, whose names they contain.
    EXPECT_EQ(rowLayouts(),
              (std::vector<std::string>{"series_title", "spacer", "series_info", "series_check", "series_check",
                                        "series_progress", "series_bullet", "spacer", "series_divider", "spacer",
                                        "generic_series_txt", "series_spacer_small"}));
    EXPECT_EQ(game.text("header.txt_title"), "THE SERIES");
    EXPECT_FALSE(game.isShown("series_title.btn"));
    // Cell indexes start at 0 and count spacers: title 0, spacer 1, info 2, so the two checks are
    // 3 and 4.
    EXPECT_EQ(game.text("container.content.[#3].txt_icn_yes"), HudTopLayout::getFontSymbol("radio_check"));
    EXPECT_FALSE(game.isShown("container.content.[#3].txt_icn_no"));
    EXPECT_EQ(game.text("container.content.[#4].txt_icn_no"), HudTopLayout::getFontSymbol("radio_empty"));
    EXPECT_FALSE(game.isShown("container.content.[#4].txt_icn_yes"));
    // A fill beyond the whole draws a full bar.
    EXPECT_EQ(game.find<ProgressBar>("series_progress.bar")->currentProgress, 1.0f);
    EXPECT_EQ(game.text("generic_series_txt.txt_progress"), "2/4");
    game.screenshot("SeriesPopupRows");

    game.back();
    game.waitForNoPopup();
}

TEST_F(SeriesPopupJourney, PrizesComeInAStripAndAGarmentOpensItsPage)
{
    const auto prize = server.product(R"({"super_type": "garment", "currency": "cash", "prize": "none"})");
    game.launch();
    // For the garment, "amount" carries the product id, not a quantity; the page opened at the end
    // is matched against it.
    const std::string prizes = fmt::format(R"("participation_prizes": [{{"type": "Garment", "amount": {}}}],
        "leaderboard_prizes": [{{"type": "diamonds", "amount": 50, "min": 1, "max": 1}},
                               {{"type": "diamonds", "amount": 20, "min": 2, "max": 10}},
                               {{"type": "cash", "amount": 5}}])",
                                           prize.id);
    openSeries("[" + module("series_links", prizes) + "," + module("series_links") + "]");

    // Around the strip and around a divider; a links module without prizes has no strip.
    EXPECT_EQ(rowLayouts(),
              (std::vector<std::string>{"spacer", "generic_series_prize_items", "spacer", "generic_divider", "spacer",
                                        "spacer", "spacer", "generic_divider", "spacer"}));
    // The assertion below ends the test on a null strip, before the pointer is used.
    PlacableScrollView* strip = game.find<PlacableScrollView>("generic_series_prize_items.content");
    ASSERT_NE(strip, nullptr);
    // A gap first and one after each prize; the cash prize has no tile of its own.
    EXPECT_EQ(strip->getCellCount(), 8);
    // With the leading gap at 0, the prizes with tiles sit at the odd indexes 1, 3 and 5. The
    // eight cells are three tiles and five gaps, as the cash prize still adds its gap.
    EXPECT_EQ(game.text("generic_series_prize_items.content.[#1].txt_subtitle"), prize.name);
    EXPECT_EQ(game.text("generic_series_prize_items.content.[#1].txt_price"),
              HudTopLayout::getFontSymbol("cash") + " $" + StringUtil::FormatWithCommas(prize.price));
    // Equal min and max read as a single rank, while 2 and 10 read as a range.
    EXPECT_EQ(game.text("generic_series_prize_items.content.[#3].txt_subtitle"), "Rank 1");
    EXPECT_EQ(game.text("generic_series_prize_items.content.[#3].txt_title"),
              HudTopLayout::getFontSymbol("diamond") + " 50");
    EXPECT_FALSE(game.isShown("generic_series_prize_items.content.[#3].txt_price"));
    EXPECT_EQ(game.text("generic_series_prize_items.content.[#5].txt_subtitle"), "Ranks 2 to 10");
    game.screenshot("SeriesPopupPrizes");

    game.tap("generic_series_prize_items.content.[#1].btn");
    // Waiting here matters because currentPopup must already be the item page when its scene data
    // is read.
    game.waitForPopup("ModalItemPopupScene");
    const auto* page = sceneStack().currentPopup->sceneDataAs<ModalItemPopupData>();
    EXPECT_EQ(page->id, prize.id);
    EXPECT_TRUE(page->fromPrize);
}

} // namespace
} // namespace velloquin
