/*
 * Plays the hair and makeup tabs of an event's room as a player would, and checks what the avatar
 * wears against what the lists show. Each journey launches the game with an account given as JSON,
 * opens the room, then a tab, and goes on by taps. In the hair tab a style opens a flyout of its
 * colours and accessories, and a choice there goes onto the avatar. The account decides the
 * interface, the sub-tabs and what was worn before, so it has to be settled before the launch.
 */
#include "Layouts/Dressing/BeautyRules.h"
#include "Layouts/Dressing/StyleListRefine.h"
#include "Layouts/PopupScenes/Dressing/AccessoryOverlay.h"
#include "Layouts/PopupScenes/Dressing/HairOverlay.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalData.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// From closet level 5 on, the hair and makeup tabs have sub-tabs, favourites and filters.
constexpr const char* kSeasonedAccount = R"({"closet_level": 5})";

class BeautyJourney : public test::EventRoomFixture {
protected:
    void openRoom(const std::string& account = "{}", const desktop::DeviceProfile& device = test::kPhone)
    {
        launch(account, device);
        // This event has no rules of its own and lends nothing, so the journeys depend on the
        // account and not on the event.
        openEvent(kSignatureLook);
        game.advance(0.5);
    }

    void openTab(StyleTab tab)
    {
        // The tab buttons are named by the number of the enum value, so renumbering StyleTab
        // changes which button is tapped.
        game.tap(*room().tabs.layout->find("btn_" + std::to_string(static_cast<int>(tab))));
        game.settle();
        game.advance(0.5);
    }

    /// Drags the list down until it shows the text, and taps the tile that has it.
    void tapTile(const std::string& list, const std::string& text)
    {
        const std::string path = list + ".[=" + text + "]";
        // A tile far down cannot be found until the list has been dragged near it. The search goes
        // one way only and gives up after 20 drags, so a tile left behind above may not be
        // reached.
        for (int drags = 0; drags < 20 && !game.find(path); ++drags) {
            game.drag(list, {0, 400});
            game.settle();
        }
        game.scrollTo(path);
        game.settle();
        // The text is only a label: the tap goes to the picture of the nearest layout around it.
        game.tap(*game.find(path)->findAncestor<PlacableLayout>()->find("img"));
        game.settle();
    }

    void openStyle(const std::string& style) { tapTile("content", style); }
    void choose(const std::string& text) { tapTile("style_flyout.content", text); }
    void tick(const std::string& tag)
    {
        // Waits for the tag, as the flyout may still be opening, and taps the layout around the
        // label. Nothing is applied until the caller presses Apply.
        game.tap(*game.waitFor("style_flyout.[=" + tag + "]").findAncestor<PlacableLayout>());
    }
    void closeFlyout() { press("style_flyout.header.btn"); }

    /// Its name and secondary title.
    static std::string describe(const Garment* garment)
    {
        // For hair this reads as style and colour, for an accessory as its name and the style it
        // is made for. Nothing worn gives an empty string, so a journey can check that a piece
        // came off.
        return garment ? garmentName(garment->catalogueId) + ", " + garmentSecondaryTitle(garment->catalogueId) : "";
    }

    static std::vector<std::string> tilesOf(PlacableLayout& owner, std::string (*title)(GarmentId),
                                            bool onlySelected = false)
    {
        std::vector<std::string> titles;
        // Only tiles in view are counted, so a check of a whole list holds only while that list
        // fits on the screen.
        for (const GarmentIconLayout* tile : BaseDressScene::visibleTilesOf(owner.getScrollView())) {
            if (!onlySelected || tile->selectionGreyed)
                titles.push_back(title(tile->garmentId));
        }
        return titles;
    }
};

TEST_F(BeautyJourney, AStyleOpensItsColoursAndAColourGoesOn)
{
    openRoom(R"({"previous_hair": [301, 302]})");
    openTab(StyleTab::Hair);
    game.screenshot("HairTab");
    openStyle("Pixie");
    choose("Auburn");
    game.screenshot("HairOverlay");

    EXPECT_EQ(describe(avatar().getHair()), "Pixie, Auburn");
    EXPECT_THAT(tilesOf(*room().overlays.hair, garmentSecondaryTitle, true), ElementsAre("Auburn"));

    // Going back closes the flyout and keeps the colour that was chosen in it.
    game.back();
    game.settle();
    EXPECT_FALSE(game.find("style_flyout"));
    EXPECT_EQ(describe(avatar().getHair()), "Pixie, Auburn");
}

