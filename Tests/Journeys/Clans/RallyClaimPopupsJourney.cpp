#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Clans/FrenzyPiece.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopup.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopupSceneData.h"
#include "Layouts/PopupScenes/Clans/ClaimPieceResultPopup.h"
#include "Layouts/PopupScenes/Clans/ClaimPiecesCompletedPopup.h"
#include "Layouts/PopupScenes/Clans/ClaimStartBonusPopup.h"
#include "Layouts/PopupScenes/Clans/FrenzyRewardClaimPopupSceneData.h"
#include "Tests/Journeys/Clans/RallyFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace velloquin;

namespace {

using Size = FrenzyPiece::Size;

class RallyClaimPopupsJourney : public test::RallyFixture {
protected:
    /// Opens the rally tab and stops as soon as the claim popup is up, before its steps have played.
    template <class Popup>
    Popup& openClaim(const std::string& name)
    {
        (*getClassMap())["RallyHostScene"] = &createT<test::RallyHostScene>;
        sceneStack().pushScene("RallyHostScene",
                               HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion ? "base" : "level_1");
        game.waitUntil([&] { return sceneStack().isCurrentPopup(name); }, name);
        return *sceneStack().currentPopupAs<Popup>();
    }

    template <class Popup>
    static Popup& current()
    {
        return *sceneStack().currentPopupAs<Popup>();
    }

    /// The ids of the board's pieces that show open, by size.
    static std::vector<std::int32_t> openOnBoard(ClanFrenzyRunwayBoard& board, Size size)
    {
        std::vector<std::int32_t> open;
        for (int number = 1; number <= board.getRowLength(size); ++number) {
            const auto* entry = board.getBoardPiece(size, number);
            if (entry && entry->openImage && entry->openImage->isVisible() && entry->piece)
                open.push_back(entry->piece->id);
        }
        return open;
    }

    void awaitReply(const ClaimPieceBasePopup& popup)
    {
        game.waitUntil([&] { return !popup.getAllPrizesWon().empty(); }, "the claim's reply");
    }

    /// The cover of a piece in the claim's row of pieces, counted from 1.
    DynamicButton* coverOf(int slot) const
    {
        return game.find<DynamicButton>("content.[#3].piece_" + std::to_string(slot) + ".img_close");
    }

    /// Waits for the claim's reply, then for the first piece's cover to turn past that many degrees; returns the
    /// cover, or nothing where the row has none.
    const DynamicButton* awaitFirstFlipPast(const ClaimPieceBasePopup& popup, float degrees)
    {
        awaitReply(popup);
        const DynamicButton* cover = coverOf(1);
        if (cover)
            game.waitUntil([&] { return cover->getRotation3D().y > degrees; }, "the first flip");
        return cover;
    }

