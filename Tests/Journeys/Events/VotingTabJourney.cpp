#include "Controllers/Events/VoteController.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/JudgingLayoutUltra.h"
#include "Layouts/Events/VoteAlertLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/FrameworkRig.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableSprite.h"
#include "UI/Widgets/SpinningWheelLayout.h"

#include <fmt/core.h>

#include <algorithm>

using namespace velloquin;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

/// Stands in for the events hub on its voting tab: it hosts the board as the hub does, and passes on its hooks.
class VotingHub : public LevelOne {
public:
    // The controller is made on the first run and kept on later ones, so repeated requests do not
    // replace the board or lose its progress.
    void runRequests() override
    {
        LevelOne::runRequests();
        if (controller)
            return;
        controller = engine::make<VoteController>(this, getSceneData());
        controller->initialize();
    }
    void sceneRegainedFocus() override
    {
        LevelOne::sceneRegainedFocus();
        if (controller)
            controller->sceneRegainedFocus();
    }
    // The controller does not exist until runRequests has run, so the hook does nothing before
    // that.
    void onApplicationWillEnterForeground() override
    {
        if (controller)
            controller->onApplicationWillEnterForeground();
    }

    // Null until the first runRequests; the fixture's board() checks for this.
    engine::Ref<VoteController> controller;
};

class VotingTabJourney : public test::Journey {
protected:
    static constexpr int kEvent = 4;
    // Pairs in one batch, as in the "0/10" of the header. Each pair has two looks, which makes 20
    // pictures.
    static constexpr int kBatchPairs = 10;

    // Prepares everything up to a running game but does not open the tab, so a test can hold
    // replies or load models in between.
    void launch(const std::string& account = "{}", const desktop::DeviceProfile& device = test::kPhone)
    {
        test::FrameworkRig::standIn<VotingHub>({"EventsScene"});
        server.control("set_voting", R"({"open": false})");
        // Doubled braces are fmt's escape for single ones, so with event 4 this sends {"open":
        // true, "event_id": 4}.
        server.control("set_voting", fmt::format(R"({{"open": true, "event_id": {}}})", kEvent));
        test::GameDriver::Launch options;
        options.account = account;
        options.device.profile = device;
        game.launch(options);
    }

    /// The hub's voting tab, as an entry short of tickets opens it for `gotoEvent`.
    void openTab(const std::string& account = "{}", std::int64_t gotoEvent = -1,
                 const desktop::DeviceProfile& device = test::kPhone)
    {
        launch(account, device);
        showTab(gotoEvent);
    }

    // Opens the tab in a game already launched. The event id travels as gotoId in the scene data,
    // which the hub hands to its controller; tests without an event pass -1.
    void showTab(std::int64_t gotoEvent)
    {
        auto data = engine::make<LevelOneData>();
        data->gotoId = gotoEvent;
        SwitchSceneManager::switchScene(SceneType::Voting, data);
        game.waitForScene("EventsScene");
        // The board is null until the hub has made its controller, so it is tested before its
        // banner is asked for.
        game.waitUntil([] { return board() && board()->getVoteAlert(); }, "the voting banner");
        game.settle();
    }

    // Needed before any vote. The banner's button alone is not enough: the wait ends once the left
    // vote button takes touches and the board itself allows voting.
    void closeBanner()
    {
        game.tap("vote_alert_ultra.btn_1");
        game.waitUntil(
            [] {
                const auto* vote = board()->findOptional<PlacableSprite>("avatar_left.btn_vote");
                return vote && vote->getIsTouchEnabled() && board()->getCanVote();
            },
            "the pair to take votes");
    }

    // Looks the board up afresh on each call and gives null when another scene is current or the
    // hub has no controller yet. A pointer kept from here goes stale when the tab is rebuilt.
    static JudgingLayoutUltra* board()
    {
        auto* hub = dynamic_cast<VotingHub*>(sceneStack().currentScene.get());
        return hub && hub->controller ? hub->controller->getBoard() : nullptr;
    }
};

