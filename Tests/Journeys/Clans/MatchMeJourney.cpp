/*
 * Plays the quiz that matches a player to a clan, from its first question to the page with the
 * outcome, against the test server. The tests prepare a player, open the quiz and tap answers,
 * then compare what the popup shows, which requests reached the server and what account the server
 * holds. Some hold the reply, replace it with a refusal or a notice, or lose it to a trip to the
 * background, to see that the quiz still gets to an end. Where the account changes after launch,
 * refreshPlayer has to come before openQuiz, for the player's state decides whether a prompt
 * stands in front of the questions.
 */
#include "Layouts/PopupScenes/Clans/GenericClanSettingsPopup.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Clans/MatchMeQuizPopup.h"
#include "Layouts/Shell/LinkDestinations.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Clans/ClanFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableButton.h"

using namespace velloquin;
using ::testing::SizeIs;

namespace {

class MatchMeJourney : public test::ClanFixture {
protected:
    void openQuiz(engine::Ref<GenericQuizPopupSceneData> data = {})
    {
        sceneStack().pushPopup("MatchMeQuizPopup", "generic", data ? data : engine::make<GenericQuizPopupSceneData>(),
                               {.hidePrevious = true});
        // Settles instead of waiting for the quiz by name, since a member, an applicant or a
        // player of the classic interface gets a ConfirmationPopup on top.
        game.settle();
    }

    static MatchMeQuizPopup& quiz() { return popup<MatchMeQuizPopup>(); }

    /// Answers the questions in turn: 0 for the left answer, 1 for the right one.
    void answer(const std::vector<int>& answers)
    {
        for (int given : answers) {
            game.tap(given == 0 ? "MatchMeQuizPopup.answer_1_btn" : "MatchMeQuizPopup.answer_2_btn");
            // The same two buttons serve every question, so the quiz gets time to move on before
            // the next tap lands on them.
            game.step(2);
        }
        game.settle();
    }

    std::vector<test::TestServer::Request> matches() const { return server.calls("FindClanMatchMe"); }
};

TEST(MatchMeAnswers, EachAnswerFollowsItsQuestionsNumberAndTheSourcesHaveTheirNames)
{
    // The number before the underscore is the entry's index plus one: the second entry, 1, becomes
    // 2_1.
    EXPECT_EQ(MatchMeQuizPopup::answersText({0, 1, 1, 0, 0}), "1_0,2_1,3_1,4_0,5_0");
    EXPECT_EQ(MatchMeQuizPopup::answersText({}), "");
    EXPECT_EQ(MatchMeQuizPopup::sourceName(0), "match_me_inbox");
    EXPECT_EQ(MatchMeQuizPopup::sourceName(2), "glass_icon");
    EXPECT_EQ(MatchMeQuizPopup::sourceName(3), "houseless");
    EXPECT_EQ(MatchMeQuizPopup::sourceName(4), "");
}

TEST_F(MatchMeJourney, FiveAnswersPlaceThePlayerAndTheJoinedPageSaysWhere)
{
    launch(kClanless);
    links::pushMatchMeQuiz(); // as the router opens a link to the quiz
    game.waitForPopup("MatchMeQuizPopup");
    EXPECT_EQ(game.text("MatchMeQuizPopup.txt_question_num"), "1/5");
    // Two answers bring up the third question, whose labels are read before the other three are
    // given.
    answer({0, 1});
    EXPECT_EQ(game.text("MatchMeQuizPopup.answer_1_btn"), "BUSY AVENUES") << "the third question swaps its sides";
    EXPECT_EQ(game.text("MatchMeQuizPopup.answer_2_btn"), "QUIET LANES");
    game.screenshot("MatchMeQuizPopupQuestion");
    // A tap on the right button is recorded as 1 on the swapped question too: QUIET LANES goes out
    // as 3_1.
    answer({1, 0, 0});
    // The outcome page goes by the same popup name as the questions, so this wait cannot tell them
    // apart; the text checked below does.
    game.waitForPopup("MatchMeQuizPopup");

    ASSERT_EQ(matches().size(), 1u);
    EXPECT_EQ(matches()[0]["answers"], "1_0,2_1,3_1,4_0,5_0");
    EXPECT_EQ(matches()[0]["source"], "match_me_inbox");
    EXPECT_EQ(matches()[0]["sign_up"], "yes");
    // The answers are also kept on the device, under a key that ends in the player's id, so that
    // two players on one device do not share them.
    EXPECT_EQ(getPrefsString("user_fh_quiz_answers_" + std::to_string(playerId())), "1_0,2_1,3_1,4_0,5_0");
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 2) << "the open house that takes quiz players";
    EXPECT_TRUE(game.showsText("WELCOME TO MAISON LUMIERE"));
    EXPECT_FALSE(game.isShown("MatchMeQuizPopup.header.btn")) << "the joined page has no close button";
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected()) << "the house hears of the new member";
    const auto pixels = server.pixels("Event");
    EXPECT_TRUE(std::ranges::any_of(pixels, [](const auto& pixel) {
        return pixel["funnel_action"] == "match_me_inbox" && pixel["action_taken"] == "initiate_quiz";
    })) << "a player without a clan starts the quiz";
    game.screenshot("MatchMeQuizPopupJoined");
}