    /// Plays the claim to its final state, which takes longer than the driver's usual patience.
    void playToTheEnd(const ClaimPieceBasePopup& popup)
    {
        game.waitUntil([&] { return popup.isSkipping(); }, "the end of the claim", 60);
        game.settle();
    }
};

TEST_F(RallyClaimPopupsJourney, StartPiecesPopInFlipInPerspectiveFillTheSmallTrunkAndOpenThePrizeSummary)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 0, "count": 3})");
    auto& popup = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");

    // Mid-flip the first piece's cover has turned part of the way round its upright axis.
    const auto* cover = awaitFirstFlipPast(popup, 10);
    ASSERT_TRUE(cover);
    EXPECT_LT(cover->getRotation3D().y, 90);
    game.screenshot("ClaimStartBonusPopupFlipping");

    playToTheEnd(popup);
    const auto claims = server.calls("ClaimFrenzyPieces");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["type"], "0");
    EXPECT_EQ(claims[0]["frenzy_board_id"], "1");
    EXPECT_FALSE(claims[0].has("event_id"));
    // The three small pieces filled their trunk, which emptied into one bag and shows unclaimed again.
    EXPECT_EQ(popup.getBagCount(Size::Small), 1);
    EXPECT_TRUE(popup.getClaimedPieces(Size::Small).empty());
    EXPECT_TRUE(openOnBoard(*popup.getBoard(), Size::Small).empty());
    EXPECT_EQ(cover->getRotation3D().y, 90);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_TRUE(game.showsText("CLAIM PRIZES"));
    EXPECT_TRUE(game.showsText("SMALL"));
    game.screenshot("ClaimStartBonusPopup");
    // The panel ends at its last row, the bags: at the generic layout's full height it left a stretch of empty paper
    // under them on a phone.
    engine::Node* bags = game.find("content.runway_reward_collector");
    engine::Node* footer = game.find("container.footer");
    ASSERT_TRUE(bags && footer);
    EXPECT_NEAR(bags->getWorldBoundingBox().minY(), footer->getWorldBoundingBox().maxY(), 1);

    const int refreshesBefore = test::RallyHostScene::rallyTabsShown;
    game.tapText("CLAIM PRIZES");
    game.waitForPopup("FrenzyPrizeSummaryPopup");
    EXPECT_TRUE(game.showsText("Prizes claimed from the runway board: 1."));
    EXPECT_TRUE(game.showsText("SMALL TRUNK PRIZES"));
    EXPECT_FALSE(game.showsText("MEDIUM TRUNK PRIZES"));
    EXPECT_TRUE(game.showsText("CASH"));
    // The claim popup left without refreshing the tab: the summary does it once, as it goes.
    EXPECT_EQ(test::RallyHostScene::rallyTabsShown, refreshesBefore);
    game.tapText("DONE");
    game.settle();
    EXPECT_EQ(test::RallyHostScene::rallyTabsShown, refreshesBefore + 1);
}

TEST_F(RallyClaimPopupsJourney, TheFlipsRippleEachStartingAsTheOneBeforeHasTurnedHalfWay)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 0, "count": 3})");
    auto& popup = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");
    awaitReply(popup);
    const float flip = popup.getDurations().flip;
    ASSERT_FLOAT_EQ(flip, 0.15f);
    std::vector<DynamicButton*> covers;
    for (int slot = 1; slot <= 3; ++slot) {
        covers.push_back(coverOf(slot));
        ASSERT_TRUE(covers.back());
    }

    // Piece k waits (k - 1) halves of a flip, and its cover takes one half to turn edge-on: one cover turns at a
    // time, and the last is edge-on three halves after the first began. All at once would take one half, a whole
    // flip apart five.
    game.waitUntil([&] { return covers[0]->getRotation3D().y > 0; }, "the first flip");
    const double began = engine::Clock::seconds();
    int turningAtOnce = 0;
    while (covers[2]->getRotation3D().y < 90 && engine::Clock::seconds() - began < 2) {
        int turning = 0;
        for (const DynamicButton* cover : covers)
            turning += cover->getRotation3D().y > 0 && cover->getRotation3D().y < 90 ? 1 : 0;
        turningAtOnce = std::max(turningAtOnce, turning);
        game.step();
    }
    const double rippled = engine::Clock::seconds() - began;
    EXPECT_NEAR(rippled, 3 * flip * 0.5, 2.0 / 60) << "from the first cover's start to the last's edge";
    EXPECT_LE(turningAtOnce, 2) << "a cover starts only as the one before goes edge-on";
    playToTheEnd(popup);
}

TEST_F(RallyClaimPopupsJourney, AFullTrunkBlinksThenItsPiecesLeaveAndOnlyThenItsBagIsAdded)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 0, "count": 3})");
    auto& popup = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");
    awaitReply(popup);
    ClanFrenzyRunwayBoard& board = *popup.getBoard();
    engine::Node* alert = board.findOptional("alert_1");
    ASSERT_TRUE(alert);

    game.waitUntil([&] { return alert->isVisible(); }, "the small trunk's alert", 30);
    const double blinkBegan = engine::Clock::seconds();
    EXPECT_EQ(popup.getBagCount(Size::Small), 0);
    game.waitUntil([&] { return popup.getBagCount(Size::Small) == 1; }, "the small trunk's bag", 30);
    // Three blinks of 0.8 s, then the pieces fade from the board over a second, and the bag comes last.
    EXPECT_NEAR(engine::Clock::seconds() - blinkBegan, 2.4 + 1.0, 2.0 / 60);
    EXPECT_FALSE(alert->isVisible());
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(board.getBoardPiece(Size::Small, number)->openImage->getOpacity(), 0) << number;
    playToTheEnd(popup);
}