TEST_F(VotingTabJourney, TheBannerHoldsVotingBackUntilItsVoteButtonThenTheCountFollowsTheVotes)
{
    openTab();
    game.screenshot("VoteAlertLayout");
    EXPECT_FALSE(game.isShown("vote_ultra.header"));
    EXPECT_FALSE(board()->getCanVote());
    EXPECT_FALSE(game.find("vote_notification"));

    closeBanner();
    EXPECT_TRUE(game.isShown("vote_ultra.header"));
    EXPECT_EQ(game.text("header.count.txt"), "0/10");
    // The pair and its rating are read before the tap, because the vote moves the board on and the
    // stars are compared with the rating from before it.
    const OutfitPair pair = board()->shownPair();
    const float rating = board()->round().votesOf(pair.left).winRating;
    game.tap("avatar_left.btn_vote");
    // A few steps instead of a full settle, so the results are still on screen when they are read
    // and pictured.
    game.step(3);
    EXPECT_EQ(game.text("header.count.txt"), "1/10");
    EXPECT_EQ(game.text("avatar_left.results.panel.txt_rating"), ratingStarsText(rating));
    game.screenshot("JudgingLayoutUltra-results");
    game.settle();
    const auto votes = server.calls("SubmitVote");
    ASSERT_THAT(votes, SizeIs(1));
    EXPECT_EQ(votes[0]["outfit_pair"], fmt::format("{}_{}", pair.left, pair.right));
    // The two numbers stand for the left and right look: 1_-1 when the left wins, -1_1 when the
    // right does, 0_0 for an even vote.
    EXPECT_EQ(votes[0]["vote_pair"], "1_-1");
}

TEST_F(VotingTabJourney, OnATabletTheLooksFillTheTabAndVoteAlike)
{
    openTab("{}", kEvent, test::kTablet);
    EXPECT_TRUE(game.isShown("vote_notification.txt")) << "the notice of the event above the banner";
    game.screenshot("VoteAlertLayout-tickets");
    closeBanner();
    game.tap("avatar_right.btn_vote");
    game.step(3);
    EXPECT_TRUE(game.isShown("avatar_right.results.panel.vote"));
    game.screenshot("JudgingLayoutUltra-results");
    game.settle();
    ASSERT_THAT(server.calls("SubmitVote"), SizeIs(1));
    EXPECT_EQ(server.calls("SubmitVote")[0]["vote_pair"], "-1_1");
}