TEST_F(BeautyJourney, AnAccessoryBringsItsStyleAndFollowsOntoAnother)
{
    openRoom();
    openTab(StyleTab::Hair);
    openStyle("French Bob");
    choose("Pearl Headband");
    game.screenshot("HairOverlayAccessories");
    // No hair was chosen: the headband brought the style whose flyout it was tapped in, in black.
    EXPECT_EQ(describe(avatar().getHair()), "French Bob, Black");
    EXPECT_EQ(describe(avatar().getHairAccessory()), "Pearl Headband, French Bob");
    closeFlyout();

    openStyle("Ballet Knot");
    choose("Honey");
    EXPECT_EQ(describe(avatar().getHair()), "Ballet Knot, Honey");
    // The headband was not tapped again. It is now the piece made for Ballet Knot, where before it
    // was the one for French Bob.
    EXPECT_EQ(describe(avatar().getHairAccessory()), "Pearl Headband, Ballet Knot");
    closeFlyout();

    openStyle("Halo Curls");
    choose("Black");
    EXPECT_EQ(describe(avatar().getHairAccessory()), "") << "the headband is not made for curls";
}

TEST_F(BeautyJourney, AnAccessoryShowsEveryHairThatCanCarryIt)
{
    openRoom();
    openTab(StyleTab::Hair);
    press("style_refine.[=Accessories]");
    game.screenshot("HairAccessories");
    EXPECT_EQ(game.find<StyleListRefine>("style_refine")->getSelectedButtonIndex(), 1);

    tapTile("content", "Pearl Headband");
    EXPECT_EQ(game.text("style_flyout.content.[#0]"), "BALLET KNOT | 1/6");
    choose("Auburn");
    game.screenshot("AccessoryOverlay");
    EXPECT_EQ(describe(avatar().getHair()), "Ballet Knot, Auburn");
    EXPECT_EQ(describe(avatar().getHairAccessory()), "Pearl Headband, Ballet Knot");

    // The locked tile is found by its level text, and tapping it must leave the hair as it was.
    choose("Level 4");
    EXPECT_EQ(describe(avatar().getHair()), "Ballet Knot, Auburn") << "the chignon is locked";
}

TEST_F(BeautyJourney, ANewStyleIsFlaggedUntilItIsOpened)
{
    openRoom(kSeasonedAccount);
    saveLocalData("1", "hair_alert", "LocalData", true);
    // The list of new styles is one string with a comma after each name, the last included.
    // Opening Pixie takes out "Pixie," and leaves "Ballet Knot,Halo Curls,".
    saveLocalData("Ballet Knot,Pixie,Halo Curls,", "new_hair_makeup", "LocalData", true);
    // The data was written with the room already open, so the room is told to update before its
    // alert is checked.
    room().updateHairAndMakeup();
    EXPECT_TRUE(game.isShown("alert_2"));

    openTab(StyleTab::Hair);
    game.screenshot("HairStyles");
    // Opening the tab clears the alert, but a style stays on the stored list until it is opened
    // itself.
    EXPECT_FALSE(game.isShown("alert_2"));
    openStyle("Pixie");
    EXPECT_EQ(loadLocalData("LocalData", "new_hair_makeup", true), "Ballet Knot,Halo Curls,");
}

TEST_F(BeautyJourney, FavouriteStylesAndColoursGatherOnTheFirstSubTab)
{
    openRoom(kSeasonedAccount);
    openTab(StyleTab::Hair);
    game.screenshot("HairFavoritesEmpty");
    EXPECT_TRUE(game.showsText("0/6"));

    press("style_refine.[=Styles]");
    // The first favourite is marked in the list of styles, the second inside a style's flyout. The
    // two together make the 2/6 below.
    press("content.btn_favorite");
    openStyle("Pixie");
    press("style_flyout.btn_favorite");
    closeFlyout();

    press("style_refine.[=Favorites]");
    game.screenshot("HairFavorites");
    EXPECT_TRUE(game.showsText("2/6"));
    EXPECT_THAT(tilesOf(room(), garmentName), ElementsAre("Pixie", "Soft Waves"));
    tapTile("content", "Pixie");
    // A tap on the favourite puts the hair on at once, with no colour to choose in a flyout.
    EXPECT_EQ(describe(avatar().getHair()), "Pixie, Black");

    press("style_refine.[=Accessories]");
    game.screenshot("HairAccessoriesSubTab");
}

