/*
 * Plays the voting board against the test server and checks what it sends and shows: votes,
 * ratings, likes, reports, the loading of pictures and garments, and the ways in which each can
 * fail. A typical test opens the board, starts voting, notes the pair on screen, taps a widget by
 * its path and reads the server's record of calls. A few steps after a tap show the results of the
 * vote, while settling lets the reply come in, so the two are not interchangeable. Toggles and
 * game data are set before the board opens, and replies are held or made to fail before the action
 * that asks for them.
 */
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Render/TextureCache.h"
#include "Layouts/Events/JudgingLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Network/ActionDataManager.h"
#include "Tests/Journeys/Events/VotingBoard.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableSprite.h"
#include "UI/Widgets/ProgressBar.h"
#include "UI/Widgets/RatingLayout.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace velloquin;
using testing::SizeIs;

namespace {

class VotingJourney : public test::VotingBoard {};

/// Takes the look's picture out of the device's cache, and gives the part of its address by which the server is told to
/// hold or refuse it.
std::string dropPicture(std::int64_t look)
{
    const std::string url = readField(look, &UserOutfitDataObject::avatarUrl);
    // The later pairs are fetched ahead, so a picture may already be on disk, and the board would
    // then not ask the server for it: a hold or a fault would do nothing. The path must be built
    // with the same two names that the board uses. Removing a file that is not there does no harm.
    // Look 12 gives "default/12.png".
    std::filesystem::remove(DynamicButton::renderedLookPathOnDisk(url, "voting", "default"));
    return fmt::format("default/{}.png", look);
}

TEST_F(VotingJourney, AVoteForTheLeftLookSendsThePairAndShowsTheNextOneAfterTheReply)
{
    openClassicBoard();
    EXPECT_THAT(server.calls("PrepForJudging"), SizeIs(1));
    startVoting();
    // Kept as a copy, because the board moves on to another pair after the vote.
    const OutfitPair first = board().shownPair();

    game.tap("avatar_left.btn_vote");
    game.step(3);
    EXPECT_TRUE(game.isShown("avatar_left.results.panel.vote"));
    EXPECT_FALSE(game.isShown("avatar_right.results.panel.vote"));
    EXPECT_EQ(game.text("avatar_left.results.panel.vote.txt_vote"), "YOUR VOTE");
    game.screenshot("JudgingLayout-results");
    game.settle();

    const auto votes = server.calls("SubmitVote");
    ASSERT_THAT(votes, SizeIs(1));
    EXPECT_EQ(votes[0]["event_id"], std::to_string(kEvent));
    // The left look comes first: looks 12 and 15 are sent as "12_15", with 12 as the winner. The
    // marks in vote_pair follow the same order, 1 for the left and -1 for the right.
    EXPECT_EQ(votes[0]["outfit_pair"], fmt::format("{}_{}", first.left, first.right));
    EXPECT_EQ(votes[0]["outfit_winner"], std::to_string(first.left));
    EXPECT_EQ(votes[0]["vote_pair"], "1_-1");
    // One vote of a batch of ten fills a tenth of the meter.
    EXPECT_FLOAT_EQ(board().find<ProgressBar>("header.meter.bar")->currentProgress, 0.1f);

    waitForVotes();
    EXPECT_NE(board().shownPair(), first);
    // Each pair brings its owners' pictures in place of the last ones.
    for (const bool left : {true, false})
        EXPECT_EQ(board().find(side(left, "results.panel.profile_img"))->getChildrenCount(), 1u);
}

/// The stars of each look count its own win rating in half stars: a look of 2.3 shows two stars, never the five that
/// the stars' layout starts with.
TEST_F(VotingJourney, EachLookShowsItsOwnRatingInStars)
{
    openClassicBoard();
    startVoting();
    const OutfitPair pair = board().shownPair();
    game.tap("avatar_left.btn_vote");
    // Gives the results panel more time than the three steps used elsewhere, so that the stars are
    // in the screenshot.
    game.step(30);
    game.screenshot("JudgingLayout-rating");
    for (const bool left : {true, false}) {
        const float rating = board().round().votesOf(left ? pair.left : pair.right).winRating;
        ASSERT_GT(rating, 0) << "the sample world rates every entry";
        // From 4.5 on all five stars would show, just as in the untouched layout, and the test
        // could not tell the two apart.
        ASSERT_LT(rating, 4.5f) << "a rating that fills fewer than five stars";
        // Counts half stars, then rounds up to whole star nodes: 2.3 gives 4 halves and 2 stars,
        // while 2.5 gives 5 halves and 3 stars, the third of them a half.
        const int stars = (static_cast<int>(rating * 2) + 1) / 2;
        // The stars' layout bears the placeholder's name, so the path reaches the stars themselves.
        const auto* shown = board().find<RatingLayout>(side(left, "results.panel.rating"));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        for (int star = 1; star <= RatingLayout::kStarCount; ++star)
            EXPECT_EQ(shown->find(fmt::format("star_{}", star))->isVisible(), star <= stars)
                << side(left, "") << " rated " << rating << ", star " << star;
    }
}

TEST_F(VotingJourney, ThePicturesOfTheLaterPairsAreFetchedAheadAndNotAgain)
{
    openClassicBoard();
    startVoting();
    game.settle();
    // Counts how often the server was asked for a look's picture, so that 1 means fetched and not
    // fetched again.
    const auto fetches = [this](std::int64_t look) {
        return server.downloads(fmt::format("default/{}.png", look)).size();
    };
    // A copy, since the vote below changes the board's own queue. One pair of the ten is on
    // screen, which leaves nine.
    const std::deque<OutfitPair> later = board().round().queue;
    ASSERT_EQ(later.size(), 9u);
    for (const OutfitPair& pair : later) {
        EXPECT_EQ(fetches(pair.left), 1u) << pair.left;
        EXPECT_EQ(fetches(pair.right), 1u) << pair.right;
    }
    game.tap("avatar_left.btn_vote");
    // While the results of the vote show, the next pair's pictures are decoded from the cache.
    const auto decoded = [&later] {
        // Looks at the front pair alone, the next to be shown. A texture under the file's path
        // means that the picture is in memory and not just on disk.
        return std::ranges::all_of(std::array{later.front().left, later.front().right}, [](std::int64_t look) {
            const std::string url = readField(look, &UserOutfitDataObject::avatarUrl);
            return engine::textureCache().getTextureForKey(
                       DynamicButton::renderedLookPathOnDisk(url, "voting", "default")) != nullptr;
        });
    };
    game.waitUntil(decoded, "the next pair's pictures decoded");
    // Has to follow the wait directly: it shows that decoding was done before the results went,
    // not when the new pair came up.
    EXPECT_TRUE(game.isShown("avatar_left.results.panel.vote")) << "still the results of the vote";
    game.settle();
    waitForVotes();
    ASSERT_EQ(board().shownPair(), later.front());
    // Still one fetch after the pair has been shown, so the board used the picture that was
    // fetched ahead.
    EXPECT_EQ(fetches(later.front().left), 1u);
    EXPECT_EQ(fetches(later.front().right), 1u);
    // Both pictures faded out with the results of the vote; both show again.
    game.settle();
    for (const bool left : {true, false})
        EXPECT_EQ(board().find(side(left, "avatar_btn"))->getOpacity(), 255) << left;
}

TEST_F(VotingJourney, EachButtonSendsItsMarksAndShowsTheVoteOnTheSidesItFavours)
{
    // The up and down buttons of the compare column are hidden without this toggle, and two of the
    // cases tap them.
    server.setToggle("double_voting", true);
    openClassicBoard();
    startVoting();
    struct Case {
        const char* button;
        const char* votePair;
        int winner; ///< 0 none, 1 left, 2 right
        bool leftMarked;
        bool rightMarked;
    };
    // The marks are sent left first, then right. Up favours both looks and down neither; equal and
    // skip both send "0_0". A single winner exists only where one look is favoured, so the other
    // cases name 0.
    for (const Case& vote :
         {Case{"avatar_right.btn_vote", "-1_1", 2, false, true}, Case{"compare.up.btn_up", "1_1", 0, true, true},
          Case{"compare.down.btn_up", "-1_-1", 0, false, false}, Case{"compare.btn_equal", "0_0", 0, false, false},
          Case{"btn_skip", "0_0", 0, false, false}}) {
        SCOPED_TRACE(vote.button);
        const OutfitPair pair = board().shownPair();
        // Drops the calls of the case before, so that the count of one below speaks of this tap.
        server.clearJournal();
        game.tap(vote.button);
        game.step(3);
        EXPECT_EQ(game.isShown("avatar_left.results.panel.vote"), vote.leftMarked);
        EXPECT_EQ(game.isShown("avatar_right.results.panel.vote"), vote.rightMarked);
        game.settle();
        const auto sent = server.calls("SubmitVote");
        ASSERT_THAT(sent, SizeIs(1));
        EXPECT_EQ(sent[0]["vote_pair"], vote.votePair);
        // The case names a side; the id comes from the pair that was on screen before the tap, for
        // example pair.right for 2.
        const std::int64_t winner = vote.winner == 1 ? pair.left : vote.winner == 2 ? pair.right : 0;
        EXPECT_EQ(sent[0]["outfit_winner"], std::to_string(winner));
        waitForVotes();
    }
}

TEST_F(VotingJourney, OnATabletTheBoardVotesAlike)
{
    // Needed for the tap on the up button below, which is hidden without it.
    server.setToggle("double_voting", true);
    server.setToggle("report_outfit", true);
    openClassicBoard(kClassic, test::kTablet);
    startVoting();
    game.tap("compare.up.btn_up");
    game.step(3);
    game.screenshot("JudgingLayout-results");
    game.settle();
    ASSERT_THAT(server.calls("SubmitVote"), SizeIs(1));
    EXPECT_EQ(server.calls("SubmitVote")[0]["vote_pair"], "1_1");
}

// Runs the same board once for each device profile, so that one test can hold both layouts to
// their own rule.
class VotingOnEachDevice : public test::VotingBoard, public testing::WithParamInterface<desktop::DeviceProfile> {};

// Searches the direct children of the look and throws if none is a picture, so callers can use the
// reference without a check.
const AvatarPlacableLayout& pictureOf(const engine::Node& look)
{
    for (const engine::Node* child : look.getChildren()) {
        if (const auto* host = dynamic_cast<const AvatarPlacableLayout*>(child))
            return *host;
    }
    throw std::runtime_error("The look holds no picture");
}

// A phone's look is tall enough for the figure to end above its options; a tablet's is not, and there the picture
// stands on top of the options row instead of under it.
TEST_P(VotingOnEachDevice, EachLookStandsClearOfItsOptions)
{
    // Gives the options row its report button too, so the layout is measured with the row at its
    // fullest.
    server.setToggle("report_outfit", true);
    openClassicBoard(kClassic, GetParam());
    startVoting();
    for (const char* side : {"avatar_left", "avatar_right"}) {
        const engine::Node& look = *board().find(side);
        // The look, its picture and its options sit at different depths, so their boxes are
        // compared in world coordinates.
        const engine::Rect whole = look.getWorldBoundingBox();
        const engine::Rect picture = pictureOf(look).getWorldBoundingBox();
        const engine::Rect options = board().find(std::string(side) + ".options")->getWorldBoundingBox();
        EXPECT_FLOAT_EQ(picture.maxY(), whole.maxY()) << side;
        // The y axis points up, so a picture above the row has a minY at or over the row's maxY.
        // The second check keeps the picture from clearing the row by becoming tiny: a look 500
        // high needs a picture of more than 400.
        if (GetParam().isTablet) {
            EXPECT_GE(picture.minY(), options.maxY()) << side << ": the options row covers the look's feet";
            EXPECT_GT(picture.size.height, 0.8f * whole.size.height) << side << ": the look shrank too far";
        } else {
            EXPECT_FLOAT_EQ(picture.minY(), whole.minY()) << side << ": the phone's look moved";
        }
    }
}

// Names each instance after its device. The test framework wants these names unique and made of
// letters, digits and underscores, which binds the names of the profiles.
INSTANTIATE_TEST_SUITE_P(VotingJourney, VotingOnEachDevice, testing::Values(test::kPhone, test::kTablet),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VotingJourney, WithoutDoubleVotingOnlyTheLooksAndTheEqualButtonVote)
{
    // No toggle is set here, so this is the board as it comes: one look or the equal button, but
    // no vote for or against both.
    openClassicBoard();
    startVoting();
    EXPECT_FALSE(game.isShown("compare.up.btn_up"));
    EXPECT_FALSE(game.isShown("compare.down.btn_up"));
    EXPECT_TRUE(game.isShown("compare.btn_equal"));
}

TEST_F(VotingJourney, TapsWhileAVoteIsOutCountForNothing)
{
    openClassicBoard();
    startVoting();
    // Holding the reply keeps the first vote out while the next two are tried.
    game.holdReply("SubmitVote");
    game.tap("avatar_left.btn_vote");
    game.step(2);
    // Calls the board directly instead of tapping, so the refusal must come from the board itself
    // and not from a button that is switched off.
    board().activateVoteBtn(board().find("avatar_right.btn_vote"));
    board().activateVoteBtn(board().find("compare.btn_equal"));
    game.releaseReplies();
    game.settle();
    // Counted after the reply has come and the game has settled, which shows that the extra votes
    // were dropped and not put off until later.
    EXPECT_THAT(server.calls("SubmitVote"), SizeIs(1));
}

TEST_F(VotingJourney, TheLastVoteOfABatchBringsANewOneWithItsHelpAndTheCapBanner)
{
    openClassicBoard(R"({"is_classic_ui": true, "is_classic_layout": true, "tickets": 400})");
    startVoting();
    // With 400 tickets the account is at the cap from the start, which the banner further down
    // depends on.
    EXPECT_TRUE(hud().ticketsMaxed());
    for (int vote = 0; vote < 10; ++vote) {
        game.tap("avatar_left.btn_vote");
        // After the tenth vote no pair is left to wait for: what follows is a new batch under its
        // help, which would keep waitForVotes from ending.
        if (vote < 9) {
            game.settle();
            waitForVotes();
        }
    }
    game.waitUntil([this] { return server.calls("PrepForJudging").size() == 2; }, "a new batch");
    // A batch that is used up asks for the next without a reset; "true" belongs to the retry after
    // a failure.
    EXPECT_EQ(server.calls("PrepForJudging")[1]["ResetPairs"], "false");
    game.waitFor("NotificationLayout");
    game.waitForPopup("JudgeAlertPopup");
    EXPECT_EQ(board().round().batchSize, 10);
    // The help is still open, so no pair of the new batch has been counted as shown.
    EXPECT_EQ(board().round().pairsShown, 0);
}

TEST_F(VotingJourney, VotesEarnTicketsShownInTheBar)
{
    openClassicBoard(R"({"is_classic_ui": true, "is_classic_layout": true, "tickets": 20})");
    startVoting();
    game.tap("avatar_left.btn_vote");
    game.settle();
    waitForVotes();
    // An equal vote earns a ticket as well: 20 and one for each of the two votes make 22.
    game.tap("compare.btn_equal");
    game.settle();
    game.waitUntil([this] { return game.ticketsShown() == 22; }, "two tickets more");
}

TEST_F(VotingJourney, NoPairsLeadHomeAndARefusalShowsItsMessage)
{
    openClassicBoard();
    game.waitForPopup("JudgeAlertPopup");
    // Has to follow openClassicBoard, which opens voting itself and would undo this.
    server.control("set_voting", R"({"open": false})");
    server.reply("PrepForJudging",
                 R"({"ResponseMetadata": {"status": 1, "title": "Closed", "message": "Voting rests for a while."}})");
    // Has the board ask for pairs again, and this request meets the refusal set above.
    board().resetScene(nullptr, false);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Voting rests for a while."));
    game.tapText("OK");
    game.waitForScene("WhatsHotLevelOne");

    // The refusal was used up by the first request. Now the server answers by itself, and as
    // voting is closed it has no pairs, which brings the board's own message in place of the
    // server's.
    SwitchSceneManager::switchScene(SceneType::Voting);
    game.waitForScene("JudgeLevelOne");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("There are no looks to judge right now"));
}