TEST_F(RallyClaimPopupsJourney, SkipBeforeTheReplyEndsAtOnceWithTheDoneButtonAndTheReplyStillPlays)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 0, "count": 2})");
    game.holdReply("ClaimFrenzyPieces");
    auto& popup = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");
    game.settle();
    game.tapText("SKIP");
    popup.activateSkipAnimations();
    game.settle();
    EXPECT_TRUE(popup.isSkipping());
    EXPECT_TRUE(game.showsText("DONE"));
    EXPECT_TRUE(popup.getAllPrizesWon().empty());

    // The reply that comes after the skip still plays its steps over the final state.
    const auto* cover = coverOf(2);
    ASSERT_TRUE(cover);
    game.releaseReplies();
    game.waitUntil([&] { return cover->getRotation3D().y == 90; }, "the second piece's flip");
    game.advance(5);
    EXPECT_TRUE(game.showsText("DONE"));

    const int refreshesBefore = test::RallyHostScene::rallyTabsShown;
    game.tapText("DONE");
    game.waitForNoPopup();
    EXPECT_EQ(test::RallyHostScene::rallyTabsShown, refreshesBefore + 1);
}

TEST_F(RallyClaimPopupsJourney, AReplyAfterTheSkipCountsItsPiecesOnceSoThatTheTrunkTheyCompleteStillFills)
{
    launch();
    // Two small pieces claimed earlier; the third is claimed with its reply held until after the skip.
    server.control("give_rally_pieces", R"({"type": 0, "count": 2})");
    auto& first = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");
    playToTheEnd(first);
    ASSERT_EQ(first.getClaimedPieces(Size::Small).size(), 2u);
    server.control("give_rally_pieces", R"({"type": 0, "count": 1})");
    game.holdReply("ClaimFrenzyPieces");
    game.tapText("DONE");
    // The first claim ended skipping; the one that the tab opens next has not yet.
    game.waitUntil(
        [] {
            return sceneStack().isCurrentPopup("ClaimStartBonusPopup") && !current<ClaimStartBonusPopup>().isSkipping();
        },
        "the second claim");
    auto& popup = current<ClaimStartBonusPopup>();
    ASSERT_EQ(popup.getClaimedPieces(Size::Small).size(), 2u);
    game.settle();
    game.tapText("SKIP");
    game.settle();
    ASSERT_TRUE(popup.isSkipping());

    game.releaseReplies();
    awaitReply(popup);
    game.waitUntil([&] { return popup.getBagCount(Size::Small) == 1; }, "the small trunk's bag", 30);
    game.advance(5);
    // The full trunk has left the board: its pieces have faded out.
    EXPECT_TRUE(popup.getClaimedPieces(Size::Small).empty());
    for (int number = 1; number <= 3; ++number) {
        const auto* open = popup.getBoard()->getBoardPiece(Size::Small, number)->openImage;
        EXPECT_TRUE(!open->isVisible() || open->getOpacity() == 0) << number;
    }
}

