/*
 * Plays the result popup, the voting explanation and the pre-vote alert through a running game,
 * checking what each one shows and where its buttons lead. Most tests open the classic board and
 * start voting, then push a popup onto the scene stack and wait for it by name before reading or
 * tapping it. Results are built by hand from a mode and three reward amounts, so the mapping from
 * data to buttons and labels is tested without a server reward. Server calls are read from a
 * journal that has to be cleared before the step being measured.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/JudgeResultPopupScene.h"
#include "Layouts/PopupScenes/Events/JudgeResultSceneData.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Journeys/Events/VotingBoard.h"
#include "Tests/Support/FrameworkRig.h"

using namespace velloquin;
using testing::SizeIs;

namespace {

class VotingPopupsJourney : public test::VotingBoard {
protected:
    void showResult(int mode, int tickets, int cash, int diamonds)
    {
        auto data = engine::make<JudgeResultSceneData>();
        data->mode = mode;
        data->ticketsReward = tickets;
        data->cashReward = cash;
        data->diamondsReward = diamonds;
        data->title = "WELL JUDGED";
        data->body = "Your votes helped pick the winners.";
        data->rewardTitle = "YOU EARNED";
        // ModesDecideTheButtons shows three results in a row under one popup name. Emptying the
        // stack and settling first keeps the wait below from being met by the previous result.
        sceneStack().popAllPopup(false, true);
        game.settle();
        sceneStack().pushPopup("JudgeResultPopupScene", "judge_results", data, kReplacePrevious);
        game.waitForPopup("JudgeResultPopupScene");
    }
};

TEST_F(VotingPopupsJourney, AVotingResultLeadsBackToVotingAndStartsItAfresh)
{
    openClassicBoard();
    startVoting();
    showResult(JudgeResultSceneData::kVoting, 5, 50, 0);
    EXPECT_EQ(game.text("btn_action_1"), "EXIT");
    EXPECT_EQ(game.text("btn_action_2"), "VOTE MORE");
    EXPECT_FALSE(game.isShown("btn_more"));
    EXPECT_FALSE(game.isShown("icn_diamond"));
    // Rewards fill the labels in order and skip those at zero, so the label names do not tell the
    // currency: with 5 tickets and 50 cash, txt_cash holds the tickets and txt_diamond the cash.
    EXPECT_EQ(game.text("txt_cash"), "5");
    EXPECT_EQ(game.text("txt_diamond"), "50");
    EXPECT_EQ(game.text("header.txt_title"), "WELL JUDGED");
    {
        // The hidden earn-cash link leaves no blank band: the panel ends closer under the buttons than their height,
        // and still holds its header.
        const auto* popup = sceneStack().currentPopup.get();
        const engine::Rect panel = popup->find("bg_quad")->getBoundingBox();
        const engine::Rect buttons = popup->find("btn_action_2")->getBoundingBox();
        // The lower edge of the panel has to lie below that of the buttons, by less than one
        // button height. The upper edge may fall short of the header's by less than one unit.
        EXPECT_GT(buttons.minY() - panel.minY(), 0);
        EXPECT_LT(buttons.minY() - panel.minY(), buttons.size.height);
        EXPECT_GT(panel.maxY(), popup->find("header")->getBoundingBox().maxY() - 1);
    }
    // From here the journal holds only what the tap causes, so the single PrepForJudging belongs
    // to the new round.
    server.clearJournal();
    game.tap("btn_action_2");
    game.waitForPopup("JudgeAlertPopup");
    EXPECT_THAT(server.calls("PrepForJudging"), SizeIs(1));
    EXPECT_EQ(server.calls("PrepForJudging")[0]["ResetPairs"], "false");
}

TEST_F(VotingPopupsJourney, ModesDecideTheButtons)
{
    openClassicBoard();
    startVoting();
    // Diamonds are the only reward here, so their 30 moves up into the first label, txt_cash.
    showResult(JudgeResultSceneData::kVoting, 0, 0, 30);
    EXPECT_EQ(game.text("btn_action_1"), "OK");
    EXPECT_EQ(game.text("txt_cash"), "30");
    EXPECT_FALSE(game.isShown("icn_tickets_1"));
    EXPECT_FALSE(game.isShown("txt_reward_title"));

    showResult(JudgeResultSceneData::kInstantEvent, 5, 0, 10);
    EXPECT_FALSE(game.isShown("btn_action_1"));
    EXPECT_EQ(game.text("btn_action_2"), "BACK TO EVENTS");
    EXPECT_EQ(game.text("btn_more"), "EARN CASH");
    EXPECT_FALSE(game.isShown("icn_cash_1"));

    showResult(2, 5, 0, 0);
    const auto* popup = sceneStack().currentPopup.get();
    EXPECT_EQ(game.text("btn_action_2"), "Close");
    // With a single button left, btn_action_2 takes the horizontal place of the hidden
    // btn_action_1.
    EXPECT_FLOAT_EQ(popup->find("btn_action_2")->getPositionX(), popup->find("btn_action_1")->getPositionX());
    EXPECT_FALSE(game.isShown("txt_diamond"));
    game.tap("btn_action_2");
    game.waitForNoPopup();
    EXPECT_EQ(sceneStack().currentSceneName, "JudgeLevelOne");
}

TEST_F(VotingPopupsJourney, ABoostedCashRewardShowsItsBonus)
{
    game.start();
    EXPECT_EQ(JudgeResultPopupScene::cashAmountText(50, false), "50");
    // The bonus equals the base amount: 50 boosted reads as 50 plus 50.
    EXPECT_EQ(JudgeResultPopupScene::cashAmountText(50, true), "50( +50 BONUSES )");
}

TEST_F(VotingPopupsJourney, TheVotingExplanationClosesWithItsOnlyButton)
{
    openClassicBoard();
    startVoting();
    sceneStack().pushPopup("VoteInfoPopup", "vote_info");
    game.waitForPopup("VoteInfoPopup");
    EXPECT_FALSE(game.isShown("btn_action_1"));
    EXPECT_EQ(game.text("txt_title"), "HOW VOTING WORKS");
    game.tap("btn_action_2");
    game.waitForNoPopup();
}

TEST_F(VotingPopupsJourney, TheHelpsLinkOpensTheVotingArticleAndItsExitLeadsToTheEvents)
{
    // The exit at the end switches to EventLevelOne, and a plain LevelOne takes its place under
    // that name.
    test::FrameworkRig::standIn<LevelOne>({"EventLevelOne"});
    openClassicBoard();
    game.waitForPopup("JudgeAlertPopup");
    game.tap("btn_action_1");
    game.waitForPopup("ArticleLevelTwoPopup");
    const auto* article = sceneStack().currentPopup->sceneDataAs<ArticleLevelTwoPopupSceneData>();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->getModuleDataId(), hud().facts.gameVotingStoryId);
    // Guards the comparison above, which would also hold if both ids were zero.
    EXPECT_GT(hud().facts.gameVotingStoryId, 0);
    // Closing the article uncovers the alert again, so its other button can be tried in the same
    // run.
    sceneStack().popPopup();
    game.waitForPopup("JudgeAlertPopup");
    game.tap("btn_action_2");
    game.waitForScene("EventLevelOne");
}

TEST_F(VotingPopupsJourney, BackClosesTheExplanationAndOnTheVotingSceneAsksToLeaveTheGame)
{
    openClassicBoard();
    startVoting();
    sceneStack().pushPopup("VoteInfoPopup", "vote_info");
    game.waitForPopup("VoteInfoPopup");
    game.back();
    // The popup has to be gone before the second press, or that press could land on it instead of
    // the voting scene.
    game.waitForNoPopup();
    game.back();
    game.waitForAlert();
}

} // namespace
