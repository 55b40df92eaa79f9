// The cell of one rally prize, from cached models alone.
#include "Layouts/Clans/PrizeLayoutGenerator.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace {

using namespace velloquin;

class PrizeCell : public test::DeviceFixture, public test::FrameworkRig {
protected:
    PrizeCell()
    {
        // A scene is put up and settled first, before the models are stored and the cells are
        // made.
        sceneStack().pushScene("LevelOne", "base");
        game.settle();
        // One id serves as the user's, as the reference to the current board and as the board's
        // own. This links the user to the board whose prizes_won lists 101, so that prize alone
        // counts as won.
        const std::string user = std::to_string(Session::kUserId);
        storeModels(R"([{"$": "UserData", "id": )" + user + R"(, "current_user_frenzy_board_id": )" + user + R"(},
            {"$": "UserFrenzyBoardData", "id": )" +
                    user + R"(, "prizes_won": [101]},
            {"$": "FrenzyBoardPrizeData", "id": 101, "prize_type": "cash", "prize_value": 1000},
            {"$": "FrenzyBoardPrizeData", "id": 102, "prize_type": "tickets", "prize_value": 25},
            {"$": "FrenzyBoardPrizeData", "id": 103, "prize_type": "trophy", "prize_value": 1},
            {"$": "FrenzyBoardPrizeData", "id": 109, "prize_type": "cash", "prize_value": 1500,
             "is_consolation": true},
            {"$": "FrenzyBoardPrizeData", "id": 201, "prize_type": "diamonds", "prize_value": 25},
            {"$": "FrenzyBoardPrizeData", "id": 301, "prize_type": "garments_pack", "garments_pack_value": []},
            {"$": "FrenzyBoardPrizeData", "id": 302, "prize_type": "garment", "prize_value": 999999}])");
    }

    /// The cell, held while the test looks at it.
    engine::Ref<PlacableLayout> cell(long prizeId) { return PrizeLayoutGenerator::createPrizeLayout(prizeId); }
};

TEST_F(PrizeCell, TicketsAnUnknownKindAndAPrizeNotCachedHaveNoCell)
{
    // 102 is the tickets, 103 the unknown kind, and 404 is not among the stored models.
    for (const long prizeId : {102L, 103L, 404L})
        EXPECT_FALSE(cell(prizeId)) << prizeId;
}

TEST_F(PrizeCell, CashAndDiamondsShowTheirAmountTheConsolationLabelAndTheTickOfAPrizeWon)
{
    const auto won = cell(101);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->layoutName, "runway_prize_item_3");
    EXPECT_EQ(won->getText("txt_prize"), "CASH");
    // Looks for the amount within the subtitle, so other words around it do not matter, but the
    // thousands separator does.
    EXPECT_NE(won->getText("txt_subtitle").find("1,000"), std::string::npos);
    EXPECT_FALSE(won->find("txt_consolation")->isVisible());
    EXPECT_TRUE(won->find("alert_yes")->isVisible());

    // 109 differs from 101 in two ways: it is marked as a consolation, which shows the label, and
    // it is not in prizes_won, which hides the tick.
    const auto consolation = cell(109);
    EXPECT_NE(consolation->getText("txt_subtitle").find("1,500"), std::string::npos);
    EXPECT_TRUE(consolation->find("txt_consolation")->isVisible());
    EXPECT_EQ(consolation->getText("txt_consolation"), "CONSOLATION PRIZE");
    EXPECT_FALSE(consolation->find("alert_yes")->isVisible());

    const auto diamonds = cell(201);
    EXPECT_EQ(diamonds->getText("txt_prize"), "DIAMONDS");
    EXPECT_EQ(diamonds->getText("txt_title"), "For the store and the rarest pieces");
}

TEST_F(PrizeCell, AnEmptyPackSaysOnlyWhatItIsAndAGarmentTheCatalogueLacksHasEmptyTexts)
{
    // The list of garments is empty, yet the cell is still made, with its heading but no title.
    const auto pack = cell(301);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->layoutName, "runway_prize_item_1");
    EXPECT_EQ(pack->getText("txt_prize"), "A COMPLETE OUTFIT");
    EXPECT_EQ(pack->getText("txt_title"), "");
    EXPECT_FALSE(pack->find("alert_yes")->isVisible());

    const auto garment = cell(302);
    ASSERT_TRUE(garment);
    EXPECT_EQ(garment->getText("txt_prize"), "A GARMENT");
    // The garment id 999999 has no catalogue entry to give a name, so the title falls back to two
    // dashes and the subtitle stays empty.
    EXPECT_EQ(garment->getText("txt_title"), "--");
    EXPECT_EQ(garment->getText("txt_subtitle"), "");
    // No price without the catalogue's.
    EXPECT_FALSE(garment->find("txt_price")->isVisible());
}

} // namespace
