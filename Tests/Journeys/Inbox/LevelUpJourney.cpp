/*
 * Takes a level message from the inbox to the level up popup, opens the same popup without data,
 * and tests how names are merged into the stored record of new hair and makeup. The first two need
 * a running game; the merge is a plain function checked by a table of cases.
 */
#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Inbox/NewHairMakeup.h"
#include "Layouts/PopupScenes/Inbox/LevelUpPopupSceneData.h"
#include "Platform/LocalData.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <string>
#include <vector>

using namespace velloquin;

namespace {

class LevelUpJourney : public test::InboxFixture {
protected:
    // The mail goes out after the launch and before the inbox opens, and being the sole message
    // sent here it is tapped as row 1.
    void openLevelMessage(int level)
    {
        server.setGameData(R"({"closet_level_bonus_flag": true})");
        launch();
        mail(R"({"subject": "Level up", "message_type": "closet_level", "closet_value_tier_id": )" +
             std::to_string(level) + "}");
        openInbox();
        game.tap("content.[#1].btn_action");
        game.waitForPopup("LevelUpPopupScene");
    }

    static int rowCount() { return sceneStack().currentPopup->getScrollView()->getCellCount(); }
};

TEST_F(LevelUpJourney, ALevelMessageNamesTheLevelListsWhatItUnlocksAndRecordsItAsNew)
{
    openLevelMessage(2);
    const auto tier = copyModel<ClosetValueTierDataObject>(2);
    ASSERT_TRUE(tier);
    EXPECT_EQ(game.text("txt_title"), "LEVEL UP!");
    EXPECT_TRUE(game.showsText("Your closet is now level 2, worth more than " +
                               StringUtil::FormatWithCommas(tier->unlockValue)));
    const bool unlocksSomething = !tier->hair.empty() || !tier->makeup.empty();
    // Holds in both directions: a tier with hair or makeup needs more than one row, and a tier
    // with neither must not have more.
    EXPECT_EQ(rowCount() > 1, unlocksSomething);

    const std::string record = loadLocalData("LocalData", "new_hair_makeup", true);
    EXPECT_EQ(record.front(), ',') << "the empty name sorts first";
    {
        const auto garments = readGarments();
        // Searching with the comma keeps a longer name from passing for a shorter one, as "Bobby,"
        // would for "Bob".
        for (const std::int32_t id : tier->hair)
            EXPECT_NE(record.find(std::string(garments->getName(id)) + ","), std::string::npos);
    }

    standInForPopup("RewardsLevelTwoPopup");
    game.tap("btn_action_1");
    game.waitForPopup("RewardsLevelTwoPopup");
}

TEST_F(LevelUpJourney, OpenedWithoutDataItShowsThePlayersLevelAndNoWayToTheRewards)
{
    server.setGameData(R"({"closet_level_bonus_flag": true})");
    launch(R"({"is_classic_ui": true, "closet_level": 3})");
    sceneStack().pushPopup("LevelUpPopupScene", "level");
    game.waitForPopup("LevelUpPopupScene");
    EXPECT_TRUE(game.showsText("level 3"));
    EXPECT_FALSE(game.isShown("btn_action_1"));
    game.tap("btn_close");
    game.waitForNoPopup();
    // The pixels are searched for one item that must be absent, so a journal without any passes
    // too.
    for (const auto& pixel : server.pixels("Event"))
        EXPECT_NE(pixel["action_item"], "levelup_popup_exits") << "the player is past the tutorial";
}

TEST(NewHairMakeupTest, TheRecordKeepsEveryNameOnceInOrderEachFollowedByAComma)
{
    struct Case {
        std::string stored;
        std::vector<std::string> added;
        std::string written;
    };
    // A trailing comma in the stored text counts as an empty name, which sorts first: "B," with C
    // and A becomes ",A,B,C,". "A,B" has no trailing comma, hence no empty name, and the B added
    // again is kept once.
    const Case cases[] = {
        {"B,", {"C", "A"}, ",A,B,C,"},
        {"", {}, ","},
        {"A,B", {"B"}, "A,B,"},
        {"Bob,", {"Bob"}, ",Bob,"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(new_hair_makeup::merged(entry.stored, entry.added), entry.written) << entry.stored;
}

} // namespace