TEST_F(MatchMeJourney, TheLockedQuizIgnoresTapsAndSendsTheMatchAgainOnReturning)
{
    launch(kClanless);
    openQuiz();
    game.holdReply("FindClanMatchMe");
    // Four answers leave the quiz on its last question; the separate tap below gives the fifth,
    // which sends the match and locks the quiz.
    answer({1, 1, 1, 1});
    game.tap("MatchMeQuizPopup.answer_1_btn");
    game.step(3);
    EXPECT_EQ(quiz().getAnswers(), (std::vector<int>{1, 1, 1, 1, 0}));
    // Calls the popup's handler directly, so that the lock is tested in the popup itself and not
    // just in a button that takes no taps.
    quiz().activateAnswerRight(game.find("MatchMeQuizPopup.answer_2_btn"));
    EXPECT_EQ(quiz().getAnswers().back(), 0) << "answers are locked once sent";
    EXPECT_FALSE(game.find<PlacableButton>("MatchMeQuizPopup.header.btn")->isEnabled());
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();
    // The first request had reached the server although its reply was held; the return from the
    // background adds the second, with the same five answers.
    ASSERT_EQ(matches().size(), 2u);
    EXPECT_EQ(matches()[1]["answers"], "1_1,2_1,3_1,4_1,5_0");
}

/// Every popup is closed at once, as a link does, while the match is out. The match comes as the quiz slides out: the
/// player is placed, but the page that says where came up over the screen the player was taken to.
TEST_F(MatchMeJourney, AQuizClosedWithEveryPopupWhileItsMatchIsOutOpensNoResultWhenTheReplyComes)
{
    launch(kClanless);
    openQuiz();
    game.holdReply("FindClanMatchMe");
    answer({1, 1, 1, 1, 0});
    // The request has to be out before the popups close, or the test would not cover a reply that
    // arrives during the closing.
    server.awaitCalls("FindClanMatchMe");
    sceneStack().popAllPopup(false, true);
    // A single step starts the closing but does not finish it; settling here would remove the quiz
    // before the reply is released.
    game.step();
    ASSERT_TRUE(game.find("MatchMeQuizPopup")) << "the reply comes as the quiz slides out";
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 2) << "the match counts";
    EXPECT_EQ(game.popupName(), "");
    EXPECT_FALSE(game.showsText("WELCOME TO MAISON LUMIERE"));
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected()) << "the house hears of the new member";
}

/// A server notice on another call drops the match, and no return follows: the match ends as its own notice ends it,
/// on the page of no match, where the quiz stayed locked for good.
TEST_F(MatchMeJourney, AMatchThatANoticeOnAnotherCallDroppedShowsThePageOfNoMatch)
{
    launch(kClanless);
    openQuiz();
    answer({1, 1, 1, 1});
    // The fifth answer is tapped inside the helper, so that the notice arrives while the match is
    // on its way.
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("MatchMeQuizPopup.answer_1_btn"); });
    EXPECT_THAT(matches(), SizeIs(1)) << "the match is not sent again";
    test::waitForPopupUnphotographed(game, "MatchMeQuizPopup");
    EXPECT_TRUE(game.showsText("NO MATCH YET"));
    // With creating open, the page has two buttons and the search is the first of btn_set_2; with
    // creating locked, the search stands alone in btn_set_1.
    game.tap("MatchMeQuizPopup.btn_set_2.btn_1");
    game.waitForPopup("ClanSearchPopup");
}