TEST_F(VotingJourney, AFailedVoteOffersToTryAgainWhichWithResetPairsAsksForFreshPairs)
{
    server.setToggle("reset_pairs", true);
    openClassicBoard();
    startVoting();
    // The refusal carries no title or message, so the dialog falls back on the general text about
    // the connection.
    server.reply("SubmitVote", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("avatar_left.btn_vote");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("CONNECTION TROUBLE"));
    const auto retry = server.pixels("Event");
    ASSERT_FALSE(retry.empty());
    // The last event sent is the one from the dialog; the check above guards back(), which is
    // undefined on an empty list.
    EXPECT_EQ(retry.back()["action_item"], "vote_retry");
    EXPECT_EQ(retry.back()["event_type"], "getSubmitVoteData");
    EXPECT_EQ(retry.back()["source"], "classic");
    game.tapText("TRY AGAIN");
    game.settle();
    const auto batches = server.calls("PrepForJudging");
    ASSERT_THAT(batches, SizeIs(2));
    // This is the toggle's effect: trying again asks for a reset, where the next batch after ten
    // votes does not.
    EXPECT_EQ(batches[1]["ResetPairs"], "true");

    // The fresh pairs vote as the first did: the next one waits for the results of the vote to go, which the failed
    // vote's results had gone before.
    startVoting();
    const OutfitPair fresh = board().shownPair();
    game.tap("avatar_left.btn_vote");
    // Stops as soon as the reply is in. The three steps that follow give the board a chance to
    // change the pair too early, and the checks then want the same pair with its results still
    // showing.
    game.waitUntil([] { return !ActionDataManager::singleton()->isActionRunning("SubmitVote"); }, "the vote's reply",
                   1);
    game.step(3);
    // The failed vote and this one.
    ASSERT_THAT(server.calls("SubmitVote"), SizeIs(2));
    EXPECT_EQ(board().shownPair(), fresh);
    EXPECT_TRUE(game.isShown("avatar_left.results.panel.vote"));
    game.settle();
    waitForVotes();
    EXPECT_NE(board().shownPair(), fresh);
    // The pictures fade with the results, so a fade that was not undone would leave the new pair
    // dim or unseen.
    for (const bool left : {true, false}) {
        const auto* picture = board().find<DynamicButton>(side(left, "avatar_btn"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getOpacity(), 255) << side(left, "avatar_btn");
    }
}

/// A server notice on another screen's call drops the vote, which waits in the client's queue behind it, and no return
/// from the background follows: the vote buttons, which take no tap while a vote is out, took none for good. The vote
/// ends as a failed one does, with the dialog to try again.
TEST_F(VotingJourney, AVoteThatANoticeOnAnotherCallDroppedOffersToTryAgain)
{
    server.setToggle("reset_pairs", true);
    openClassicBoard();
    startVoting();
    // Comes before the vote, so that the vote has a call to wait behind.
    test::callIntoANotice(server);
    board().activateVoteBtn(board().find("avatar_left.btn_vote"));
    // The notice comes first and has to be answered before the board's own dialog can be waited
    // for.
    game.answerAlert("OK");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("CONNECTION TROUBLE"));
    game.tapText("TRY AGAIN");
    game.settle();

    startVoting();
    // Taken as a starting point, so the test does not depend on whether the dropped vote reached
    // the server.
    const std::size_t votes = server.calls("SubmitVote").size();
    game.tap("avatar_left.btn_vote");
    game.settle();
    EXPECT_THAT(server.calls("SubmitVote"), SizeIs(votes + 1));
}