TEST_F(VotingTabJourney, TheBannerCoversTheWheelsOfLooksStillLoadingAndStaysUnderTheButtons)
{
    // The tab is not opened yet: the holds have to be in place before it asks for its pictures.
    launch();
    // Every picture of the batch, those of the pair on screen among them.
    for (int picture = 0; picture < 2 * kBatchPairs; ++picture)
        game.holdReply("/default/");
    showTab(-1);
    JudgingLayoutUltra& shown = *board();
    std::vector<const engine::Node*> wheels;
    for (const engine::Node* child : shown.getChildren()) {
        if (dynamic_cast<const SpinningWheelLayout*>(child) && child->isVisible())
            wheels.push_back(child);
    }
    ASSERT_FALSE(wheels.empty()) << "a look still loading";

    // Sorting first makes the order of the children the order of drawing, so a higher index means
    // drawn later and on top.
    shown.sortChildren();
    const auto& order = shown.getChildren();
    // A node that is not a direct child gets the index past the end, as if drawn last. That would
    // let some comparisons below pass wrongly, hence the parent checks on the alert container and
    // the buttons.
    const auto drawnAt = [&order](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const engine::Node* alerts = shown.find("alert_container");
    ASSERT_EQ(alerts->getParent(), &shown);
    for (const engine::Node* wheel : wheels)
        EXPECT_GT(drawnAt(alerts), drawnAt(wheel));
    for (const char* above : {"btn_equal", "btn_skip", "header"}) {
        SCOPED_TRACE(above);
        ASSERT_EQ(shown.find(above)->getParent(), &shown);
        EXPECT_LT(drawnAt(alerts), drawnAt(shown.find(above)));
    }
    // No parent check is needed here: a look outside the children would get the highest index and
    // fail the comparison.
    for (const char* look : {"avatar_left", "avatar_right"})
        EXPECT_GT(drawnAt(alerts), drawnAt(shown.find(look))) << look;
    game.releaseReplies();
}

TEST_F(VotingTabJourney, EqualAndSkipSendAnEvenVote)
{
    openTab();
    closeBanner();
    for (const char* button : {"vote_ultra.btn_equal", "vote_ultra.btn_skip"}) {
        SCOPED_TRACE(button);
        // Cleared on each pass, so the count of one belongs to the button under test.
        server.clearJournal();
        game.tap(button);
        game.settle();
        const auto votes = server.calls("SubmitVote");
        ASSERT_THAT(votes, SizeIs(1));
        EXPECT_EQ(votes[0]["vote_pair"], "0_0");
        EXPECT_EQ(votes[0]["outfit_winner"], "0");
        // The next button can only vote once the following pair is ready; without this wait the
        // second pass could tap a board that refuses it.
        game.waitUntil([] { return board()->getCanVote(); }, "the next pair");
    }
}

TEST_F(VotingTabJourney, APairWhosePicturesComeAfterItsSkipTakesNoFurtherVote)
{
    openTab();
    closeBanner();
    const OutfitPair skipped = board()->shownPair();
    game.tap("vote_ultra.btn_skip");
    // Waits for the reply alone and does not settle, since the steps that follow need the skipped
    // pair still on the board.
    game.waitUntil([] { return !ActionDataManager::singleton()->isActionRunning("SubmitVote"); }, "the skip's reply",
                   1);
    // The pair's pictures report while the results of the skip still show, as those of a pair skipped before they
    // came do.
    for (const char* path : {"avatar_left.avatar_btn", "avatar_right.avatar_btn"})
        board()->avatarBGLoaded(board()->find<DynamicButton>(path));
    game.step(12);
    // If the board had already moved on, the calls below would be voting on a fresh pair and the
    // test would prove nothing.
    ASSERT_EQ(board()->shownPair(), skipped);
    // The handlers are called directly, past any disabled button, so the board itself has to turn
    // the extra vote and skip down.
    board()->activateVoteBtn(board()->find("avatar_left.btn_vote"));
    board()->voteSkip(board()->find("btn_skip"));
    game.settle();
    const auto votes = server.calls("SubmitVote");
    ASSERT_THAT(votes, SizeIs(1));
    EXPECT_EQ(votes[0]["outfit_pair"], fmt::format("{}_{}", skipped.left, skipped.right));
}

TEST_F(VotingTabJourney, TheHeartFollowsTheLikesOfTheReply)
{
    openTab();
    closeBanner();
    const OutfitPair pair = board()->shownPair();
    game.tap("avatar_right.options.btn_1");
    game.settle();
    ASSERT_THAT(server.calls("LikeOutfit"), SizeIs(1));
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(pair.right));
    // A like is separate from a vote: it sends no SubmitVote, and only the heart of the liked look
    // fills.
    EXPECT_THAT(server.calls("SubmitVote"), SizeIs(0));
    EXPECT_EQ(game.text("avatar_right.options.btn_1"), HudTopLayout::getFontSymbol("heart"));
    EXPECT_EQ(game.text("avatar_left.options.btn_1"), HudTopLayout::getFontSymbol("heart_outline"));
}

