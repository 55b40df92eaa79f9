/*
 * Checks the rewards story, the list of levels and their rewards, through its popup. Game data
 * goes to the server before the launch and the popup is pushed afterwards, since the bonus amount
 * and the player's level decide what the rows say and where the list opens. The list fills its
 * cells as they come into view, so a check on texts depends on the scroll position, while getRows
 * also gives the rows that are not built.
 */
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/RewardsLayout.h"
#include "Layouts/PopupScenes/Inbox/RewardsLevelTwoPopup.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <string>
#include <vector>

using namespace velloquin;

namespace {

class RewardsStoryJourney : public test::InboxFixture {
protected:
    // The amount divides closet values into bonuses, and the level decides which row the list
    // opens on.
    void openStory(const std::string& gameData, int playerLevel)
    {
        server.setGameData(gameData);
        launch(R"({"is_classic_ui": true, "closet_level": )" + std::to_string(playerLevel) + "}");
        sceneStack().pushPopup("RewardsLevelTwoPopup", "modal");
        game.waitForPopup("RewardsLevelTwoPopup");
    }

    static RewardsLevelTwoPopup& story() { return *sceneStack().currentPopupAs<RewardsLevelTwoPopup>(); }
    // Goes through the popup on top of the stack, so it holds only while the story is open.
    static PlacableScrollView& list() { return *story().getRewardsLayout()->getScrollView(); }

    void scrollToTop()
    {
        // A fixed number of flings rather than a test for the top; a longer story may need more
        // turns. Negative y moves toward the start, positive y toward the end.
        for (int turn = 0; turn < 10; ++turn)
            game.fling("content", {0, -900});
        game.settle();
    }

    /// The texts of the headings built so far, in order.
    static std::vector<std::string> headings()
    {
        std::vector<std::string> found;
        // Cells out of view have no children and add nothing, so the first entry is the topmost
        // heading built, not necessarily the story's first.
        for (const auto& cell : list().getCells()) {
            for (engine::Node* child : cell->getChildren()) {
                auto* row = dynamic_cast<PlacableLayout*>(child);
                // The three texts are joined with bars so that an empty one still shows: "|LEVEL
                // 2|..." has no plain title, and "LEVEL 1 REWARDS||" has nothing else.
                if (row && row->layoutName == "story_heading")
                    found.push_back(row->getText("txt_title") + "|" + row->getText("txt_title_icn") + "|" +
                                    row->getText("txt_subtitle"));
            }
        }
        return found;
    }
};

TEST_F(RewardsStoryJourney, LevelsAboveThePlayersAreLockedAndTheStoryOpensAtTheEndOfTheirLevel)
{
    openStory(R"({"closet_level_bonus_amount": 1000})", 1);
    const auto tierTwo = copyModel<ClosetValueTierDataObject>(2);
    ASSERT_TRUE(tierTwo);
    // It opens past the player's level, with the first locked level on top.
    std::vector<std::string> shown = headings();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "|LEVEL 2|" + HudTopLayout::getFontSymbol("hanger") + " " +
                            StringUtil::FormatWithCommas(tierTwo->unlockValue));
    // The perk is the level's closet value over the bonus amount: a level at 5,000 with an amount
    // of 1000 gives 5.00.
    EXPECT_TRUE(game.showsText(StringUtil::format("a bonus of %.2f", tierTwo->unlockValue / 1000.0)));
    game.screenshot("RewardsLevelTwoPopup");

    scrollToTop();
    shown = headings();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "LEVEL 1 REWARDS||") << "level 1 needs no closet value";
}

TEST_F(RewardsStoryJourney, ABonusAmountOfNothingGivesNoPerkRatherThanAFault)
{
    // The amount is a divisor, so zero needs a case of its own; both ends of the range then read
    // 0.00.
    openStory(R"({"closet_level_bonus_amount": 0})", 2);
    EXPECT_TRUE(game.showsText("a bonus of 0.00, rising to 0.00"));
}

TEST_F(RewardsStoryJourney, RowsPastTheFirstScreenAreBuiltWhenTheyComeIntoView)
{
    openStory(R"({"closet_level_bonus_amount": 1000})", 1);
    PlacableScrollView& rows = list();
    // The same cell is held throughout, empty while it is out of view and filled once the flings
    // bring it in.
    ScrollCell* last = rows.getLastCell();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getChildrenCount(), 0u) << "the later levels wait as empty cells";
    for (int turn = 0; turn < 10; ++turn)
        game.fling("content", {0, 900});
    game.settle();
    EXPECT_GT(last->getChildrenCount(), 0u);
    // Index 1 lies near the start, so by now it has left the view and lost its children again.
    EXPECT_EQ(rows.getCellAtIndex(1)->getChildrenCount(), 0u) << "rows scrolled away are emptied";
}

TEST_F(RewardsStoryJourney, AChainOfTiersThatComesBackStopsAtTheRepeat)
{
    server.setGameData(R"({"closet_level_bonus_amount": 1000})");
    launch();
    // Tier 2 is made to point back to tier 1 after the launch and before the popup is pushed.
    // Following the links would run 1, 2, 1, 2 without end; the story must stop after 2.
    test::FrameworkRig::storeModels(R"([{"$": "ClosetValueTierData", "id": 2, "closet_level": 2,
                                         "unlock_value": 5000, "next_tier_id": 1}])");
    sceneStack().pushPopup("RewardsLevelTwoPopup", "modal");
    game.waitForPopup("RewardsLevelTwoPopup");
    std::vector<int> levels;
    for (const auto& [index, row] : story().getRewardsLayout()->getRows()) {
        if (row.type == RewardsLayout::TRowData::kHeading)
            levels.push_back(row.level);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

TEST_F(RewardsStoryJourney, TheLastTileRowOfThePlayersLevelOpensAtTheTopOfThePage)
{
    openStory(R"({"closet_level_bonus_amount": 1000})", 2);
    game.settle();
    // scrollTargetIndex lies one past the row that is aligned, hence the step back. The target
    // must be above 0, since row 0 would be at the top without any scrolling.
    const int target = story().scrollTargetIndex - 1;
    ASSERT_GT(target, 0);
    ASSERT_EQ(story().getRewardsLayout()->getRows().at(target).type, RewardsLayout::TRowData::kTiles);
    ScrollCell* row = list().getCellAtIndex(target);
    ASSERT_TRUE(row);
    // Both tops are taken in world space, because the page and the row have different parents and
    // their own positions cannot be compared.
    const float pageTop = list().convertToWorldSpace({0, list().getContentSize().height}).y;
    const float rowTop = row->convertToWorldSpace({0, row->getContentSize().height}).y;
    // Aligning takes the row a point past the edge, so that it crosses the line at which headers pin.
    EXPECT_NEAR(rowTop, pageTop, 1.5f);

    // And the first row of the story starts at the top of the page, not a screenful down.
    scrollToTop();
    ScrollCell* first = list().getCellAtIndex(0);
    EXPECT_NEAR(first->convertToWorldSpace({0, first->getContentSize().height}).y, pageTop, 1.5f);
}

} // namespace