TEST_F(BeautyJourney, TagsNarrowTheStylesAndAColourListsSingleHair)
{
    openRoom(kSeasonedAccount);
    openTab(StyleTab::Hair);
    press("style_refine.[=Styles]");
    press("style_header_refine.btn");
    tick("Bangs");
    press("style_flyout.[=Apply]");
    game.screenshot("HairRefined");
    EXPECT_THAT(tilesOf(room(), garmentName), testing::SizeIs(2));

    press("content.[#4].img");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(room().overlays.hair) << "the second style is locked";
    game.tapText("OK");
    // The popup has to be gone before the refine button is pressed again.
    game.waitForNoPopup();

    press("style_header_refine.btn");
    // Bangs is not ticked again, yet it still counts: Ballet Knot comes in Honey too, but only
    // French Bob is listed.
    tick("Blonde");
    press("style_flyout.[=Apply]");
    // Each also accepts an empty list; the check after it, which needs two tiles, rules that out.
    EXPECT_THAT(tilesOf(room(), garmentName), Each("French Bob"));
    EXPECT_THAT(tilesOf(room(), garmentSecondaryTitle), UnorderedElementsAre("Honey", "Platinum"));
}

TEST_F(BeautyJourney, TheClassicRoomHasPlainListsWithWhatWasWornLastOnTop)
{
    openRoom(R"({"is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true,
                 "previous_hair": [301], "previous_makeup": ["Red Carpet"]})",
             test::kTablet);
    openTab(StyleTab::Hair);
    game.screenshot("ClassicHairTab");
    tapTile("content", garmentSecondaryTitle(301));
    // In the classic list the hair worn last goes on straight from its tile, without a flyout.
    EXPECT_EQ(avatar().getHair()->id, 301);
    openStyle("Pixie");
    game.screenshot("ClassicHairOverlay");
    closeFlyout();

    // The opposite way to the drags of tapTile, back towards the top of the list.
    game.drag("content", {0, -1500});
    openTab(StyleTab::Makeup);
    game.screenshot("ClassicMakeupTab");
    std::vector<std::string> looks;
    // Reads the ids of the list's rows and not its tiles, so looks outside the view are checked
    // too, with the one worn last first.
    for (const auto& [row, ids] : room().list.rowGarmentIds)
        std::ranges::transform(ids, std::back_inserter(looks), garmentName);
    EXPECT_THAT(looks, ElementsAre("Red Carpet", "Golden Eyes", "Killing Softly", "Barely There", "Rose Petal",
                                   "Coral Sunset", "Midnight Smoke", "Violet Hour"));

    tapTile("content", "Red Carpet");
    tapTile("content", "Violet Hour");
    EXPECT_EQ(garmentName(avatar().getMakeup()->id), "Red Carpet") << "the other look is locked";
}

class MakeupSubTabsJourney : public BeautyJourney, public testing::WithParamInterface<bool> {};

TEST_P(MakeupSubTabsJourney, ALookIsWornFavouredAndFoundByItsTags)
{
    const bool classicBody = GetParam();
    // The classic body is tried on a tablet and the modern one on a phone, both at closet level 5,
    // where the sub-tabs exist.
    openRoom(classicBody ? R"({"closet_level": 5, "is_classic_layout": true})" : kSeasonedAccount,
             classicBody ? test::kTablet : test::kPhone);
    openTab(StyleTab::Makeup);
    EXPECT_TRUE(game.showsText("0/4"));

    press("style_refine_2.btn_refine_1");
    tapTile("content", "Red Carpet");
    game.screenshot("MakeupTab");
    EXPECT_EQ(garmentName(avatar().getMakeup()->id), "Red Carpet");
    EXPECT_THAT(tilesOf(room(), garmentName, true), ElementsAre("Red Carpet"));

    press("style_header_refine.btn");
    tick("Bold");
    press("style_flyout.[=Apply]");
    game.screenshot("MakeupRefined");
    EXPECT_THAT(tilesOf(room(), garmentName), ElementsAre("Red Carpet", "Violet Hour"));

    press("content.btn_favorite");
    press("style_refine_2.btn_refine_2");
    EXPECT_THAT(tilesOf(room(), garmentName, true), ElementsAre("Red Carpet"));
    // The tag, the favourite and the change of sub-tab all came after the look was put on, yet a
    // single Undo takes the look off: they are not steps that it goes back over.
    press("[=Undo]");
    EXPECT_THAT(tilesOf(room(), garmentName, true), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, MakeupSubTabsJourney, testing::Bool(),
                         [](const auto& info) { return info.param ? "Classic" : "Modern"; });

} // namespace
} // namespace velloquin