TEST_F(VotingJourney, AfterAPictureThatFailedEachPairStillWaitsForBothItsPictures)
{
    server.setToggle("reset_pairs", true);
    openClassicBoard();
    startVoting();
    // The next pair's left picture is neither in the cache nor to be had: its right one comes, its left one fails.
    server.fault(dropPicture(board().round().queue.front().left), test::TestServer::Fault::HttpError,
                 test::TestServer::kAlways, 404);
    // The vote brings up the pair whose left picture now fails.
    game.tap("avatar_left.btn_vote");
    game.waitUntil([] { return sceneStack().isCurrentPopup("ConfirmationPopup"); }, "the retry dialog");
    // Lifted before trying again, so that a look that turns up once more can load.
    server.clearFaults();
    game.tapText("TRY AGAIN");
    startVoting();

    // A later pair whose right picture is slow: its vote buttons wait for it.
    const OutfitPair slow = board().round().queue.front();
    // Holds the right picture alone; the left one is free to arrive.
    game.holdReply(dropPicture(slow.right));
    game.tap("avatar_left.btn_vote");
    // The pair counts as shown before its pictures are in, so this does not wait for the held
    // reply.
    game.waitUntil([&slow] { return board().shownPair() == slow; }, "the slow pair");
    game.advance(1);
    // One picture must not be enough. Had the failed pair left its arrived picture in the count,
    // the left one here would complete the pair and switch the buttons on.
    EXPECT_FALSE(board().find<PlacableSprite>("avatar_left.btn_vote")->getIsTouchEnabled());
    game.releaseReplies();
    waitForVotes();
}