TEST_F(RallyClaimPopupsJourney, AFailedClaimEndsOnSkipWithDone)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 4, "count": 2})");
    server.control("fault", R"({"target": "ClaimFrenzyPieces", "kind": "reply",
                                "data": {"ResponseMetadata": {"status": 1, "title": "NO", "message": "Not now"}}})");
    auto& popup = openClaim<ClaimPiecesCompletedPopup>("ClaimPiecesCompletedPopup");
    std::vector<std::vector<std::int32_t>> held;
    for (const Size size : {Size::Small, Size::Medium, Size::Large})
        held.emplace_back(popup.getClaimedPieces(size).begin(), popup.getClaimedPieces(size).end());
    game.settle();
    EXPECT_TRUE(game.showsText("SKIP"));
    game.tapText("SKIP");
    game.settle();
    EXPECT_TRUE(game.showsText("DONE"));
    // The refused pieces are not laid on the board: it shows what the player held before.
    int index = 0;
    for (const Size size : {Size::Small, Size::Medium, Size::Large}) {
        const std::set<std::int32_t>& claimed = popup.getClaimedPieces(size);
        EXPECT_EQ(std::vector<std::int32_t>(claimed.begin(), claimed.end()), held[index]) << index;
        EXPECT_EQ(openOnBoard(*popup.getBoard(), size), held[index]) << index;
        ++index;
    }
    game.tapText("DONE");
    game.waitForNoPopup();
}

TEST_F(RallyClaimPopupsJourney, SevenGiftPiecesLieInRowsOfFiveAndTwoAndRippleThroughAll)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 4, "count": 7})");
    auto& popup = openClaim<ClaimPiecesCompletedPopup>("ClaimPiecesCompletedPopup");
    ASSERT_EQ(popup.getPieceRows().size(), 2u);
    EXPECT_EQ(popup.getPieceRows()[0].second, 5);
    EXPECT_EQ(popup.getPieceRows()[1].second, 2);
    EXPECT_EQ(popup.getPieceRows()[0].first->layoutName, "runway_reward_5");
    EXPECT_EQ(popup.getPieceRows()[1].first->layoutName, "runway_reward_2");
    EXPECT_TRUE(game.showsText("You have been given 7 pieces for your board."));

    playToTheEnd(popup);
    // Small 1 to 3 filled their trunk; medium 1 to 4 stay on the board.
    EXPECT_EQ(popup.getBagCount(Size::Small), 1);
    EXPECT_EQ(openOnBoard(*popup.getBoard(), Size::Medium), (std::vector<std::int32_t>{2001, 2002, 2003, 2004}));
    EXPECT_EQ(server.calls("ClaimFrenzyPieces")[0]["type"], "4");
    game.screenshot("ClaimPiecesCompletedPopup");
}

TEST_F(RallyClaimPopupsJourney, SkippingSevenGiftPiecesMidFlipEndsAsPlayingThemThrough)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 4, "count": 7})");
    auto& popup = openClaim<ClaimPiecesCompletedPopup>("ClaimPiecesCompletedPopup");
    const auto* cover = awaitFirstFlipPast(popup, 0);
    ASSERT_TRUE(cover);
    game.tapText("SKIP");
    game.settle();

    // As at the end of the whole play: small 1 to 3 filled their trunk, medium 1 to 4 stay, one small bag.
    ASSERT_TRUE(popup.isSkipping());
    EXPECT_TRUE(openOnBoard(*popup.getBoard(), Size::Small).empty());
    EXPECT_EQ(openOnBoard(*popup.getBoard(), Size::Medium), (std::vector<std::int32_t>{2001, 2002, 2003, 2004}));
    EXPECT_TRUE(game.isShown("bag_1"));
    EXPECT_EQ(game.text("bag_1.txt_number"), "1");
    EXPECT_FALSE(game.isShown("bag_2"));
    EXPECT_FALSE(game.isShown("bag_3"));
    EXPECT_TRUE(game.showsText("CLAIM PRIZES"));
    EXPECT_EQ(server.calls("ClaimFrenzyPieces").size(), 1u);
}

