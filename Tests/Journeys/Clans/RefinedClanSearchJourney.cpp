/*
 * Drives the refined clan search from the scene through its flyout to the parameters the server
 * receives. Choices made in the flyout are held in flags and a status index on the scene beneath
 * it, so they outlive the popup and are counted in a badge by the refine button. Closing the
 * flyout sends nothing; the next tap on the search button carries the choices. Other tests cover a
 * search whose reply is lost, and the static functions that turn flags into request text are
 * checked on their own.
 */
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/PlacableLayoutWithExtra.h"
#include "Layouts/PopupScenes/Clans/RefineClanSearchPopup.h"
#include "Layouts/PushedScenes/Clans/AdvancedHouseSearchScene.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

using namespace velloquin;

namespace {

class RefinedClanSearchJourney : public test::ClanFixture {
protected:
    // Opening already sends one search, so the call counts in the tests start from one. The toggle
    // is set before the launch, and the player has no clan.
    void openScene(const desktop::DeviceProfile& device = test::kPhone)
    {
        server.setToggle("advanced_clan_search", true);
        launch(kClanless, device);
        goToClanSearch(engine::make<ClanSearchSceneData>());
        game.waitForScene("AdvancedHouseSearchScene");
    }

    // Dereferences the cast unchecked, so it may be called only while the search scene is the
    // current one. An open flyout does not prevent that, being a popup over the scene.
    static AdvancedHouseSearchScene& scene() { return *sceneStack().currentSceneAs<AdvancedHouseSearchScene>(); }

    void openFlyout()
    {
        game.tap("house_search.btn_refine");
        game.waitForPopup("RefineClanSearchPopup");
    }

    /// Taps the row of that option, once it is scrolled into view.
    void choose(const std::string& option)
    {
        game.scrollTo("[=" + option + "]");
        game.tapText(option);
    }

    // Leaves through the second footer button, which keeps the choices; the first one clears them.
    void closeFlyout()
    {
        game.tap("RefineClanSearchPopup.btn_set_2.btn_2");
        game.waitForNoPopup();
    }

    /// The option rows of the flyout, by kind.
    static int optionRows(int kind)
    {
        int count = 0;
        // Needs the flyout open. Cells whose data is not such a row, or is of another kind, add
        // nothing.
        for (const auto& cell : popup<RefineClanSearchPopup>().getScrollView()->getCells()) {
            const auto* row = dynamic_cast<const PlacableLayoutWithExtra*>(cell->getCellData());
            count += row && row->kind == kind ? 1 : 0;
        }
        return count;
    }
};

// Calls only static functions of the scene, so it neither launches the game nor asks the server.
class RefineParameters : public test::DeviceFixture {};

TEST_F(RefineParameters, OneRegionGoesAsListedSeveralInLowerCaseAndLanguagesAsTheyAre)
{
    const std::vector<std::string> regions{"NA", "EU", "AU", "SA", "CA", "ASIA", "AFRICA"};
    const std::vector<std::string> languages{"en", "pt", "fr", "it", "de", "es"};
    struct Case {
        std::vector<bool> regions;
        std::string sent;
    };
    // Flags match the region list by position. A lone sixth flag gives "ASIA" as listed; with the
    // first flag set too, both are joined in list order and in lower case, "na,asia". With no flag
    // set the text is empty.
    const Case cases[] = {
        {{false, false, false, false, false, false, false}, ""},
        {{false, false, false, false, false, true, false}, "ASIA"},
        {{true, false, false, false, false, true, false}, "na,asia"},
        {{true, true, false, false, false, false, true}, "na,eu,africa"},
    };
    for (const Case& given : cases)
        EXPECT_EQ(AdvancedHouseSearchScene::regionParameter(regions, given.regions), given.sent);
    EXPECT_EQ(AdvancedHouseSearchScene::languageParameter(languages, {true, false, false, false, true, false}),
              "en,de");
    EXPECT_EQ(AdvancedHouseSearchScene::languageParameter(languages, {false, false, true, false, false, false}), "fr");
}

TEST_F(RefinedClanSearchJourney, TheSceneAsksForTheFirstPageAndTheFlyoutsChoicesGoWithTheNextSearch)
{
    openScene();
    ASSERT_EQ(clanCalls("search").size(), 1u);
    const auto first = clanCalls("search")[0];
    EXPECT_EQ(first["initialSearch"], "true");
    EXPECT_EQ(first["page"], "1");
    EXPECT_EQ(first["status"], "0");
    EXPECT_EQ(first["keywords"], "");
    // With nothing chosen the parameter is left out of the request, not sent empty.
    EXPECT_FALSE(first.has("region"));
    EXPECT_FALSE(first.has("language"));
    EXPECT_FALSE(game.isShown("house_search.count_1"));

    openFlyout();
    EXPECT_EQ(optionRows(PlacableLayoutWithExtra::kLanguage), 6);
    EXPECT_EQ(optionRows(PlacableLayoutWithExtra::kRegion), 7);
    game.tap("style_filter_group_toggle.btn");
    for (const char* choice : {"English", "German", "North America", "Asia"})
        choose(choice);
    game.settle();
    game.screenshot("RefineClanSearchPopupChosen");
    closeFlyout();
    EXPECT_EQ(clanCalls("search").size(), 1u) << "closing the flyout does not search";
    // Two languages, two regions and the switch make five.
    EXPECT_EQ(game.text("house_search.count_1.txt"), "5");
    game.screenshot("AdvancedHouseSearchSceneRefined");

    game.tap("house_search.btn_search");
    game.settle();
    const auto refined = clanCalls("search").back();
    EXPECT_EQ(refined["initialSearch"], "false");
    EXPECT_EQ(refined["region"], "na,asia");
    EXPECT_EQ(refined["language"], "en,de");
    // The switch in the flyout is what moves the status from 0 to 1.
    EXPECT_EQ(refined["status"], "1");
}

/// The return from the background drops a search on its way: the scene ends it as a failed search, where its search
/// button and scrolling would stay off for good.
TEST_F(RefinedClanSearchJourney, ASearchThatTheBackgroundDroppedEndsAsAFailedOne)
{
    openScene();
    game.holdReply("Clan");
    game.tap("house_search.btn_search");
    // Lets the tap be handled while the reply is still held, so that the button can be seen
    // disabled.
    game.step(2);
    ASSERT_FALSE(game.find<PlacableButton>("house_search.btn_search")->isEnabled());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    EXPECT_TRUE(game.find<PlacableButton>("house_search.btn_search")->isEnabled());
    EXPECT_TRUE(scene().getScrollView()->scrollEnabled);
    EXPECT_EQ(scene().getRowClanIds().size(), 10u) << "the list stays";
    game.tap("house_search.btn_search");
    game.settle();
    // The opening search, the dropped one and this one make three, so the return itself did not
    // search again.
    EXPECT_EQ(clanCalls("search").size(), 3u) << "the search button searches again";
}

/// A server notice on another call drops the search as the return does, and no return follows: the search ends as a
/// failed one all the same.
TEST_F(RefinedClanSearchJourney, ASearchThatANoticeOnAnotherCallDroppedEndsAsAFailedOne)
{
    openScene();
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("house_search.btn_search"); });
    // The opening search and the dropped one; the notice causes no repeat.
    EXPECT_EQ(clanCalls("search").size(), 2u);
    EXPECT_TRUE(game.find<PlacableButton>("house_search.btn_search")->isEnabled());
    EXPECT_TRUE(scene().getScrollView()->scrollEnabled);
    EXPECT_EQ(scene().getRowClanIds().size(), 10u) << "the list stays";
}