/// The board starts over while a picture of its pair is still on its way, and the fresh batches name an event that
/// never comes, so that no pair takes the board: the picture, let go, reveals no vote buttons of the pair left behind.
TEST_F(VotingJourney, StartingOverLetsGoOfThePicturesThatThePairStillWaitsFor)
{
    openClassicBoard();
    startVoting();
    const OutfitPair slow = board().round().queue.front();
    game.holdReply(dropPicture(slow.right));
    game.tap("avatar_left.btn_vote");
    game.waitUntil([&slow] { return board().shownPair() == slow; }, "the slow pair");
    // Finds the button on every call, so that it reads the state of the moment.
    const auto votes = [] { return board().find<PlacableSprite>("avatar_left.btn_vote")->getIsTouchEnabled(); };
    // Makes sure that the pair is really waiting; otherwise the check at the end would show
    // nothing.
    ASSERT_FALSE(votes());

    // Three replies, as the board asks three times before it gives up on an event that does not
    // come.
    server.reply("PrepForJudging", R"({"JudgingOutfitPairs": [[1, 2]], "EventData": [987654], "votesData": {}})", 3);
    board().resetScene(nullptr, false);
    game.waitUntil([] { return sceneStack().isCurrentPopup("ConfirmationPopup"); }, "the retry dialog");
    // The held picture arrives only now, after the board has started over and failed, and gets
    // time to do its work before the last check.
    game.releaseReplies();
    game.settle();
    game.advance(2);
    EXPECT_FALSE(votes());
}