TEST_F(RallyClaimPopupsJourney, FivePlainPiecesTakeOneRowUnderTheGoalMessage)
{
    launch(false, test::kTablet);
    server.control("give_rally_pieces", R"({"type": 2, "count": 5})");
    auto& popup = openClaim<ClaimPiecesCompletedPopup>("ClaimPiecesCompletedPopup");
    ASSERT_EQ(popup.getPieceRows().size(), 1u);
    EXPECT_EQ(popup.getPieceRows()[0].second, 5);
    EXPECT_TRUE(game.showsText("here are 5 pieces for your board"));
    playToTheEnd(popup);
    EXPECT_EQ(openOnBoard(*popup.getBoard(), Size::Medium), (std::vector<std::int32_t>{2001, 2002}));
    game.screenshot("ClaimPiecesCompletedPopupTablet");
}

TEST_F(RallyClaimPopupsJourney, AnEventsResultTalliesItsStarsAndItsPiecesFlyOntoTheBoard)
{
    launch();
    takePart();
    startRally(R"("stars_needed": 10.0, "events_needed": 1, "pieces_for_reward": 2, "stars_needed_to_win": 0.5)");
    server.control("advance_clock", R"({"seconds": 172800})");
    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    ASSERT_GE(popup.getEarnedPieces(), 1);
    EXPECT_GT(popup.getEventStars(), 10);
    EXPECT_FLOAT_EQ(popup.getStarsNeeded(), 10);
    EXPECT_EQ(game.text("content.[#8].txt_title"), localized("frenzy_challenge_goal_met"));

    // The score counts up from nothing over three seconds.
    game.waitUntil([&] { return !popup.getAllPrizesWon().empty() || server.calls("ClaimFrenzyPieces").size() == 2; },
                   "the claim's reply");
    game.advance(2);
    game.screenshot("ClaimPieceResultPopupTallying");
    playToTheEnd(popup);
    const auto claims = server.calls("ClaimFrenzyPieces");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1]["type"], "1");
    EXPECT_FALSE(claims[1]["event_id"].empty());
    const float rest = popup.getEventStars() - 10.0f * static_cast<float>(popup.getEarnedPieces());
    EXPECT_NEAR(popup.getRemainingStars(), rest, 0.01f);
    EXPECT_TRUE(popup.isSkipping());
    // The start's two small pieces and the first earned one filled the small trunk.
    EXPECT_EQ(popup.getBagCount(Size::Small), 1);
    game.screenshot("ClaimPieceResultPopup");
}

TEST_F(RallyClaimPopupsJourney, StarsCrossingTwoGoalsFillTheProgressTwiceEachWithAPieceThenTallyTheRest)
{
    launch();
    takePart();
    startRally(R"("stars_needed": 8.0, "events_needed": 1, "pieces_for_reward": 2, "pieces_for_bonus": 1,
                  "stars_needed_to_win": 0.5)");
    server.control("advance_clock", R"({"seconds": 172800})");
    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    ASSERT_GT(popup.getEventStars(), 16);
    ASSERT_LT(popup.getEventStars(), 24) << "two goals of 8 crossed, not three";
    EXPECT_FLOAT_EQ(popup.getStarsBefore(), 0);
    ASSERT_EQ(popup.getEarnedPieces(), 2);
    game.waitUntil([&] { return server.calls("ClaimFrenzyPieces").size() == 2; }, "the claim");

    // The progress as it shows, frame by frame: each time it reaches the goal it starts again from nothing.
    const auto progress = [&] {
        const std::string text = game.text("content.[#11].txt_num");
        const std::size_t slash = text.find('/');
        const std::size_t start = text.rfind(' ', slash);
        return std::stof(text.substr(start + 1, slash - start - 1));
    };
    ASSERT_EQ(popup.getRewardRows().size(), 1u);
    const auto poppedIn = [&] {
        int popped = 0;
        for (int slot = 1; slot <= 2; ++slot) {
            engine::Node* place = popup.getRewardRows()[0]->findOptional("piece_" + std::to_string(slot));
            popped += place && !place->getChildren().empty() && place->getChildren().front()->getScale() > 0 ? 1 : 0;
        }
        return popped;
    };
    std::vector<int> poppedAtEachRestart;
    int goalsFilled = 0;
    float last = progress();
    const double began = engine::Clock::seconds();
    while (!popup.isSkipping() && engine::Clock::seconds() - began < 60) {
        game.step();
        const float now = progress();
        if (now < last && last >= 8.0f - 0.005f) {
            ++goalsFilled;
            poppedAtEachRestart.push_back(poppedIn());
        }
        last = now;
    }
    ASSERT_TRUE(popup.isSkipping()) << "the claim came to its end";
    EXPECT_EQ(goalsFilled, 2);
    EXPECT_EQ(poppedAtEachRestart, (std::vector<int>{1, 2})) << "one piece pops in after each goal filled";
    EXPECT_NEAR(last, popup.getEventStars() - 16, 0.01f) << "the rest after two goals";
    EXPECT_NEAR(popup.getRemainingStars(), popup.getEventStars() - 16, 0.01f);
}

