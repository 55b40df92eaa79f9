// An event's garments tab: the ways to narrow it, its sections, and its tiles.
#include "Layouts/Dressing/StyleListHeader.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/ProgressBar.h"

#include <algorithm>

using namespace velloquin;

namespace {

// There are two ways in: openLargeCloset enters a room that lists nothing until a type is picked,
// and openWholeCloset one that lists its garments straight away.
class EventListJourney : public test::EventRoomFixture {
protected:
    void openLargeCloset(const std::string& account, const desktop::DeviceProfile& device = test::kPhone)
    {
        server.setGameData(R"({"garment_filter_count": 5})");
        launch(account, device);
        openEvent(kGardenParty);
        EXPECT_TRUE(listed().empty());
    }

    void openWholeCloset(std::int32_t eventId, const Adjust& adjust = {})
    {
        treatClosetsAsSmall();
        launch();
        openEvent(eventId, adjust);
    }

    // The ids come from the server's products and not from the game's own filters, so the expected
    // set is independent of the code that narrows the list.
    Ids idsOf(const std::string& wanted) const
    {
        Ids ids;
        for (const auto& product : server.products(wanted, 1000))
            ids.insert(product.id);
        return ids;
    }

    void expectOnlyDresses(const std::string& picture)
    {
        const Ids dresses = idsOf(R"({"type": "Dresses"})");
        // Without this, the check on the listed garments would pass on an empty list, and front()
        // would have no element. A fatal failure here leaves only this helper; the calling test
        // goes on.
        ASSERT_FALSE(listed().empty());
        EXPECT_TRUE(std::ranges::all_of(listed(), [&](std::int32_t id) { return dresses.contains(id); }));
        EXPECT_EQ(game.text("style_refine"), "OWNED | SHOP | BORROW");
        tapGarment(listed().front());
        // The worn set must be exactly this garment, so the helper suits a look with nothing else
        // on.
        EXPECT_EQ(wornClothes(), Ids{listed().front()});
        game.screenshot(picture);
    }

    /// The first of the round type buttons. Its caption lies below it and takes no taps.
    void pressDressesIcon()
    {
        game.scrollTo("[=Dresses]");
        press("style_filter_type_item_1.btn");
    }