TEST_F(VotingJourney, APictureThatNeverComesOffersToTryAgain)
{
    // Set before the board opens, because the very first pair already asks for its pictures. The
    // pattern fits the looks' pictures in general, not a single one.
    server.fault("/default/", test::TestServer::Fault::HttpError, test::TestServer::kAlways, 404);
    openClassicBoard();
    game.waitUntil([] { return sceneStack().isCurrentPopup("ConfirmationPopup"); }, "the retry dialog");
    EXPECT_TRUE(game.showsText("TRY AGAIN"));
    const auto pixels = server.pixels("Event");
    // Other events may have been sent around the dialog, so the retry is searched for and not
    // taken from the end.
    const auto retry = std::find_if(pixels.begin(), pixels.end(),
                                    [](const auto& pixel) { return pixel["action_item"] == "vote_retry"; });
    ASSERT_NE(retry, pixels.end());
    EXPECT_THAT((*retry)["event_type"], testing::StartsWith("avatarLoadFailed"));
    // The name is that of the picture that failed; a failed garment gives "NONE" instead.
    EXPECT_THAT((*retry)["name"], testing::EndsWith(".png"));
}

TEST_F(VotingJourney, BatchesWhoseEventNeverComesEndInTheRetryDialog)
{
    server.reply("PrepForJudging", R"({"JudgingOutfitPairs": [[1, 2]], "EventData": [987654], "votesData": {}})", 3);
    openClassicBoard();
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("TRY AGAIN"));
    // The board asks again by itself, but stops after the third batch and leaves the next try to
    // the player.
    EXPECT_THAT(server.calls("PrepForJudging"), SizeIs(3));
}

