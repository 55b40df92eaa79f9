#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Clans/ClanFrenzyRunwayBoard.h"
#include "Layouts/PopupScenes/Clans/StartFrenzyPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Tests/Journeys/Clans/RallyFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/SlidingOut.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

using namespace velloquin;

namespace {

class RallyTabJourney : public test::RallyFixture {
protected:
    /// The board has ended as a failed reply ends it: the list, frozen since the board was asked for, moves again, and
    /// no board came. The return from the background asks for it again.
    void expectAFailedBoardThatTheReturnAsksForAgain()
    {
        EXPECT_TRUE(controller().getScrollView()->scrollEnabled);
        EXPECT_FALSE(controller().getInitialActionReturned());
        game.background();
        game.foreground();
        game.settle();
    }

    /// A co-leader who takes part with one other member, too few to start a rally, opens the start popup.
    void openTheStartPopupAsACoLeaderOfTooFew()
    {
        launch();
        makePlayerCoLeader();
        takePart("3");
        openRallyTab();
        game.scrollTo("[=START A RALLY]");
        game.tapText("START A RALLY");
        game.waitForPopup("StartFrenzyPopup");
    }
};

using Size = FrenzyPiece::Size;

std::vector<std::int32_t> pieceIds(ClanFrenzyRunwayBoard& board, Size size)
{
    std::vector<std::int32_t> ids;
    for (int number = 1; number <= board.getRowLength(size); ++number) {
        const auto* entry = board.getBoardPiece(size, number);
        ids.push_back(entry && entry->piece ? entry->piece->id : -1);
    }
    return ids;
}

TEST_F(RallyTabJourney, ACoLeaderWhoTakesPartStartsAMediumRallyFromTheStartRow)
{
    launch();
    makePlayerCoLeader();
    server.control("set_rally", R"({"clan_id": 1, "unlocked_frenzy_difficulty": 2, "default_frenzy_difficulty": 1})");
    takePart();
    openRallyTab();

    EXPECT_EQ(server.calls("GetFrenzyBoard").size(), 1u);
    ClanFrenzyRunwayBoard& board = *page().getBoard();
    EXPECT_EQ(pieceIds(board, Size::Small), (std::vector<std::int32_t>{1001, 1002, 1003}));
    EXPECT_EQ(pieceIds(board, Size::Medium), (std::vector<std::int32_t>{2001, 2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(pieceIds(board, Size::Large).size(), 9u);
    EXPECT_EQ(pieceIds(board, Size::Large).back(), 3009);
    EXPECT_TRUE(page().getParticipationStatus());
    EXPECT_TRUE(game.showsText("YOU ARE TAKING PART"));
    EXPECT_TRUE(game.showsText("START A RALLY"));
    EXPECT_TRUE(game.showsText("VIEW PRIZES"));
    EXPECT_TRUE(game.showsText("MORE INFORMATION"));
    EXPECT_TRUE(game.showsText("HOW THE RALLY WORKS"));
    game.screenshot("StageRallyTabNoRally");

    game.scrollTo("[=START A RALLY]");
    game.tapText("START A RALLY");
    game.waitForPopup("StartFrenzyPopup");
    EXPECT_TRUE(game.showsText("Win a medium rally to unlock"));
    // Only the locked one looks it.
    for (const auto& [option, locked] : {std::pair{"easy", false}, {"medium", false}, {"hard", true}}) {
        const auto* box = dynamic_cast<PlacableButton*>(game.find(fmt::format("content.[?{}_option].btn", option)));
        ASSERT_NE(box, nullptr) << option;
        EXPECT_EQ(box->getStateLabel(PlacableButton::kDisabled)->isVisible(), locked) << option;
    }
    game.tap("content.[?medium_option].btn");
    game.settle();
    EXPECT_EQ(sceneStack().currentPopupAs<StartFrenzyPopup>()->getDifficulty(), "medium");
    game.tap("btn_set_2.btn_2");
    // The new rally's start pieces are claimed at once, over the rebuilt tab.
    game.waitForPopup("ClaimStartBonusPopup");
    const auto starts = server.calls("StartFrenzy");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["difficulty"], "medium");
    EXPECT_EQ(starts[0]["clan_id"], "1");
    ASSERT_EQ(server.calls("ClaimFrenzyPieces").size(), 1u);
    EXPECT_EQ(server.calls("ClaimFrenzyPieces")[0]["type"], "0");
}

/// A popup that replaced the start popup takes it away; closing that popup creates the start popup anew from the
/// same data, whose footer buttons must then answer for the new one. The first one is held here as its slide-out would
/// hold it, so that it answers in its own voice rather than from freed memory.
TEST_F(RallyTabJourney, AStartPopupCreatedAnewFromItsDataStartsTheDifficultyChosenInIt)
{
    launch();
    makePlayerCoLeader();
    server.control("set_rally", R"({"clan_id": 1, "unlocked_frenzy_difficulty": 2, "default_frenzy_difficulty": 1})");
    takePart();
    openRallyTab();
    game.scrollTo("[=START A RALLY]");
    game.tapText("START A RALLY");
    game.waitForPopup("StartFrenzyPopup");
    const engine::Ref<PopupScene> first = sceneStack().currentPopup;

    showConfirmation({.title = "A word", .body = "Before the rally.", .yesLabel = "OK"}, kReplacePrevious);
    game.waitForPopup("ConfirmationPopup");
    game.tapText("OK");
    game.waitForPopup("StartFrenzyPopup");
    ASSERT_NE(sceneStack().currentPopup, first) << "the start popup is a new one";

    game.tap("content.[?medium_option].btn");
    game.settle();
    game.tap("btn_set_2.btn_2");
    // The reply reaches the popup that sent it, which takes the player on to the new rally.
    game.waitForPopup("ClaimStartBonusPopup");
    const auto starts = server.calls("StartFrenzy");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["difficulty"], "medium");
}

TEST_F(RallyTabJourney, APlainMemberAsksInTheChatAndALeaderWhoSitsOutIsToldToTakePart)
{
    launch();
    openRallyTab();
    EXPECT_TRUE(game.showsText("ASK FOR A RALLY"));
    EXPECT_FALSE(page().getParticipationStatus());
    game.scrollTo("[=ASK FOR A RALLY]");
    game.tapText("ASK FOR A RALLY");
    game.settle();
    EXPECT_EQ(test::RallyHostScene::chatTabsShown, 1);
    EXPECT_EQ(game.popupName(), "");

    makePlayerCoLeader();
    host().tabActionTwo();
    game.settle();
    EXPECT_TRUE(controller().getUserIsCoLeaderOfClan());
    game.scrollTo("[=START A RALLY]");
    game.tapText("START A RALLY");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("TAKE PART FIRST"));
}

TEST_F(RallyTabJourney, TheSwitchIgnoresASecondTapUntilTheReplyAndARefusalPutsItBack)
{
    launch();
    openRallyTab();
    game.scrollTo("content.[?rally_participation]");
    // Both before the refusal, which is held until then: the second is ignored.
    game.holdReply("FrenzyParticipate", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("content.[?rally_participation].btn");
    page().activateSwitchParticipation(nullptr);
    EXPECT_TRUE(page().getIsParticipationBtnActive());
    EXPECT_TRUE(page().getParticipationStatus());
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.calls("FrenzyParticipate").size(), 1u);
    EXPECT_FALSE(page().getParticipationStatus());
    EXPECT_FALSE(page().getIsParticipationBtnActive());

    server.control("clear_faults");
    page().activateSwitchParticipation(nullptr);
    game.settle();
    EXPECT_TRUE(page().getParticipationStatus());
    EXPECT_TRUE(game.showsText("YOU ARE TAKING PART"));
}

} // namespace