TEST_F(RallyClaimPopupsJourney, AResultAfterEarlierBonusPiecesCountsOnFromWhatTheyLeftOfTheGoal)
{
    launch();
    takePart();
    startRally(R"("stars_needed": 10.0, "pieces_for_bonus": 1, "stars_needed_to_win": 0.5)");
    server.control("advance_clock", R"({"seconds": 432000})");
    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    EXPECT_GE(popup.getStarsBefore(), 0);
    EXPECT_LT(popup.getStarsBefore(), popup.getStarsNeeded()) << "the progress row starts below its goal";

    // Each settled event's progress starts from the stars that the pieces before it left over, not from all of the
    // rally's stars: a result after a goal of 10 filled twice does not start at 23.5/10 and count down to 10.
    int afterABonus = 0;
    for (const auto& [eventId, settled] :
         server.control("rally_state", R"({"clan_id": 1})")["rally"]["settled"].members()) {
        const double before = settled["stars_before"].GetDouble();
        if (before < 10)
            continue;
        ++afterABonus;
        const auto event = readModel<EventDataObject>(std::stoll(eventId));
        ASSERT_TRUE(event) << eventId;
        EXPECT_NEAR(event->starsBefore, std::fmod(before, 10.0), 0.001) << eventId;
    }
    EXPECT_GT(afterABonus, 0) << "some event settled after the rally's stars had passed a goal";
}

TEST_F(RallyClaimPopupsJourney, AMissedGoalTalliesTheWholeScoreIntoTheProgressAndWaitsTwoSeconds)
{
    launch(true);
    takePart();
    startRally(R"("stars_needed": 40.0)");
    server.control("advance_clock", R"({"seconds": 432000})");
    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    EXPECT_EQ(popup.getEarnedPieces(), 0);
    EXPECT_FLOAT_EQ(popup.getDurations().autoClose, 1.0f);
    game.waitUntil([&] { return server.calls("ClaimFrenzyPieces").size() == 2; }, "the claim");
    playToTheEnd(popup);
    EXPECT_FLOAT_EQ(popup.getDurations().autoClose, 2.0f);
    EXPECT_TRUE(game.showsText("NO BONUS PIECE THIS TIME"));
    EXPECT_EQ(server.calls("ClaimFrenzyPieces")[1]["type"], "3");
    // Nothing was spent on a piece, so the progress ends at all the stars, not at none.
    const std::string progress = game.text("content.[#11].txt_num");
    EXPECT_NE(progress.find(StringUtil::format("%.2f/", popup.getStarsBefore() + popup.getEventStars())),
              std::string::npos)
        << progress;
    // The missed goal's placeholder fills nothing: the start's two small pieces stay on the board.
    EXPECT_EQ(openOnBoard(*popup.getBoard(), Size::Small), (std::vector<std::int32_t>{1001, 1002}));
    game.screenshot("ClaimPieceResultPopupMissed");
}

