/*
 * Drives the popup that shows one request for advice as a thread and lets a clan mate answer it.
 * The helpers have the test server create a request, bring it into the game's cache with an
 * "Advice" get and only then push the popup, which sends a get of its own. The first opening
 * therefore accounts for two "Advice" calls, and the tests rely on that when they wait for an
 * answer as the third. Later tests hold replies while they cover the thread, close it or send the
 * game to the background, then check that it is not left busy and that its text box stands only
 * where it should.
 */
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Chat/ModalAdvicePopupScene.h"
#include "Layouts/PopupScenes/Chat/ModalAdvicePopupSceneData.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Network/ServerCall.h"
#include "Tests/Support/ChatRoom.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/OfflineTrip.h"
#include "Tests/Support/SlidingOut.h"
#include "Tests/Support/TextEntries.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/TextEditBox.h"

#include <gmock/gmock.h>

using namespace velloquin;
using testing::SizeIs;

namespace {

class AdviceModalJourney : public test::Journey {
protected:
    // What it takes to open a thread: the id to fetch and show, and the asker's name, with which
    // the quoted prefix begins.
    struct Request {
        std::int32_t id = 0;
        std::string asker;
    };

    // Creates the request on the server alone. The game knows nothing of it until fetchAdvice()
    // has run.
    Request askTheHouse()
    {
        const GameJSONValue created = server.control("create_advice", R"({"clan_id": 1})");
        return {static_cast<std::int32_t>(created["advice_id"].GetInt64()), created["name"].GetString()};
    }

    // Fetches, pushes and settles, in that order, so the thread finds its advice in the cache and
    // its own get has been answered on return. The reference owns nothing; tests that use the
    // thread after closing it hold it in an engine::Ref.
    ModalAdvicePopupScene& openThread(const Request& request)
    {
        fetchAdvice(request);
        pushThread(request);
        game.settle();
        return *sceneStack().currentPopupAs<ModalAdvicePopupScene>();
    }

    /// The thread opens on the advice in the cache, and its own ask for the advice goes out; the reply is held.
    void openThreadWithItsAdviceHeld(const Request& request)
    {
        fetchAdvice(request);
        // The hold comes after fetchAdvice() has settled, so it catches only the thread's own get.
        // Set earlier, it would catch the test's fetch and leave the cache without the advice.
        game.holdReply("Advice");
        pushThread(request);
        server.awaitCalls("Advice", 2);
    }

    // Settling at the end lets the reply reach the cache before a caller pushes the thread.
    void fetchAdvice(const Request& request)
    {
        callServer(nullptr, "Advice", {{"operation", "get"}, {"advice_id", std::to_string(request.id)}});
        game.settle();
    }

    // Returns as soon as the popup is up, without settling, so that a caller with a held reply can
    // act while the thread still waits for it.
    void pushThread(const Request& request)
    {
        auto data = engine::make<ModalAdvicePopupSceneData>();
        data->adviceId = request.id;
        data->askerName = request.asker;
        sceneStack().pushPopup("ModalAdvicePopupScene", "modal_advice", data);
        game.waitForPopup("ModalAdvicePopupScene");
    }