/// A like that the server refuses gives the heart back empty, and the heart takes the next tap.
TEST_F(VotingTabJourney, ARefusedLikeGivesTheHeartBackAndItTakesTapsAgain)
{
    openTab();
    closeBanner();
    // The refusal answers only the first like. The second tap gets the ordinary reply and fills
    // the heart.
    server.reply("LikeOutfit", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("avatar_right.options.btn_1");
    game.settle();
    ASSERT_THAT(server.calls("LikeOutfit"), SizeIs(1));
    EXPECT_EQ(game.text("avatar_right.options.btn_1"), HudTopLayout::getFontSymbol("heart_outline"));

    game.tap("avatar_right.options.btn_1");
    game.settle();
    // The journal was not cleared in between, so two counts the refused like and the accepted one.
    EXPECT_THAT(server.calls("LikeOutfit"), SizeIs(2));
    EXPECT_EQ(game.text("avatar_right.options.btn_1"), HudTopLayout::getFontSymbol("heart"));
}

TEST_F(VotingTabJourney, AnEntryShortOfTicketsShowsHowManyMoreItTakes)
{
    openTab(R"({"tickets": 3})", kEvent);
    game.screenshot("VoteAlertLayout-tickets");
    const std::int32_t cost = readField(std::int64_t{kEvent}, &EventDataObject::ticketCost);
    // The cost comes from the event's model, not from a fixed number. It has to exceed the 3
    // tickets held, or nothing would be missing; a cost of 10, for instance, would read "7 more".
    ASSERT_GT(cost, 3);
    EXPECT_THAT(game.text("vote_notification.txt"), HasSubstr(std::to_string(cost - 3) + " more"));
    EXPECT_TRUE(game.isShown("vote_notification.btn_1"));
    EXPECT_FALSE(game.isShown("vote_notification.btn_2"));
    closeBanner();
    // The notice goes away together with the banner.
    EXPECT_FALSE(game.find("vote_notification"));
}

TEST_F(VotingTabJourney, TheNoticesArrowTakesThePlayerIntoAnOpenEvent)
{
    openTab(R"({"tickets": 3})", kEvent);
    game.tap("vote_notification.btn_1");
    game.settle();
    const auto entries = server.calls("InitializeEvent");
    // Exactly one entry is sent, for the event the tab was opened with.
    ASSERT_THAT(entries, SizeIs(1));
    EXPECT_EQ(entries[0]["event_id"], std::to_string(kEvent));
}

TEST_F(VotingTabJourney, WithEnoughTicketsTheNoticeSaysSo)
{
    openTab(R"({"tickets": 100})", kEvent);
    // The reverse of the short entry: with 100 tickets btn_2 takes the place of btn_1.
    EXPECT_FALSE(game.isShown("vote_notification.btn_1"));
    EXPECT_TRUE(game.isShown("vote_notification.btn_2"));
    EXPECT_THAT(game.text("vote_notification.txt"), HasSubstr("enough"));
}

TEST_F(VotingTabJourney, AnEventWhoseEntryHasEndedOffersTheChallengeTimerOnce)
{
    // Launches without opening the tab, because the id of the event to open it for has to be asked
    // from the server first.
    launch(R"({"tickets": 100})");
    const auto inVoting = server.control("find_events", R"({"kind": "limited", "status": "vote"})");
    // Asserted because the first element is read below.
    ASSERT_GT(inVoting.Size(), 0u);
    // The feed brings the models of the events in voting.
    callServer(nullptr, "GetUserEventStories");
    game.settle();
    const std::int64_t ended = inVoting[0]["id"].GetInt64();
    // Makes sure the feed did bring the model before the tab is opened for that event.
    ASSERT_TRUE(readModel<EventDataObject>(ended));
    showTab(ended);
    game.tap("vote_notification.btn_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(game.text("txt_title"), localized("challenge_timer_confirm_title"));
    // The notice's arrows act once.
    board()->activateEventBtn(nullptr);
    game.settle();
    // The confirmation from the tap is the one popup counted; a second one opened by the repeated
    // call would raise the number.
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
}

TEST_F(VotingTabJourney, ABackgroundReturnRebuildsTheTab)
{
    openTab();
    // Held, so that the new board cannot take the old one's place in memory.
    const engine::Ref<JudgingLayoutUltra> before(board());
    game.background();
    game.foreground();
    // The address tells the new board from the old one, and the null check covers a moment with no
    // board at all. Waiting for the banner too means the new board has got as far as a freshly
    // opened tab.
    game.waitUntil([&before] { return board() && board() != before.get() && board()->getVoteAlert(); }, "a new board");
}

} // namespace