namespace {

TEST_F(RallyTabJourney, TheClassicPageTakesTheClassicHeadersOnATablet)
{
    launch(true, test::kTablet);
    openRallyTab();
    EXPECT_TRUE(game.isShown("story_header_temp.txt_title"));
    EXPECT_FALSE(game.isShown("story_header.txt_title"));
    EXPECT_TRUE(game.isShown("story_header_temp.btn"));
    game.screenshot("StageRallyTabClassic");
}

} // namespace

namespace {

/// A server notice in place of the board, or of a change of participation, ends it as a failed reply does: the list,
/// frozen since the board was asked for, moves and takes touches again, and the switch takes the next tap, where both
/// waited for the lost reply until a return from the background asked again.
TEST_F(RallyTabJourney, ANoticeInPlaceOfTheBoardOrTheSwitchsReplyEndsItAsAFailure)
{
    launch();
    server.order("GetFrenzyBoard", 2, test::kInformingNotice);
    openRallyTab();
    game.answerAlert("OK");
    game.settle();
    expectAFailedBoardThatTheReturnAsksForAgain();
    ASSERT_TRUE(controller().getInitialActionReturned());
    server.order("FrenzyParticipate", 2, test::kInformingNotice);
    page().activateSwitchParticipation(nullptr);
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(page().getIsParticipationBtnActive());
    EXPECT_FALSE(page().getParticipationStatus()) << "the player still sits out";
    page().activateSwitchParticipation(nullptr);
    game.settle();
    EXPECT_TRUE(page().getParticipationStatus());
}

/// A server notice on another call drops the board, or a change of participation, and no return follows whose hook
/// would ask again: each ends as its own notice ends it, where the list stayed frozen, or the switch took no tap, for
/// good.
TEST_F(RallyTabJourney, ABoardOrASwitchThatANoticeOnAnotherCallDroppedEndsAsAFailure)
{
    launch();
    test::noticeOnAnotherCallDuring(game, server, [&] { openRallyTab(); });
    EXPECT_EQ(server.calls("GetFrenzyBoard").size(), 1u);
    expectAFailedBoardThatTheReturnAsksForAgain();
    ASSERT_TRUE(controller().getInitialActionReturned());
    test::noticeOnAnotherCallDuring(game, server, [&] { page().activateSwitchParticipation(nullptr); });
    EXPECT_EQ(server.calls("FrenzyParticipate").size(), 1u);
    EXPECT_FALSE(page().getIsParticipationBtnActive());
    page().activateSwitchParticipation(nullptr);
    game.settle();
    EXPECT_EQ(server.calls("FrenzyParticipate").size(), 2u) << "the switch takes the next tap";
}

TEST_F(RallyTabJourney, ARefusedBoardAndAnUnansweredSwitchAreSentAgainOnReturning)
{
    launch();
    server.control("fault", R"({"target": "GetFrenzyBoard", "kind": "reply",
                                "data": {"ResponseMetadata": {"status": 1}}})");
    openRallyTab();
    EXPECT_FALSE(controller().getInitialActionReturned());
    EXPECT_EQ(controller().getRallyPage(), nullptr);