    static int section() { return room().list.styleRefineLayout->getSelectedButtonIndex(); }
    static float fill(const std::string& meter) { return room().find<ProgressBar>(meter + ".bar")->currentProgress; }
};

TEST_F(EventListJourney, OneTouchListsATypeAndItsHeaderLeadsBack)
{
    openLargeCloset("{}");
    pressDressesIcon();
    EXPECT_EQ(game.text("txt_filter"), "DRESSES");
    expectOnlyDresses("EventRoom-one-touch");

    // Filtering again while a type is listed must keep the garment list and its section header in
    // place.
    room().refilter();
    game.settle();
    EXPECT_TRUE(game.isShown("style_refine"));
    press("style_filter_header.btn_config");
    press("style_flyout.header.btn");
    EXPECT_FALSE(listed().empty());

    press("style_filter_header.btn_back");
    EXPECT_TRUE(listed().empty());
    press("style_tabs_3.btn_2");
    press("style_tabs_3.btn_1");
    EXPECT_TRUE(game.find("content.[=Dresses]"));
}

TEST_F(EventListJourney, ThePullDownListsWhatIsAppliedAndOpensAgain)
{
    openLargeCloset(R"({"style_screen_version": 2})", test::kTablet);
    EXPECT_FALSE(game.isShown("footer.btn_set_1"));
    pressDressesIcon();
    // Unlike in the one-touch list, a picked type lists nothing here until the button below
    // applies it.
    EXPECT_TRUE(listed().empty());
    press("btn_2_alt");
    expectOnlyDresses("EventRoom-pull-down");
    submitForCard(submitPath());

    press("filter_closet.header.btn");
    press("pulldown_footer.btn_1");
    press("filter_closet.header.btn");
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(game.isShown("content_empty.txt_optional"));
}

TEST_F(EventListJourney, TheTypeChooserAndThePanelServeTheClassicStyle)
{
    openLargeCloset(R"({"style_screen_version": 2, "is_classic_style": true})");
    game.scrollTo("[=Dresses]");
    press("[=Dresses]");
    expectOnlyDresses("EventRoom-classic-style");

    // The second round shows that the panel opens again after it was cancelled.
    for (int visit = 0; visit < 2; ++visit) {
        press("btn_filter");
        EXPECT_TRUE(room().isFilterPanelOpen());
        game.screenshot("EventRoom-filter-panel");
        press("FilterHeaderLayout.btn_cancel");
        EXPECT_FALSE(room().isFilterPanelOpen());
    }
    press("btn_clear");
    EXPECT_TRUE(game.isShown("style_list_item"));
}

TEST_F(EventListJourney, TheClassicInterfaceHasTheSameRoom)
{
    openLargeCloset(R"({"is_classic_style": true, "is_classic_ui": true, "is_classic_layout": true})", test::kTablet);
    game.scrollTo("[=Dresses]");
    press("[=Dresses]");
    expectOnlyDresses("EventRoom-classic-interface");
}

/// A room that opens on the event's season, as the sample world's rooms do.
struct SeasonRoom {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string account;
};

// A class of its own, because TEST_P needs a fixture with a parameter and the plain
// EventListJourney tests have none. Those tests aren't run again for this class.
class EventSeasonJourney : public EventListJourney, public testing::WithParamInterface<SeasonRoom> {};

TEST_P(EventSeasonJourney, ARoomThatOpensOnTheEventsSeasonListsThatSeasonsGarments)
{
    seasonFilterByDefault = true;
    treatClosetsAsSmall();
    launch(GetParam().account);
    openEvent(kGardenParty);

    const Ids ofTheSeason = idsOf(R"({"season": "2026 Fall"})");
    const Ids ofAnother = idsOf(R"({"season": "2026 Summer"})");
    ASSERT_FALSE(ofAnother.empty()) << "the world has another season to leave out";
    const std::vector<std::int32_t> shown = listed();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::ranges::all_of(shown, [&](std::int32_t id) { return ofTheSeason.contains(id); }));
    EXPECT_TRUE(std::ranges::none_of(shown, [&](std::int32_t id) { return ofAnother.contains(id); }));
}

INSTANTIATE_TEST_SUITE_P(Interfaces, EventSeasonJourney,
                         testing::Values(SeasonRoom{"Modern", "{}"},
                                         SeasonRoom{"Classic", R"({"is_classic_style": true, "is_classic_ui": true,
                                                                   "is_classic_layout": true})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListJourney, OwnedComesBeforeShopAndRuleBreakersComeLastInEach)
{
    openWholeCloset(kGardenParty);
    const Ids mine = idsOf(R"({"owned": true})");
    const Ids leather = idsOf(R"({"material": "Leather"})");
    std::vector<int> ranks;
    // The rank puts ownership before the rule: owned is 0, owned leather 1, unowned 2 and unowned
    // leather 3. A list such as 0, 0, 1, 2, 3 is sorted; an owned garment after a shop one, as in
    // 2, 0, isn't.
    for (const std::int32_t id : listed())
        ranks.push_back(2 * !mine.contains(id) + leather.contains(id));
    EXPECT_TRUE(std::ranges::is_sorted(ranks));
    // All four ranks must turn up, as a list without leather or without shop garments could be
    // sorted whatever the rule did.
    EXPECT_EQ(std::set(ranks.begin(), ranks.end()).size(), 4);

    press("btn_refine_2");
    EXPECT_EQ(section(), kShopSection);
    EXPECT_FALSE(mine.contains(BaseDressScene::visibleTilesOf(room().getScrollView()).back()->garmentId));
    // Under the bars only the shop's title stays, and its first row begins right below it.
    const PlacableScrollView* view = room().getScrollView();
    const auto& titles = room().list.listHeaders;
    ASSERT_GE(titles.size(), 2);
    EXPECT_NE(titles[0]->getParent(), view);
    EXPECT_EQ(titles[1]->getParent(), view);
    // World y grows upwards: maxY is the top edge of the shop's first row and minY the bottom edge
    // of its title, and the two may differ by up to 2.
    EXPECT_NEAR(view->getCellAtIndex(room().list.shopSectionRow)->getWorldBoundingBox().maxY(),
                titles[1]->getWorldBoundingBox().minY(), 2);
    game.screenshot("EventRoom-shop");
    // The button numbers run against the header's OWNED | SHOP | BORROW: 1 is borrow, 2 is shop
    // and 3 is owned.
    press("btn_refine_1");
    EXPECT_EQ(section(), kBorrowSection);
    EXPECT_TRUE(game.isShown("style_borrow_item_add"));
    press("btn_refine_3");
    EXPECT_EQ(section(), kOwnedSection);
    EXPECT_TRUE(room().getVisibleGarmentIconLayout(listed().front()));
}