TEST_F(VotingJourney, LikesFollowTheReplyAndInfoOpensTheLookWithoutItsStylist)
{
    openClassicBoard();
    startVoting();
    const OutfitPair pair = board().shownPair();
    game.tap("avatar_left.options.like.btn");
    game.settle();
    ASSERT_THAT(server.calls("LikeOutfit"), SizeIs(1));
    EXPECT_EQ(server.calls("LikeOutfit")[0]["outfit_id"], std::to_string(pair.left));
    // Read after the reply has come. The right look's label shows that the like stays on its own
    // side.
    EXPECT_EQ(game.text("avatar_left.options.like.txt_label"), "liked");
    EXPECT_EQ(game.text("avatar_right.options.like.txt_label"), "like");

    // The same button takes the like back: on a liked look the tap sends UnLikeOutfit.
    game.tap("avatar_left.options.like.btn");
    game.settle();
    EXPECT_THAT(server.calls("UnLikeOutfit"), SizeIs(1));
    EXPECT_EQ(game.text("avatar_left.options.like.txt_label"), "like");

    game.tap("avatar_right.options.info.btn");
    game.waitForPopup("ModalLookPopupScene");
    const auto* look = sceneStack().currentPopup->sceneDataAs<ModalProfileSceneData>();
    ASSERT_NE(look, nullptr);
    // The popup was opened from the right look, so it must hold that one's id, not the id of the
    // look liked before.
    EXPECT_EQ(look->outfitId, pair.right);
    EXPECT_FALSE(look->showOwner);
}