    game.background();
    game.foreground();
    game.settle();
    EXPECT_EQ(server.calls("GetFrenzyBoard").size(), 2u);
    ASSERT_TRUE(controller().getInitialActionReturned());

    // A change of participation whose reply the trip away lost is completed on the way back.
    game.holdReply("FrenzyParticipate");
    page().activateSwitchParticipation(nullptr);
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    const auto sent = server.calls("FrenzyParticipate");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back()["participate"], "true");
    EXPECT_TRUE(page().getParticipationStatus());
    EXPECT_FALSE(page().getIsParticipationBtnActive());
}

} // namespace

namespace {

TEST_F(RallyTabJourney, TheServersRefusalToStartIsShownOverTheStartPopup)
{
    openTheStartPopupAsACoLeaderOfTooFew();
    game.tap("btn_set_2.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("NOT ENOUGH MEMBERS") || game.showsText("Not enough members"));
    EXPECT_TRUE(game.showsText("At least 3 members must take part before the rally can start."));
    game.tapText("CANCEL");
    game.waitForPopup("StartFrenzyPopup");
}

/// The cancel button stays on while the start is out. Cancelled, the start popup slides out, and the server's refusal
/// that comes meanwhile shows nothing: its dialog, meant to stand over the start popup for another try, came up over
/// the rally tab that the player had gone back to.
TEST_F(RallyTabJourney, AStartPopupCancelledWhileItStartsShowsNoRefusalOverThePageBeneath)
{
    openTheStartPopupAsACoLeaderOfTooFew();
    game.holdReply("StartFrenzy");
    game.tap("btn_set_2.btn_2");
    server.awaitCalls("StartFrenzy");
    ASSERT_TRUE(test::answerAsThePopupSlidesOut(game, [this] { game.tapText("CANCEL"); }));
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(RallyTabJourney, ThePiecesThatTheClanHasClaimedShowOpenWithoutTheirBorder)
{
    launch();
    server.control("give_rally_pieces", R"({"type": 2, "count": 2})");
    callServer(Owner(this), "ClaimFrenzyPieces", {{"type", "2"}, {"frenzy_board_id", "1"}});
    game.settle();
    openRallyTab();

    ClanFrenzyRunwayBoard& board = *page().getBoard();
    const auto looksClaimed = [&](Size size, int number) {
        const auto* entry = board.getBoardPiece(size, number);
        auto* pieceLayout = entry->node->getChildren().back();
        const bool bordered = dynamic_cast<PlacableLayout*>(pieceLayout)->find("bdr")->isVisible();
        return entry->openImage->isVisible() && !bordered;
    };
    EXPECT_TRUE(looksClaimed(Size::Small, 1));
    EXPECT_TRUE(looksClaimed(Size::Small, 2));
    EXPECT_FALSE(looksClaimed(Size::Small, 3));
    EXPECT_FALSE(looksClaimed(Size::Large, 9));
    EXPECT_TRUE(board.getBoardPiece(Size::Small, 3)->closedImage->isVisible());
    EXPECT_EQ(board.getBoardPiece(Size::Large, 10), nullptr);
    EXPECT_EQ(board.getBoardPiece(Size::Small, 0), nullptr);
    game.screenshot("StageRallyTabClaimedPieces");
}

} // namespace