    // Null whenever the thread has no box up: while another popup covers it, while its own first
    // get is unanswered, and for the asker, who has nothing to answer.
    static TextEditBox* textBox() { return test::runningTextBox(); }
};

TEST_F(AdviceModalJourney, AMateGivesAdviceAfterTheQuotedPrefixAndTheThreadShowsItNextTime)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const Request request = askTheHouse();
    ModalAdvicePopupScene& thread = openThread(request);
    // A request created without "looks_count" has two pages; a later test asks for three.
    EXPECT_EQ(thread.getPageCount(), 2);
    EXPECT_TRUE(game.showsText("No advice yet. Be the first to help."));
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getText(), thread.getQuotePrefix());
    // rfind() with position 0 can match only at the start, so this tests for a prefix. For an
    // asker called Mira the text has to begin with "@Mira @".
    EXPECT_EQ(thread.getQuotePrefix().rfind("@" + request.asker + " @", 0), 0u);
    game.screenshot("ModalAdvicePopupScene");

    // The prefix alone, even with Enter's line feed, is no advice.
    game.tap("txt_type");
    game.type("\n");
    game.settle();
    EXPECT_THAT(server.calls("Advice"), SizeIs(2)); // the test's and the thread's own "get"
    EXPECT_FALSE(thread.isBusy());

    textBox()->setText(thread.getQuotePrefix() + "The red shoes, surely\n");
    thread.newlineHandler();
    // The two gets come first, so the answer is the third call and stands at index 2.
    const auto given = server.awaitCalls("Advice", 3);
    EXPECT_EQ(given[2]["operation"], "give");
    // The answer goes out with its prefix but without the line feed that sent it.
    EXPECT_EQ(given[2]["advice"], thread.getQuotePrefix() + "The red shoes, surely");
    // Nothing is tapped here: the thread closes by itself once its answer has been taken.
    game.waitForNoPopup();

    openThread(request);
    EXPECT_TRUE(game.showsText("The red shoes, surely"));
    EXPECT_FALSE(game.showsText("No advice yet. Be the first to help."));
}

} // namespace

namespace {

// A row that read its text through the cache's own entries would find them replaced when it is
// built again. The thread has to fill the row from what it keeps itself.
TEST_F(AdviceModalJourney, ARowBuiltAgainReadsTheSameAfterTheCacheHasReplacedTheAdvice)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const Request request = askTheHouse();
    for (int mate = 3; mate <= 4; ++mate) {
        // Around the numbers, the raw strings supply the JSON. For request 7 and mate 3 the text
        // is {"advice_id": 7, "user_id": 3, "advice": "Advice number 3"}.
        server.control("give_advice", R"({"advice_id": )" + std::to_string(request.id) + R"(, "user_id": )" +
                                          std::to_string(mate) + R"(, "advice": "Advice number )" +
                                          std::to_string(mate) + R"("})");
    }
    ModalAdvicePopupScene& thread = openThread(request);
    // The first advice stands in cell 3, after the cells of the request itself. The 3 in the path
    // is the cell's index, while the 3 in the text is the mate's id.
    EXPECT_EQ(game.text("content.[#3].txt_msg"), "Advice number 3");

    // The row leaves the view, another reply puts new entries into the cached request in place of those the thread
    // was built from, and the row comes back.
    ScrollCell* cell = sceneStack().currentPopup->getScrollView()->getCellAtIndex(3);
    ASSERT_NE(cell, nullptr);
    // Unloading and loading the same cell by hand stands in for scrolling it out and back, so the
    // new reply can be placed exactly between the two.
    thread.unloadCell(cell);
    server.control("give_advice",
                   R"({"advice_id": )" + std::to_string(request.id) + R"(, "user_id": 2, "advice": "One more"})");
    callServer(nullptr, "Advice", {{"operation", "get"}, {"advice_id", std::to_string(request.id)}});
    game.settle();
    thread.loadAdviceCell(cell);
    EXPECT_EQ(game.text("content.[#3].txt_msg"), "Advice number 3");
}

TEST_F(AdviceModalJourney, AnAnswerThatReturnsWhileTheThreadIsCoveredLeavesItFreeToClose)
{
    game.launch({.account = R"({"clan_id": 1})"});
    ModalAdvicePopupScene& thread = openThread(askTheHouse());
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText(thread.getQuotePrefix() + "Both!");
    // The hold is set only now, with both gets answered, so it catches the answer and nothing
    // else.
    game.holdReply("Advice");
    thread.onSendBtnPressed(nullptr);
    EXPECT_TRUE(thread.isBusy());
    showConfirmation({.title = "Hold on", .body = "A moment"}, {.hidePrevious = false});
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(textBox(), nullptr); // a covered thread takes its box down
    game.releaseReplies();
    game.settle();
    // The reply finds the thread covered and without its box, and the busy state has to end all
    // the same. Unlike an answer taken in the open, this one leaves the thread standing, and the
    // back key below shows that it can then be left.
    EXPECT_FALSE(thread.isBusy());
    game.tapText("YES");
    game.waitUntil([] { return sceneStack().isCurrentPopup("ModalAdvicePopupScene"); }, "the thread");
    game.back();
    game.waitForNoPopup();
}

