/*
 * Launches a game with a chosen closet value, opens the level popup and checks the cells of its
 * list, the expanded entry and the texts. The popup's list is flat, so the reading helpers cut it
 * into entries at the image cells. Levels count from 1 and entries from 0, which is why level 3 is
 * entry 2 in the tests. A test has to launch, then open the popup, and then read, because the
 * helpers look at whatever popup is current.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopup.h"
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableLabel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace velloquin;
using testing::ElementsAre;
using Type = LevelProgressionPopup::Type;

namespace {

class LevelProgressionJourney : public test::InboxFixture {
protected:
    /// Level 3 begins at a closet value of 15,000, level 4 at 25,000.
    void launchAt(int closetValue, const desktop::DeviceProfile& device = test::kPhone)
    {
        // The number is spliced in bare, without quotes, so 15000 gives the JSON number 15000 and
        // not a string.
        launch(R"({"is_classic_ui": true, "closet_value": )" + std::to_string(closetValue) + "}", device);
    }

    // With no data the popup expands the player's own level; scene data with a level to go to
    // overrides that choice.
    void open(engine::Ref<SceneDataBase> data = {})
    {
        sceneStack().pushPopup("LevelProgressionPopup", "generic", std::move(data));
        game.waitForPopup("LevelProgressionPopup");
    }

    // The result of the cast is dereferenced unchecked, so this popup must be the current one when
    // a helper runs.
    static LevelProgressionPopup& popup() { return *sceneStack().currentPopupAs<LevelProgressionPopup>(); }
    static PlacableScrollView& list() { return *popup().getScrollView(); }

    /// The kinds of the cells of one entry, in order.
    static std::vector<Type> cellsOf(int entry)
    {
        std::vector<Type> types;
        bool inside = false;
        for (const auto& [index, type] : popup().getCellTypes()) {
            // Only an image cell carries the decision; the cells after it inherit it until the
            // next image. With an image tagged 1, a spacer, an image tagged 2 and a cashPrize,
            // entry 2 yields image and cashPrize.
            if (type == Type::image)
                inside = list().getCellAtIndex(index)->getTag() == entry;
            if (inside)
                types.push_back(type);
        }
        return types;
    }

    /// The text of the first label of a kind of cell of the expanded entry, once it is in view.
    static std::string textOf(Type kind, const char* label)
    {
        for (const auto& [index, type] : popup().getCellTypes()) {
            ScrollCell* cell = list().getCellAtIndex(index);
            // A cell without children has no layout to read, so the search moves on to the next of
            // its kind. The answer belongs to the expanded entry just for kinds that a collapsed
            // one lacks, such as diamondPrize.
            if (type != kind || cell->getChildrenCount() == 0)
                continue;
            auto* row = dynamic_cast<PlacableLayout*>(cell->getChildren().front());
            return row ? row->getText(label) : std::string();
        }
        return "not loaded";
    }

    // Takes a place in the whole list, not an entry number; pictureCellOf converts one into the
    // other.
    static bool isInView(int cellIndex)
    {
        for (const ScrollCell* cell : list().getVisibleCells()) {
            if (cell->index == cellIndex)
                return true;
        }
        return false;
    }

    // Looked up afresh at each call, since expanding or collapsing an entry shifts the cells
    // behind it.
    static int pictureCellOf(int entry) { return list().getCellWithTag(entry)->index; }

    void tapButtonOf(int entry, Type kind)
    {
        for (const auto& [index, type] : popup().getCellTypes()) {
            if (type != kind || list().getCellAtIndex(index)->getTag() != entry)
                continue;
            // The button hangs under the cell's first child, and a cell can be without children,
            // so the cell is scrolled into view and left to settle before the tap.
            list().moveCellToVisibility(index, true, false);
            game.settle();
            game.tap(*list().getCellAtIndex(index)->getChildren().front()->getChildByName("btn"));
            game.settle();
            // The tap changes which cells the list holds, so the loop must not run on over the old
            // indices.
            return;
        }
        // Ends this helper alone: the test is marked failed but carries on after the call.
        FAIL() << "no such button";
    }
};

TEST_F(LevelProgressionJourney, ALevelToGoToOpensExpandedWithEveryRewardAndTheStatesOfAllLevels)
{
    launchAt(15000);
    auto data = engine::make<LevelProgressionPopupSceneData>();
    // Goes through the JSON key on purpose; a later test sets gotoLevel directly.
    data->parseJson(parseJson(R"({"goto_level": 3})"));
    open(data);
    EXPECT_EQ(popup().getExpandedIndex(), 2);
    EXPECT_EQ(game.text("header.txt_title"), "CLOSET LEVELS");
    EXPECT_TRUE(isInView(pictureCellOf(2)));
    game.screenshot("LevelProgressionPopup-expanded");

    const auto tier = copyModel<ClosetValueTierDataObject>(3);
    ASSERT_TRUE(tier);
    std::vector<Type> expected = {Type::image,  Type::spacer,    Type::levelText,    Type::statusText,
                                  Type::spacer, Type::cashPrize, Type::diamondPrize, Type::ticketPrize};
    // One cell for each garment of the tier: two garments would make ten expected cells, after the
    // eight fixed ones.
    expected.insert(expected.end(), tier->rewardPrizes.garments.size(), Type::garmentPrize);
    const std::vector<Type> cells = cellsOf(2);
    // Guards the next two checks: std::equal reads as many cells as are expected, and the last two
    // cells are taken by stepping back from the end.
    ASSERT_GE(cells.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), cells.begin()));
    EXPECT_THAT(std::vector(cells.end() - 2, cells.end()), ElementsAre(Type::styleBonus, Type::hideRewardsButton));
    EXPECT_THAT(cellsOf(1),
                ElementsAre(Type::image, Type::spacer, Type::levelText, Type::statusText, Type::showRewardsButton));

    // A closet value just at a level's start has unlocked it.
    const auto& entries = popup().getEntries();
    EXPECT_EQ(entries[1].status, "Unlocked");
    EXPECT_THAT(entries[2].status, testing::HasSubstr("Your level"));
    EXPECT_FALSE(entries[2].locked);
    EXPECT_EQ(entries[3].status, "Unlocks at a closet value of 25,000");
    EXPECT_TRUE(entries[3].locked);
    EXPECT_EQ(textOf(Type::diamondPrize, "txt_subtitle"), "\uE024 " + std::to_string(tier->rewardPrizes.diamonds));
}

TEST_F(LevelProgressionJourney, ExpandingAnotherLevelClosesTheFirstAndCollapsingReturnsToItsPicture)
{
    launchAt(15000);
    open();
    EXPECT_EQ(popup().getExpandedIndex(), 2) << "the player's own level";
    tapButtonOf(5, Type::showRewardsButton);
    EXPECT_EQ(popup().getExpandedIndex(), 5);
    // The last cell of an entry tells its state: a show button when collapsed, a hide button when
    // expanded.
    EXPECT_EQ(cellsOf(2).back(), Type::showRewardsButton);
    EXPECT_EQ(cellsOf(5).back(), Type::hideRewardsButton);
    EXPECT_TRUE(isInView(pictureCellOf(5)));
    game.screenshot("LevelProgressionPopup-locked");

    tapButtonOf(5, Type::hideRewardsButton);
    // -1 stands for no expanded entry.
    EXPECT_EQ(popup().getExpandedIndex(), -1);
    EXPECT_EQ(cellsOf(5).back(), Type::showRewardsButton);
    EXPECT_TRUE(isInView(pictureCellOf(5)));

    game.tap("header.btn");
    game.waitForNoPopup();
}

TEST_F(LevelProgressionJourney, AStyleBonusIsWrittenWithoutTrailingZerosAndAnUnknownPrizeGetsNoCell)
{
    launchAt(15000);
    {
        // The block ends the handle's life before the popup opens and reads the tier.
        auto tier = writeModel<ClosetValueTierDataObject>(9);
        ASSERT_TRUE(tier);
        tier->minimumStyleScoreBoost = 2.0f;
        tier->rewardPrizes.garments = {987654321};
        tier->rewardPrizes.diamonds = 0;
    }
    auto data = engine::make<LevelProgressionPopupSceneData>();
    // Level 9 is entry 8, the one whose cells are read below.
    data->gotoLevel = 9;
    open(data);
    EXPECT_EQ(textOf(Type::styleBonus, "txt_bonus"), "2");
    const std::vector<Type> cells = cellsOf(8);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), Type::garmentPrize), 0);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), Type::diamondPrize), 0);
    // The cash prize was left alone, so its cell shows that the two zero counts above come from
    // the changed prizes and not from an empty entry.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), Type::cashPrize), 1);

    // Expanding entry 1 collapses entry 8, so the one style bonus left to read is that of level 2.
    tapButtonOf(1, Type::showRewardsButton);
    EXPECT_EQ(textOf(Type::styleBonus, "txt_bonus"), "0.25");
}

TEST_F(LevelProgressionJourney, ClosingLeavesNoPopupBehind)
{
    launchAt(15000, test::kTablet);
    sceneStack().pushPopup("RateAppPopup", "rate");
    // Only under the levels, with no rating texts from the inbox: the rating journey photographs it.
    test::waitForPopupUnphotographed(game, "RateAppPopup");
    sceneStack().pushPopup("LevelProgressionPopup", "generic", {}, {.hidePrevious = true});
    game.waitForPopup("LevelProgressionPopup");
    game.screenshot("LevelProgressionPopup-tablet");
    // One step back has to clear the rating popup underneath as well.
    game.back();
    game.waitForNoPopup();
}

} // namespace