TEST_F(EventListJourney, TilesAreReusedAndLoseTheirMarks)
{
    openWholeCloset(kGardenParty);
    // The worn garment's tile is greyed, then the list moves on to a leather one, so tiles with
    // either mark are there to be reused.
    tapGarment(listed().front());
    showTile(server.product(R"({"owned": true, "material": "Leather"})").id);

    const Ids leather = idsOf(R"({"material": "Leather"})");
    std::set<const GarmentIconLayout*> seen;
    for (int flings = 0; flings < 5; ++flings) {
        game.fling("content", {0, 300});
        game.settle();
        for (const GarmentIconLayout* tile : BaseDressScene::visibleTilesOf(room().getScrollView())) {
            // The set holds tile addresses and not garment ids, so reused tiles count once. Tiles
            // built anew for each garment would make it grow with the list.
            seen.insert(tile);
            EXPECT_FALSE(tile->selectionGreyed);
            EXPECT_EQ(tile->breaksRestriction, leather.contains(tile->garmentId));
        }
    }
    EXPECT_EQ(section(), kShopSection);
    EXPECT_LE(seen.size(), 20);
    // The grey mark belongs to the garment and not to the tile: no tile shows it during the
    // flings, yet it is back when the worn garment is.
    EXPECT_TRUE(showTile(listed().front()).selectionGreyed);
}

TEST_F(EventListJourney, TheMetersAndTheCounterFollowTheLookAndARuleBreakerIsRefused)
{
    openWholeCloset(kGardenParty);
    EXPECT_EQ(game.text("alert_required.txt"), "1/3");
    EXPECT_EQ(fill("unworn"), 0);

    const auto pink = [&](const std::string& type) {
        // The type is spliced into the JSON, and the last piece closes both its quote and the
        // object, so that Dresses ends the text as "type": "Dresses"}.
        return server.product(R"({"color": "Pink", "prize": "none", "type": ")" + type + "\"}").id;
    };
    tapGarment(pink("Dresses"));
    EXPECT_EQ(game.text("alert_required.txt"), "2/3");
    EXPECT_GT(fill("unworn"), 0);
    // Taken after the dress is on, so the comparison shows that the refused garment neither went
    // on nor took the dress off.
    const Ids before = wornClothes();

    tapGarment(server.product(R"({"owned": true, "material": "Leather"})").id);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("No leather"));
    EXPECT_EQ(wornClothes(), before);
}

TEST_F(EventListJourney, ATutorialsSubmitButtonCarriesItsHintUntilTheLookIsDecent)
{
    treatClosetsAsSmall();
    launch();
    const std::int32_t shoes = owned("Shoes");
    openEvent(kSignatureLook, [&](EventStyleSceneData& data) {
        data.textHintUntilDressed = "no_filters_applied";
        data.moveGarmentIdToTopOfList = shoes;
        data.isUndoBtnEnabled = data.isSeasonMeterEnabled = false;
    });
    EXPECT_EQ(listed().front(), shoes);
    EXPECT_FALSE(game.isShown("btn_refine_1"));
    EXPECT_FALSE(game.isShown("options.season"));

    tapGarment(owned("Dresses"));
    // A dress alone isn't enough; the button's own text appears once the shoes are on too.
    EXPECT_FALSE(game.showsText("I'm ready"));
    tapGarment(shoes);
    EXPECT_TRUE(game.showsText("I'm ready"));
    // Two garments have gone on by now, so the button is missing because it was switched off and
    // not because there is nothing to undo.
    EXPECT_FALSE(game.isShown("btn_undo"));
}

} // namespace