TEST_F(AdviceModalJourney, AnAnswerThatANoticeAnswersOrThatTheReturnFromTheBackgroundDropsLeavesTheThreadToTryAgain)
{
    game.launch({.account = R"({"clan_id": 1})"});
    ModalAdvicePopupScene& thread = openThread(askTheHouse());
    ASSERT_NE(textBox(), nullptr);
    // The text is put into the box once and compared after each of the two interruptions, so words
    // lost by either would show.
    const std::string answer = thread.getQuotePrefix() + "Both!";

    // A notice of the server that only informs answers the advice.
    server.order("Advice", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    textBox()->setText(answer);
    thread.onSendBtnPressed(nullptr);
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(thread.isBusy());
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getText(), answer);

    // The player leaves with the advice on its way and comes back: the calls still out are given up.
    game.holdReply("Advice");
    // Nothing is typed again before this press, so it sends the words that outlasted the notice.
    thread.onSendBtnPressed(nullptr);
    // Two gets, the answer met by the notice and this one make four.
    server.awaitCalls("Advice", 4);
    test::leaveAndComeBackOffline(game);
    ASSERT_EQ(game.popupName(), "ModalAdvicePopupScene");
    // No reply will come for a call that was given up, so the return itself has to end the busy
    // state.
    EXPECT_FALSE(thread.isBusy());
    ASSERT_NE(textBox(), nullptr);
    EXPECT_EQ(textBox()->getText(), answer);
    game.back();
    game.waitForNoPopup();
}

TEST_F(AdviceModalJourney, EnterWhileTheThreadLeavesByItsCloseOrBackButtonGivesNoAdvice)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const Request request = askTheHouse();
    for (const char* button : {"btn_close", "btn_back"}) {
        // Adds the button's name to any failure in this round, since both rounds share the same
        // lines.
        SCOPED_TRACE(button);
        // The Ref keeps the thread alive past its closing, because newlineHandler() is called on
        // it after the button has been tapped.
        const engine::Ref<ModalAdvicePopupScene> thread = &openThread(request);
        ASSERT_NE(textBox(), nullptr);
        textBox()->setText(thread->getQuotePrefix() + "Both!");
        // The keyboard stays up while the thread goes.
        game.tap(button);
        thread->newlineHandler();
        game.waitForNoPopup();
        // Each round adds its own gets, so the calls are checked by operation and not by number.
        for (const auto& call : server.calls("Advice"))
            EXPECT_NE(call["operation"], "give");
    }
}

/// The back button leaves while an advice is out; its answer comes while the thread slides away.
TEST_F(AdviceModalJourney, AnAdviceAnsweredAfterTheBackButtonLeavesThePopupUnderTheThread)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const Request request = askTheHouse();
    // Pushed first so that it lies under the thread. If the late reply closed something once more,
    // this popup would be the one to go.
    showConfirmation({.title = "Under", .body = "The thread's way back"}, {.hidePrevious = false});
    game.waitForPopup("ConfirmationPopup");
    const engine::Ref<ModalAdvicePopupScene> thread = &openThread(request);
    ASSERT_NE(textBox(), nullptr);
    textBox()->setText(thread->getQuotePrefix() + "Both!");
    game.holdReply("Advice");
    thread->onSendBtnPressed(nullptr);
    server.awaitCalls("Advice", 3);
    game.tap("btn_back");
    // One step begins the slide. The assertion below makes sure that the reply is released while
    // the thread is still on its way out.
    game.step();
    ASSERT_TRUE(thread->isRunning()) << "the thread slides away";
    game.releaseReplies();
    game.settle();
    EXPECT_FALSE(thread->isBusy());
    EXPECT_EQ(game.popupName(), "ConfirmationPopup");
}