TEST_F(MatchMeJourney, AnUnplacedPlayerIsOfferedTheSearchAndCreatingUnlessItIsLocked)
{
    launch(R"({"locked_features": {"clan_create": 3}})");
    // The refusal comes as an ordinary reply with status 1, which the quiz takes as a player who
    // was not placed.
    server.reply("FindClanMatchMe", R"({"ResponseMetadata": {"status": 1, "message": "No room."}})");
    openQuiz();
    answer({0, 0, 0, 0, 0});
    // Photographed below under a name of its own: the quiz's own picture is its first question.
    test::waitForPopupUnphotographed(game, "MatchMeQuizPopup");
    EXPECT_TRUE(game.showsText("NO MATCH YET"));
    EXPECT_TRUE(game.isShown("MatchMeQuizPopup.btn_set_1.btn_1")) << "search alone, for creating is locked";
    EXPECT_FALSE(game.isShown("MatchMeQuizPopup.btn_set_2.btn_2"));
    game.screenshot("MatchMeQuizPopupNotPlaced");
    game.back();
    game.settle();
    EXPECT_EQ(game.popupName(), "MatchMeQuizPopup") << "the result page ignores the back key";
    game.tap("MatchMeQuizPopup.btn_set_1.btn_1");
    game.waitForPopup("ClanSearchPopup");
}

TEST_F(MatchMeJourney, AMatchThatAServerNoticeAnsweredShowsThePageOfNoMatch)
{
    launch(kClanless);
    openQuiz();
    server.order("FindClanMatchMe", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    answer({0, 0, 0, 0, 0});
    // The alert stands before the outcome, so it has to be answered before the page of no match is
    // looked for.
    game.answerAlert("OK");
    game.settle();
    // The notice is the outcome in which the player was not placed: the quiz does not stay locked behind it.
    test::waitForPopupUnphotographed(game, "MatchMeQuizPopup");
    EXPECT_TRUE(game.showsText("NO MATCH YET"));
    game.tap("MatchMeQuizPopup.btn_set_2.btn_1");
    game.waitForPopup("ClanSearchPopup");
    // The notice counts as the answer to the match, so unlike a reply lost to the background it
    // leads to no second request.
    EXPECT_THAT(matches(), SizeIs(1));
}

// Runs three states of one player in turn. Each part has to end with no popup and put its own
// membership on the server before the next quiz opens, or the prompt would belong to the part
// before.
TEST_F(MatchMeJourney, MembersAreOfferedToLeaveLeadersToHandOverAndApplicantsToCancel)
{
    launch(kClanless);
    joinAs(3, "coleader");
    // joinAs changes the server's side; the refresh brings it to the client, which picks the
    // prompt.
    refreshPlayer();
    openQuiz();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("LEAVE YOUR HOUSE?")) << "a co-leader is asked like a member";
    game.screenshot("MatchMeQuizPopupLeave");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.waitForPopup("MatchMeQuizPopup");
    ASSERT_EQ(clanCalls("leave").size(), 1u);
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
    sceneStack().popAllPopup(false, true);
    game.waitForNoPopup();

    joinAs(3, "leader");
    refreshPlayer();
    openQuiz();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("YOU LEAD A HOUSE"));
    // A leader gets a single button and no way on: closing the prompt takes the quiz with it,
    // where the member above went on to the questions.
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    game.waitForNoPopup();

    // Takes the player out of the house that the part before had them lead, so that the
    // application is what the quiz finds.
    server.setAccount(R"({"clan_id": 0})");
    applyTo(4);
    refreshPlayer();
    openQuiz();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("YOU HAVE ASKED TO JOIN"));
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.waitForPopup("MatchMeQuizPopup");
    ASSERT_EQ(clanCalls("cancel").size(), 1u);
    EXPECT_EQ(clanCalls("cancel")[0]["clan_id"], "4");
}