TEST_F(RallyClaimPopupsJourney, AResultOfARallyThatHasEndedStillShowsItsEventItsGoalAndItsProgress)
{
    launch();
    takePart();
    startRally(R"("stars_needed": 10.0, "events_needed": 1, "pieces_for_reward": 2, "stars_needed_to_win": 0.5)");
    // Past the rally's end: the tab asks for the board only now, when the player's board no longer names the rally,
    // and the pieces its events won are still to be claimed.
    server.control("advance_clock", R"({"seconds": 691200})");
    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    EXPECT_FLOAT_EQ(popup.getStarsNeeded(), 10);
    EXPECT_GT(popup.getEventStars(), 10);
    EXPECT_FALSE(game.text("content.[#1].txt_message").empty());
    EXPECT_NE(game.text("content.[#3].txt_num").find("0.50"), std::string::npos) << game.text("content.[#3].txt_num");
    EXPECT_NE(game.text("content.[#11].txt_num").find("/10.00"), std::string::npos)
        << game.text("content.[#11].txt_num");
}

TEST_F(RallyClaimPopupsJourney, ARallyWithoutAStarGoalPopsInNoPieceAndStillPlaysToItsEnd)
{
    launch();
    takePart();
    startRally();
    server.control("set_rally", R"({"clan_id": 1, "stars_needed": 0})");
    const auto state = server.control("rally_state", R"({"clan_id": 1})");
    ASSERT_GT(state["event_ids"].Size(), 0u);
    const std::int64_t eventId = state["event_ids"][0].GetInt64();
    server.control("give_rally_pieces", R"({"type": 1, "count": 2, "event_id": )" + std::to_string(eventId) + "}");

    auto& popup = openClaim<ClaimPieceResultPopup>("ClaimPieceResultPopup");
    EXPECT_EQ(popup.getEarnedPieces(), 2);
    EXPECT_FLOAT_EQ(popup.getStarsNeeded(), 0);
    // Without a goal of stars the loop adds no step; the rest of the queue runs on to the end by itself.
    game.waitUntil([&] { return server.calls("ClaimFrenzyPieces").size() == 2; }, "the claim");
    playToTheEnd(popup);
    EXPECT_EQ(server.calls("ClaimFrenzyPieces")[1]["type"], "1");
    // The two pieces still count: the start's two small ones and the first of these fill the small trunk, and the
    // second stays on the board.
    EXPECT_TRUE(openOnBoard(*popup.getBoard(), Size::Small).empty());
    EXPECT_EQ(openOnBoard(*popup.getBoard(), Size::Medium), (std::vector<std::int32_t>{2001}));
    EXPECT_TRUE(game.showsText(StringUtil::getUpperString(localized("claim_prizes"))));
}

TEST_F(RallyClaimPopupsJourney, TheBareClaimPopupAndTheRewardClaimPopupOpenAndCloseOnTheirOwn)
{
    launch();
    sceneStack().pushPopup("ClaimPieceBasePopup", "generic", engine::make<ClaimPieceBasePopupSceneData>());
    // Bare, with no board or prize of the rally's: no screen of the game's.
    test::waitForPopupUnphotographed(game, "ClaimPieceBasePopup");
    game.screenshot("StageClaimPieceBasePopup");
    EXPECT_TRUE(server.calls("ClaimFrenzyPieces").empty());
    auto& claim = current<ClaimPieceBasePopup>();
    EXPECT_FLOAT_EQ(claim.getDurations().flip, 0.15f);

    auto data = engine::make<FrenzyRewardClaimPopupSceneData>();
    data->setText("A PRIZE");
    data->claimPopupNext = claim.getNextAnimationHandle();
    int ran = 0;
    claim.pushAnimationToQueue(PopupScene::QueuedAction{engine::actions::call([&ran] { ++ran; }), nullptr});
    sceneStack().pushPopup("FrenzyRewardClaimPopup", "generic", data, {.hidePrevious = true});
    test::waitForPopupUnphotographed(game, "FrenzyRewardClaimPopup");
    game.screenshot("StageFrenzyRewardClaimPopup");
    game.tap("header.btn");
    game.settle();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(game.popupName(), "ClaimPieceBasePopup");
    game.tapText("SKIP");
    game.settle();
    game.tapText("DONE");
    game.waitForNoPopup();
}