TEST_F(RefinedClanSearchJourney, EveryChoiceMakesFourteenAndClearEndsThem)
{
    openScene(test::kTablet);
    openFlyout();
    game.tap("style_filter_group_toggle.btn");
    for (const char* choice : {"English", "Portuguese", "French", "Italian", "German", "Spanish", "North America",
                               "Europe", "Australia", "South America", "Central America", "Asia", "Africa"})
        choose(choice);
    closeFlyout();
    EXPECT_FALSE(game.isShown("house_search.count_1"));
    // Six languages, seven regions and the switch make fourteen. A count of two digits shows in a
    // badge of its own, and the one for a single digit stays hidden.
    EXPECT_EQ(game.text("house_search.count_10.txt"), "14");
    game.screenshot("AdvancedHouseSearchSceneFourteen");

    openFlyout();
    game.tap("RefineClanSearchPopup.btn_set_2.btn_1");
    game.settle();
    // Read with the flyout still open: clearing acts on the scene at once, without waiting for the
    // close.
    EXPECT_EQ(scene().refineStatusIndex, 0);
    EXPECT_EQ(std::ranges::count(scene().refineRegionFlags, true), 0);
    EXPECT_FALSE(game.find<PlacableButton>("style_filter_group_toggle.btn")->getIsInActiveState());
    closeFlyout();
    EXPECT_FALSE(game.isShown("house_search.count_10"));
    EXPECT_FALSE(game.isShown("house_search.count_1"));
}

TEST_F(RefinedClanSearchJourney, AClosedGroupKeepsItsChoicesAndTheSwitchGoesBackOnASecondTap)
{
    openScene();
    openFlyout();
    choose("French");
    game.tap("style_filter_group_header.btn");
    game.settle();
    // Closing the group takes its rows out of the list, so a count of rows says nothing about what
    // is chosen.
    EXPECT_EQ(optionRows(PlacableLayoutWithExtra::kLanguage), 0);
    EXPECT_EQ(game.text("style_filter_group_header.icn.txt"), HudTopLayout::getFontSymbol("arrow_right"));
    EXPECT_TRUE(scene().refineLanguageFlags[2]) << "French stays chosen";

    game.tap("style_filter_group_toggle.btn");
    game.tap("style_filter_group_toggle.btn");
    EXPECT_EQ(scene().refineStatusIndex, 0);
    // Going back closes the flyout as the footer button does and keeps the choices.
    game.back();
    game.waitForNoPopup();
    // Only French counts, since the second tap took the switch back to 0.
    EXPECT_EQ(game.text("house_search.count_1.txt"), "1");
}

} // namespace