/// A like that the server refuses leaves the look unliked, and its button takes the next tap.
TEST_F(VotingJourney, ARefusedLikeLeavesTheLookAsItWasAndItsButtonTakesTapsAgain)
{
    openClassicBoard();
    startVoting();
    // Refuses the first like alone; the second is answered as usual, which lets the label change
    // at the end.
    server.reply("LikeOutfit", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("avatar_left.options.like.btn");
    game.settle();
    ASSERT_THAT(server.calls("LikeOutfit"), SizeIs(1));
    // The button's state and its label are set apart from each other, so both are checked for
    // having stayed unliked.
    EXPECT_FALSE(board().find<PlacableButton>("avatar_left.options.like.btn")->getIsInActiveState());
    EXPECT_EQ(game.text("avatar_left.options.like.txt_label"), "like");

    game.tap("avatar_left.options.like.btn");
    game.settle();
    // The count takes in the refused like, so two means that the second tap was really sent.
    EXPECT_THAT(server.calls("LikeOutfit"), SizeIs(2));
    EXPECT_EQ(game.text("avatar_left.options.like.txt_label"), "liked");
}

TEST_F(VotingJourney, AReportedLookIsSentOnceTheAnswerIsYes)
{
    server.setToggle("report_outfit", true);
    openClassicBoard();
    startVoting();
    const OutfitPair pair = board().shownPair();
    game.tap("avatar_right.options.report.btn");
    game.waitForPopup("JudgeAlertPopup");
    // This popup also serves as the help on arriving; as a question about a report it hides this
    // button.
    EXPECT_FALSE(game.isShown("btn_action_1"));
    EXPECT_TRUE(game.showsText("inappropriate"));
    game.screenshot("JudgeAlertPopup-report");
    // Taps twice on purpose: the second tap must not send a second report, which the count below
    // checks.
    game.doubleTap("btn_action_3");
    game.waitForNoPopup();
    const auto reports = server.calls("ReportOutfit");
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0]["outfit_id"], std::to_string(pair.right));
}

/// Looks dressed on the device have no picture to wait for: once they are dressed, a look can be reported.
TEST_F(VotingJourney, ALookDressedOnTheDeviceCanBeReported)
{
    // The value is a string, not a JSON boolean. It has the board dress the looks from their
    // garments, and must be set before the first pair is built.
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    server.setToggle("report_outfit", true);
    openClassicBoard();
    startVoting();
    const OutfitPair pair = board().shownPair();
    game.tap("avatar_left.options.report.btn");
    game.waitForPopup("JudgeAlertPopup");
    EXPECT_FALSE(game.isShown("btn_action_1"));
    game.tap("btn_action_3");
    game.waitForNoPopup();
    const auto reports = server.calls("ReportOutfit");
    ASSERT_THAT(reports, SizeIs(1));
    // The id is that of the look whose button was tapped, the left one here.
    EXPECT_EQ(reports[0]["outfit_id"], std::to_string(pair.left));
}

TEST_F(VotingJourney, WithoutReportingTheReportButtonsAreHidden)
{
    openClassicBoard();
    startVoting();
    EXPECT_FALSE(game.isShown("avatar_left.options.report.btn"));
    // The left check reads the button, this one the whole option around it.
    EXPECT_FALSE(game.isShown("avatar_right.options.report"));
}

TEST_F(VotingJourney, LooksDressedOnTheDeviceWaitForTheirGarments)
{
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    openClassicBoard();
    startVoting();
    const OutfitPair pair = board().shownPair();
    // startVoting returns once votes are taken, so a garment missing here would mean that the
    // board opened voting too early.
    for (const std::int64_t look : {pair.left, pair.right}) {
        for (const std::int32_t garment : readField(look, &UserOutfitDataObject::garments))
            EXPECT_NE(GarmentManager::singleton()->getGarmentForID(garment), nullptr) << garment;
    }
    // With looks dressed on the device no finished picture may be asked for.
    EXPECT_TRUE(server.downloads("default/").empty());
    game.screenshot("JudgingLayout-dressed");
}