TEST_F(MatchMeJourney, ALeaveWhoseReplyTheBackgroundLostIsSentAgainFromUnderThePrompt)
{
    launch(kClanless);
    joinAs(3, "member");
    refreshPlayer();
    openQuiz(); // over the shop, as a link opens it
    game.waitForPopup("ConfirmationPopup");
    game.holdReply("Clan");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    // Steps briefly instead of settling, so that the leave is sent but still unanswered when the
    // game goes to the background.
    game.step(2);
    game.background(); // the reply of the leave is lost with the requests on their way
    game.foreground();
    game.releaseReplies();
    game.settle();

    ASSERT_EQ(clanCalls("leave").size(), 2u) << "the quiz under its prompt sends the leave again";
    const auto pixels = server.pixels("Event");
    // The event is counted twice because it goes out with each of the two leaves, the tapped one
    // and the repeated one.
    EXPECT_EQ(
        std::ranges::count_if(pixels, [](const auto& pixel) { return pixel["action_taken"] == "initiate_quiz_close"; }),
        2);
    EXPECT_EQ(server.account()["clan_id"].GetInt(), 0);
    EXPECT_EQ(game.popupName(), "ConfirmationPopup");
    EXPECT_TRUE(game.showsText("You are not in this fashion house.")) << "the second leave finds the player gone";
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    // No popup is left once the refusal is dismissed, so the quiz under it closes as well.
    game.waitForNoPopup();
}

TEST_F(MatchMeJourney, ACancelWhoseReplyTheBackgroundLostIsSentAgainAndClosesItsDialog)
{
    launch(kClanless);
    applyTo(4);
    refreshPlayer();
    openQuiz();
    game.waitForPopup("ConfirmationPopup");
    game.holdReply("Clan");
    game.tap("ConfirmationPopup.btn_set_2.btn_2");
    game.step(2);
    game.background(); // the reply of the cancel is lost with the requests on their way
    game.foreground();
    game.releaseReplies();
    game.settle();

    ASSERT_THAT(clanCalls("cancel"), SizeIs(2)) << "the quiz under the dialog sends the cancel again";
    EXPECT_EQ(clanCalls("cancel")[1]["clan_id"], "4");
    // Unlike the repeated leave, the repeated cancel ends in no refusal: the dialog goes and the
    // quiz under it starts at its first question.
    game.waitForPopup("MatchMeQuizPopup");
    EXPECT_EQ(game.text("MatchMeQuizPopup.txt_question_num"), "1/5") << "the quiz goes on";
}

TEST_F(MatchMeJourney, TheCreateFlowKeepsTheAnswersForTheSettingsForm)
{
    server.setToggle("advanced_clan_search", true);
    launch(R"({"closet_level": 4})");
    auto data = engine::make<GenericQuizPopupSceneData>();
    // With this flag the quiz is a step of creating a clan: closing it asks first, and the last
    // answer opens the settings form instead of sending a match.
    data->createFlow = true;
    data->quizSource = GenericQuizPopupSceneData::Source::Houseless;
    openQuiz(data);
    game.tap("MatchMeQuizPopup.header.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Your house is not created yet"));
    // The first button keeps the player in the flow, so the quiz comes back and can still be
    // answered.
    game.tap("ConfirmationPopup.btn_set_2.btn_1");
    game.waitForPopup("MatchMeQuizPopup");

    answer({1, 0, 1, 0, 1});
    game.waitForPopup("GenericClanSettingsPopup");
    EXPECT_TRUE(matches().empty()) << "the answers go with the clan instead";
    // The form opens with the answers already stored, in the same format that a match would send:
    // 1, 0, 1, 0, 1 becomes 1_1,2_0,3_1,4_0,5_1.
    EXPECT_EQ(getPrefsString("user_fh_quiz_answers_" + std::to_string(playerId())), "1_1,2_0,3_1,4_0,5_1");
    game.tap("GenericClanSettingsPopup.header.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Your house is not created yet")) << "the form asks before closing";
}

TEST_F(MatchMeJourney, TheClassicInterfaceIsToldThatTheQuizNeedsTheNewOne)
{
    launch(R"({"is_classic_ui": true})");
    openQuiz();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("NOT HERE"));
    game.tap("ConfirmationPopup.btn_set_1.btn_1");
    // The quiz does not stay behind its message: one tap leaves no popup at all.
    game.waitForNoPopup();
}

} // namespace