// The thread has no box while its own get is out. When that call is given up there is no reply to
// wait for, and the box has to be built even so, or the player could read the thread but not
// answer.
TEST_F(AdviceModalJourney, AThreadWhoseAdviceTheReturnFromTheBackgroundDropsBuildsItsBoxAllTheSame)
{
    game.launch({.account = R"({"clan_id": 1})"});
    openThreadWithItsAdviceHeld(askTheHouse());
    EXPECT_EQ(textBox(), nullptr);
    test::leaveAndComeBackOffline(game);
    ASSERT_EQ(game.popupName(), "ModalAdvicePopupScene");
    EXPECT_NE(textBox(), nullptr);
}

/// Every popup is closed, as for a link, while the thread's advice is on its way; it comes while the thread slides
/// away, and puts up no box to answer in over the screen that the player is taken to.
TEST_F(AdviceModalJourney, AThreadClosedWithEveryPopupWhileItsAdviceCameBuildsNoBox)
{
    game.launch({.account = R"({"clan_id": 1})"});
    openThreadWithItsAdviceHeld(askTheHouse());
    // Taken before the stack is emptied, so that the popup can still be watched while it slides
    // out.
    const engine::Ref<PopupScene> thread = sceneStack().currentPopup;
    sceneStack().popAllPopup(false, true);
    EXPECT_EQ(test::framesShowingUntilItHasGone(game, *thread, [] { return textBox() != nullptr; }), 0);
}

/// The player types an answer, and every popup is closed at once, as for a link: the box and its keyboard go at once,
/// and stand over the screen beneath for none of the frames in which the thread slides out.
TEST_F(AdviceModalJourney, AThreadClosedWithEveryPopupWhileTheAnswerIsTypedPutsItsBoxAwayAtOnce)
{
    game.launch({.account = R"({"clan_id": 1})"});
    openThread(askTheHouse());
    game.tap("txt_type");
    game.type("The red");
    // Held in a Ref so that the box can be asked whether it is still editing after the thread has
    // put it away.
    const engine::Ref<TextEditBox> box = textBox();
    ASSERT_NE(box, nullptr);
    // The box must be editing before the popups are closed; otherwise finding it idle afterwards
    // would prove nothing.
    ASSERT_TRUE(box->isEditing());
    const engine::Ref<PopupScene> thread = sceneStack().currentPopup;

    sceneStack().popAllPopup(false, true);
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(test::showsTextEntry(*thread));
    int framesWithTheBox = 0;
    int frames = 0;
    // Steps one frame at a time until the thread has stopped running and looks for the text entry
    // in each. The frames are counted as well, because a loop that ran hardly at all would also
    // report none with the box.
    for (; thread->isRunning(); ++frames) {
        game.step();
        framesWithTheBox += test::showsTextEntry(*thread) ? 1 : 0;
    }
    EXPECT_GT(frames, 2) << "the thread slides out";
    EXPECT_EQ(framesWithTheBox, 0);
    game.settle();
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the keyboard's end gives the touches back";
}

TEST_F(AdviceModalJourney, TheAskersAndTheGiversPicturesOpenTheirProfilesAndTheInfoShowsTheEventToReadOnly)
{
    game.launch({.account = R"({"clan_id": 1})"});
    // Created here and not through askTheHouse(), because the asker's user id is needed too and
    // Request does not carry it.
    const GameJSONValue created = server.control("create_advice", R"({"clan_id": 1})");
    const Request request{static_cast<std::int32_t>(created["advice_id"].GetInt64()), created["name"].GetString()};
    const auto asker = static_cast<std::int32_t>(created["user_id"].GetInt64());
    constexpr std::int32_t kGiver = 3;
    server.control("give_advice", R"({"advice_id": )" + std::to_string(request.id) + R"(, "user_id": )" +
                                      std::to_string(kGiver) + R"(, "advice": "The blue, with pearls"})");
    openThread(request);
    EXPECT_EQ(game.text("content.[#3].txt_msg"), "The blue, with pearls");
    game.screenshot("ModalAdvicePopupScene-advice");

    // The profile takes the thread's place; the thread is built anew as the profile goes back to it.
    const auto profileBehind = [&](const char* picture) {
        game.tap(picture);
        game.waitForPopup(getModalProfilePopupName());
        const auto* profile = sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>();
        // The id is read before going back, while the profile and its data are still there. Scene
        // data of another type gives 0, which fails the comparison instead of reading through
        // null.
        const auto opened = profile ? profile->userId : 0;
        game.tap("btn_back");
        game.waitForPopup("ModalAdvicePopupScene");
        game.settle();
        return opened;
    };
    // Cell 1 carries the asker's picture and cell 3 that of the first adviser.
    EXPECT_EQ(profileBehind("content.[#1].profile_img.btn"), asker);
    EXPECT_EQ(profileBehind("content.[#3].profile_img.btn"), kGiver);

    game.tap("btn_info");
    game.waitForPopup("EventDetailsPopup");
    const auto* details = sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isViewOnly);
}