/// A garment of the pair that cannot be fetched ends its download with the pair still off the board: the retry
/// dialog comes in place of a wheel that turns for good, and trying again, once the garment can be had, shows the pair.
TEST_F(VotingJourney, AGarmentThatCannotBeFetchedOffersToTryAgain)
{
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    server.fault("garment/", test::TestServer::Fault::HttpError, test::TestServer::kAlways, 404);
    openClassicBoard();
    // The text is checked along with the popup, so that another confirmation cannot end the wait.
    game.waitUntil([this] { return sceneStack().isCurrentPopup("ConfirmationPopup") && game.showsText("TRY AGAIN"); },
                   "the retry dialog");
    // The batch itself has arrived, so the failure lies with the garments and not with the pairs.
    EXPECT_FALSE(board().round().queue.empty());
    EXPECT_FALSE(board().getCanVote() && game.isShown("btn_skip"));
    ASSERT_FALSE(server.downloads("garment/").empty());
    const auto pixels = server.pixels("Event");
    const auto retry = std::find_if(pixels.begin(), pixels.end(),
                                    [](const auto& pixel) { return pixel["action_item"] == "vote_retry"; });
    ASSERT_NE(retry, pixels.end());
    EXPECT_THAT((*retry)["event_type"], testing::StartsWith("avatarLoadFailed"));
    // No picture file is to blame here, so the event names none, unlike the one for a picture that
    // failed.
    EXPECT_EQ((*retry)["name"], "NONE");
    game.screenshot("JudgingLayout-garment-failed");

    // Must come before trying again, or the same garments would fail once more.
    server.clearFaults();
    game.tapText("TRY AGAIN");
    game.waitForScene("JudgeLevelOne");
    startVoting();
    const OutfitPair pair = board().shownPair();
    for (const std::int64_t look : {pair.left, pair.right}) {
        for (const std::int32_t garment : readField(look, &UserOutfitDataObject::garments))
            EXPECT_NE(GarmentManager::singleton()->getGarmentForID(garment), nullptr) << garment;
    }
}

/// The board starts over while garments of its pair are still being fetched: it waits for none of them any longer, so
/// that one coming later cannot count for the next pair's.
TEST_F(VotingJourney, StartingOverLetsGoOfTheGarmentsThatThePairStillWaitsFor)
{
    server.setGameData(R"({"isrendered_avatar_available": "false"})");
    openClassicBoard();
    startVoting();
    const OutfitPair next = board().round().queue.front();
    std::vector<std::int32_t> missing;
    for (const std::int64_t look : {next.left, next.right}) {
        for (const std::int32_t garment : readField(look, &UserOutfitDataObject::garments)) {
            // Garments that the first pair brought are on the device already and would not be
            // fetched, so they cannot serve to keep the pair waiting.
            if (!GarmentManager::singleton()->getGarmentForID(garment))
                missing.push_back(garment);
        }
    }
    ASSERT_FALSE(missing.empty()) << "the next pair wears only garments fetched already";
    // True while at least one of the missing garments is on its way.
    const auto waitsForAGarment = [&missing] {
        return std::ranges::any_of(missing, [](std::int32_t garment) {
            return GarmentDownloadManager::getInstance()->isGarmentDownloading(garment);
        });
    };
    // Held before the vote, since the vote is what starts the fetch.
    game.holdReply("garment/");
    game.tap("avatar_left.btn_vote");
    game.waitUntil([&] { return board().shownPair() == next && waitsForAGarment(); }, "the next pair's fetch");
    game.settle();
    // Still true after settling, so the pair is really stuck on the held replies when the board
    // starts over.
    ASSERT_TRUE(waitsForAGarment());

    board().resetScene(nullptr, false);
    // Checked before the replies are let go; afterwards the downloads would end by themselves and
    // prove nothing.
    EXPECT_FALSE(waitsForAGarment());
    game.releaseReplies();
    startVoting();
    const OutfitPair fresh = board().shownPair();
    // The late replies come in while the fresh pair loads. Had they counted for it, voting would
    // start with some of its garments missing.
    for (const std::int64_t look : {fresh.left, fresh.right}) {
        for (const std::int32_t garment : readField(look, &UserOutfitDataObject::garments))
            EXPECT_NE(GarmentManager::singleton()->getGarmentForID(garment), nullptr) << garment;
    }
}

TEST_F(VotingJourney, ReturningFromTheBackgroundRebuildsTheScene)
{
    openClassicBoard();
    startVoting();
    // Held, so that the new board cannot take the old one's place in memory.
    const engine::Ref<JudgingLayout> before(&board());
    game.background();
    game.foreground();
    game.waitForScene("JudgeLevelOne");
    // The new board starts with a batch of its own, so the help greets the player again.
    game.waitForPopup("JudgeAlertPopup");
    EXPECT_NE(&board(), before.get());
    const auto stops = server.pixels("Event");
    // Going to the background must report the stop exactly once, and tearing down the old board
    // must not add a second report.
    EXPECT_EQ(std::count_if(stops.begin(), stops.end(),
                            [](const auto& pixel) { return pixel["action_item"] == "stop_voting"; }),
              1);
}

} // namespace