TEST_F(RallyClaimPopupsJourney, OnlyGameDataWithAllFiveDurationsAtNothingTakesTheStandInDurations)
{
    launch();
    const struct {
        const char* durations;
        ClaimPieceBasePopup::Durations expected;
    } cases[] = {
        {R"("frenzy_anim_duration": 0, "frenzy_anim_auto_close_duration": 0, "frenzy_anim_scale_duration": 0,
            "frenzy_anim_flip_duration": 0, "frenzy_anim_fade_duration": 0)",
         {0.5f, 1.0f, 0.5f, 0.5f, 0.125f}},
        // One of them given: the others stay at nothing.
        {R"("frenzy_anim_duration": 0, "frenzy_anim_auto_close_duration": 0, "frenzy_anim_scale_duration": 0,
            "frenzy_anim_flip_duration": 0.3, "frenzy_anim_fade_duration": 0)",
         {0, 0, 0, 0.3f, 0}},
        {R"("frenzy_anim_duration": 0.25, "frenzy_anim_auto_close_duration": 2, "frenzy_anim_scale_duration": 0.75,
            "frenzy_anim_flip_duration": 0.15, "frenzy_anim_fade_duration": 0.2)",
         {0.25f, 2.0f, 0.75f, 0.15f, 0.2f}},
    };
    for (const auto& entry : cases) {
        ModelsCache::singleton()->storeModels(
            parseJson(std::string(R"([{"$": "GameData", "id": 0, )") + entry.durations + "}]"));
        sceneStack().pushPopup("ClaimPieceBasePopup", "generic", engine::make<ClaimPieceBasePopupSceneData>());
        test::waitForPopupUnphotographed(game, "ClaimPieceBasePopup");
        const ClaimPieceBasePopup::Durations& durations = current<ClaimPieceBasePopup>().getDurations();
        EXPECT_FLOAT_EQ(durations.animation, entry.expected.animation) << entry.durations;
        EXPECT_FLOAT_EQ(durations.autoClose, entry.expected.autoClose) << entry.durations;
        EXPECT_FLOAT_EQ(durations.scale, entry.expected.scale) << entry.durations;
        EXPECT_FLOAT_EQ(durations.flip, entry.expected.flip) << entry.durations;
        EXPECT_FLOAT_EQ(durations.fade, entry.expected.fade) << entry.durations;
        sceneStack().popPopup(true);
        game.waitForNoPopup();
    }
}

/// The skip ends the claim's own steps, not those of what else is on screen: a cash banner that dropped in before the
/// claim came up still counts to its new figure, and leaves.
TEST_F(RallyClaimPopupsJourney, ASkipLeavesACashBannerUnderwayToCountToItsNewFigure)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 0, "count": 3})");
    const int cash = readField(HudTopLayout::getCachedUserID(), &UserDataObject::cash) + 1500;
    server.setAccount(fmt::format(R"({{"cash": {}}})", cash));
    hud().updateUserData();
    game.waitUntil([] { return NotificationManager::getInstance()->isShowing(); }, "the cash banner");

    // What the banner's figure last showed, and how clearly, for as long as the banner is there.
    std::string figure;
    float opacity = 0;
    game.afterEachFrame([&] {
        if (const auto* label = game.find<PlacableLabel>("notify.reward.txt_num_new")) {
            figure = label->getText();
            opacity = label->getLbl()->getOpacity();
        }
    });
    auto& popup = openClaim<ClaimStartBonusPopup>("ClaimStartBonusPopup");
    game.tapText("SKIP");
    game.waitUntil([] { return !NotificationManager::getInstance()->isShowing(); }, "the banner to leave", 10);
    game.afterEachFrame({});

    EXPECT_TRUE(popup.isSkipping());
    EXPECT_EQ(figure, StringUtil::FormatWithCommas(cash));
    EXPECT_EQ(opacity, 255);
}

} // namespace