TEST_F(AdviceModalJourney, ThreeLooksGiveThreeDotsAndTurningThePageLightsTheNextOneOnly)
{
    game.launch({.account = R"({"clan_id": 1})"});
    const GameJSONValue created = server.control("create_advice", R"({"clan_id": 1, "looks_count": 3})");
    ModalAdvicePopupScene& thread =
        openThread({static_cast<std::int32_t>(created["advice_id"].GetInt64()), created["name"].GetString()});
    EXPECT_EQ(thread.getPageCount(), 3);
    // Reads the dots by their tags, which are the page numbers from 0. A dot counts as lit only if
    // its "on" picture shows and its "off" picture does not, so one showing both, or a missing
    // one, counts as unlit.
    const auto lit = [&] {
        std::vector<bool> dots;
        for (int page = 0; page < 3; ++page) {
            auto* dot = dynamic_cast<PlacableLayout*>(thread.findOptional("nav")->getChildByTag(page));
            dots.push_back(dot && dot->findOptional("nav_on")->isVisible() &&
                           !dot->findOptional("nav_off")->isVisible());
        }
        return dots;
    };
    EXPECT_THAT(lit(), testing::ElementsAre(true, false, false));
    // A fling to the left goes one page on: from {true, false, false} to {false, true, false},
    // with the first dot going out as the second lights.
    game.fling("avatar_content", {-300, 0});
    game.settle();
    EXPECT_THAT(lit(), testing::ElementsAre(false, true, false));
}

TEST_F(AdviceModalJourney, TheAskerReadsTheThreadWithNoBoxToAnswerIn)
{
    game.launch({.account = R"({"clan_id": 1, "user_name": "Mira"})"});
    // The request has to be the player's own. askTheHouse() makes one by somebody else, whose
    // thread does offer a box.
    const std::int32_t adviceId = test::askTheHouseForAdvice(game, server);
    ASSERT_GT(adviceId, 0);
    openThread({adviceId, "Mira"});
    EXPECT_EQ(textBox(), nullptr);
    EXPECT_TRUE(game.showsText("Your house will answer here."));
    // The character count belongs to writing an answer, so it has to be hidden along with the box.
    EXPECT_FALSE(game.isShown("txt_char_count"));
}

// The result lies in the two screenshots; the steps only bring each popup to rest before its
// picture is taken, the thread inside openThread() and the composer once a look fills its first
// slot.
TEST_F(AdviceModalJourney, OnATabletTheThreadAndTheComposersKeepTheirShape)
{
    game.launch({.device = {.profile = test::kTablet}, .account = R"({"clan_id": 1})"});
    const Request request = askTheHouse();
    openThread(request);
    game.screenshot("ModalAdvicePopupScene");
    game.back();
    game.waitForNoPopup();

    auto composer = engine::make<ChatAdviceEditSceneData>();
    composer->presetLookUrl = server.control("sample_look")["url"].GetString();
    sceneStack().pushPopup("ChatAdviceEditPopup", "chat_advice_edit", composer);
    game.waitForPopup("ChatAdviceEditPopup");
    game.tap("btn_add_1");
    game.settle();
    game.screenshot("ChatAdviceEditPopup");
}

} // namespace
