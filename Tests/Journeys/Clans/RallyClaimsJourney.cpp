#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimStartBonusPopupSceneData.h"
#include "Tests/Journeys/Clans/RallyPopupFixture.h"

#include <vector>

using namespace velloquin;

namespace {

using RallyClaimsJourney = test::RallyPopupFixture;

// Keeps the order in which the data holds its pieces, so comparing the result with a list checks
// order as well as membership.
std::vector<std::int32_t> idsOf(const ClaimPieceBasePopupSceneData& data)
{
    std::vector<std::int32_t> ids;
    for (const auto& piece : data.getPendingPieces())
        ids.push_back(piece->id);
    return ids;
}

TEST_F(RallyClaimsJourney, AnEventsPiecesOpenItsResultWithThatEventsPiecesOnly)
{
    standInForPopup("ClaimPieceResultPopup");
    launch();
    server.control("give_rally_pieces", R"({"type": 1, "count": 2, "event_id": 2107})");
    // The other event's piece comes between the two gifts for 2107, so stopping at the first
    // change of event would find two pieces, not three.
    server.control("give_rally_pieces", R"({"type": 1, "count": 1, "event_id": 2108})");
    server.control("give_rally_pieces", R"({"type": 1, "count": 1, "event_id": 2107})");
    openRallyTab();

    game.waitForPopup("ClaimPieceResultPopup");
    const auto* data = openedWith<ClaimPieceResultPopupSceneData>("ClaimPieceResultPopup");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getEventID(), 2107);
    EXPECT_EQ(idsOf(*data), (std::vector<std::int32_t>{1001, 1002, 2001}));
    EXPECT_EQ(data->title, "EVENT RESULTS ARE IN");
    EXPECT_GT(data->getUserFrenzyID(), 0);
    EXPECT_TRUE(controller().getRallyPage()->getShowPendingPiece());
}

TEST_F(RallyClaimsJourney, GiftPiecesOpenTheirPopupInTheSceneButNotInTheClanPopup)
{
    standInForPopup("ClaimPiecesCompletedPopup");
    launch(true);
    server.control("give_rally_pieces", R"({"type": 4, "count": 7})");
    openRallyPopup();
    // The host is still the top popup, so no claim popup came over it; its page only flags the
    // pending gift.
    EXPECT_EQ(game.popupName(), "RallyPopupHost");
    EXPECT_TRUE(popupHost().controller->getRallyPage()->getShowPendingPiece());
    // The gift is still unclaimed when the host goes, so the scene's tab meets the same seven
    // pieces.
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    openRallyTab();
    game.waitForPopup("ClaimPiecesCompletedPopup");
    const auto* data = openedWith<ClaimPiecesCompletedPopupSceneData>("ClaimPiecesCompletedPopup");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->getForGiftPieces());
    EXPECT_EQ(idsOf(*data).size(), 7u);
    EXPECT_EQ(data->title, "A GIFT FOR YOUR BOARD");
}

TEST_F(RallyClaimsJourney, AMissedGoalIsAnEventsResultInTheClanPopupAndInTheScene)
{
    standInForPopup("ClaimPieceResultPopup");
    launch(true);
    server.control("give_rally_pieces", R"({"type": 3, "count": 2, "event_id": 2107})");
    openRallyPopup();
    game.waitForPopup("ClaimPieceResultPopup");
    auto* data = openedWith<ClaimPieceResultPopupSceneData>("ClaimPieceResultPopup");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->title, "EVENT RESULTS ARE IN");
    EXPECT_EQ(idsOf(*data).size(), 1u); // one missed goal at a time

    // Once the clan popup has gone, the claim's handler holds nothing to call back.
    const TapHandler onExit = data->getSecondaryHandler();
    // The test holds its own copy of the handler, which outlives the popup. Without a handler, the
    // call after the pop would prove nothing.
    ASSERT_TRUE(onExit);
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();
    onExit(nullptr);

    openRallyTab();
    game.waitForPopup("ClaimPieceResultPopup");
    // Read again, since the earlier pointer belonged to the popup that was popped.
    data = openedWith<ClaimPieceResultPopupSceneData>("ClaimPieceResultPopup");
    ASSERT_TRUE(data);
    // A house that missed the goal is not congratulated over its "GOAL NOT MET".
    EXPECT_EQ(data->title, "EVENT RESULTS ARE IN");
}

/// A house that met an event's goal without crossing a bonus piece's threshold gets a placeholder too: the scene
/// congratulates it over its "GOAL MET".
TEST_F(RallyClaimsJourney, AMetGoalWithoutABonusPieceIsACongratulationInTheScene)
{
    standInForPopup("ClaimPieceResultPopup");
    launch();
    takePart();
    startRally(R"("stars_needed": 1000.0, "events_needed": 1, "stars_needed_to_win": 0.5)");
    // Two days, 2 x 86,400 seconds, pass on the server before the tab asks for its data.
    server.control("advance_clock", R"({"seconds": 172800})");
    openRallyTab();
    game.waitForPopup("ClaimPieceResultPopup");
    const auto* data = openedWith<ClaimPieceResultPopupSceneData>("ClaimPieceResultPopup");
    ASSERT_TRUE(data);
    // Asserted, not expected, because front() on an empty list is undefined.
    ASSERT_EQ(data->getPendingPieces().size(), 1u);
    ASSERT_EQ(data->getPendingPieces().front()->getPieceType(), FrenzyPiece::PieceType::EventPlaceholder);
    EXPECT_EQ(data->title, "CONGRATULATIONS");
}

} // namespace
