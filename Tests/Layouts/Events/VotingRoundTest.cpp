/*
 * Checks a round of voting from the server's reply to the vote that goes back. A reply goes
 * through takePairs, which replaces the queue, and then takeBatch, which reads the event and the
 * votes and starts the count. From there the caller pops pairs and raises pairsShown, and
 * isCaughtUp and progress compare these with the batch size. The last tests cover the vote's
 * parameters and the star text, which need no round.
 */
#include "Layouts/Events/VotingRound.h"

#include "Data/Json/GameJSONDocument.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/Journey.h"

using namespace velloquin;

namespace {

using VotingRules = test::DeviceFixture;

GameJSONValue parse(const std::string& json)
{
    return parseJson(json);
}

TEST_F(VotingRules, ABatchQueuesItsPairsInOrderAndSkipsWhatIsNotTwoIds)
{
    // Pairs may come as a list or as an object's values, and both forms must leave the same queue.
    // A single id, a text in place of an id and three ids are dropped. The long id does not fit in
    // 32 bits, so it shows that ids are kept whole.
    for (const char* pairs : {R"([[11, 12], [13], [14, "x"], [15, 16, 17], [4294967296123, 18]])",
                              R"({"a": [11, 12], "b": [13], "c": [4294967296123, 18]})"}) {
        SCOPED_TRACE(pairs);
        VotingRound round;
        const auto reply = parse(std::string(R"({"JudgingOutfitPairs": )") + pairs +
                                 R"(, "EventData": [7], "votesData": {"11": {"win_rating": 3.5, "name": "Ava"},
                                 "12": {"win_rating": "high", "name": "Imani"}, "x1": {"win_rating": 1}}})");
        ASSERT_TRUE(round.takePairs(reply));
        round.takeBatch(reply);
        ASSERT_EQ(round.queue.size(), 2u);
        EXPECT_EQ(round.queue[0], (OutfitPair{11, 12}));
        EXPECT_EQ(round.queue[1], (OutfitPair{4294967296123, 18}));
        // Counts the pairs that were kept, 2 of the 5 sent in the list, so progress is measured
        // against pairs that can be shown.
        EXPECT_EQ(round.batchSize, 2);
        EXPECT_EQ(round.pairsShown, 0);
        EXPECT_EQ(round.eventId, 7);
        EXPECT_FLOAT_EQ(round.votesOf(11).winRating, 3.5f);
        EXPECT_EQ(round.votesOf(12).ownerName, "Imani");
        // A rating that is no number reads as -1, the same as for a look without votes, while the
        // name beside it is still taken.
        EXPECT_FLOAT_EQ(round.votesOf(12).winRating, -1);
        EXPECT_FLOAT_EQ(round.votesOf(18).winRating, -1);
        EXPECT_EQ(round.votesOf(18).ownerName, "");
    }
}

TEST_F(VotingRules, AReplyWithoutPairsChangesNothing)
{
    VotingRound round;
    round.takePairs(parse(R"({"JudgingOutfitPairs": [[1, 2]]})"));
    // A reply without the key is refused and the queue survives. An empty list is a valid answer
    // and empties it.
    EXPECT_FALSE(round.takePairs(parse(R"({"EventData": [3]})")));
    EXPECT_EQ(round.queue.size(), 1u);
    EXPECT_TRUE(round.takePairs(parse(R"({"JudgingOutfitPairs": []})")));
    EXPECT_TRUE(round.queue.empty());
}

TEST_F(VotingRules, TheNextPairWaitsForTheVotesAndTheProgressNeverPassesTheEnd)
{
    VotingRound round;
    const auto reply = parse(R"({"JudgingOutfitPairs": [[1, 2], [3, 4], [5, 6]], "EventData": [9]})");
    round.takePairs(reply);
    round.takeBatch(reply);
    // Nothing has left the queue and nothing is shown, so the two agree. Popping a pair puts them
    // one apart until pairsShown follows.
    EXPECT_TRUE(round.isCaughtUp());
    round.queue.pop_front(); // the first pair goes on screen
    EXPECT_FALSE(round.isCaughtUp());
    // The pair on screen already counts, so the first of three gives a third while pairsShown is
    // still 0.
    EXPECT_FLOAT_EQ(round.progress(), 1.0f / 3);
    ++round.pairsShown;
    EXPECT_TRUE(round.isCaughtUp());
    round.queue.clear();
    round.pairsShown = 3;
    EXPECT_FLOAT_EQ(round.progress(), 1);
    round.batchSize = 2; // a batch that the server cut short
    // Three pairs shown of a batch of two would give more than 1, so the result is held at 1.
    EXPECT_FLOAT_EQ(round.progress(), 1);
}

TEST_F(VotingRules, EachButtonSendsItsMarksAndOnlyAWinningLookIsNamed)
{
    const OutfitPair pair{4294967296123, 42};
    const struct {
        VoteButton button;
        WinnerSide winner;
        // The left look's mark comes first, then the right look's.
        const char* marks;
        // Sent as 0 unless exactly one look wins. Both and None then differ by their marks alone,
        // and Equal and Skip send the same parameters.
        const char* winnerId;
    } cases[] = {
        {VoteButton::LeftLook, WinnerSide::Left, "1_-1", "4294967296123"},
        {VoteButton::RightLook, WinnerSide::Right, "-1_1", "42"},
        {VoteButton::ThumbsUp, WinnerSide::Both, "1_1", "0"},
        {VoteButton::ThumbsDown, WinnerSide::None, "-1_-1", "0"},
        {VoteButton::Equal, WinnerSide::None, "0_0", "0"},
        {VoteButton::Skip, WinnerSide::None, "0_0", "0"},
    };
    for (const auto& each : cases) {
        const VoteChoice choice = voteOf(each.button);
        EXPECT_EQ(choice.winner, each.winner);
        ActionParams params = submitVoteParams(12, pair, choice.winner, choice.marks);
        EXPECT_EQ(params["vote_pair"], each.marks);
        EXPECT_EQ(params["outfit_winner"], each.winnerId);
        EXPECT_EQ(params["outfit_pair"], "4294967296123_42");
        EXPECT_EQ(params["event_id"], "12");
    }
}

TEST_F(VotingRules, RatingsShowAsFiveStarGlyphs)
{
    const std::string full = HudTopLayout::getFontSymbol("star_full");
    const std::string half = HudTopLayout::getFontSymbol("star_half");
    const std::string empty = HudTopLayout::getFontSymbol("star_empty");
    const auto stars = [&](int fulls, int halves, int empties) {
        std::string text;
        for (int i = 0; i < fulls; ++i)
            text += full;
        for (int i = 0; i < halves; ++i)
            text += half;
        for (int i = 0; i < empties; ++i)
            text += empty;
        return text;
    };
    // Ratings are cut down to half stars: 3.49 shows 3 and 4.9 shows 4 and a half. The -1 of a
    // look without votes shows five empty stars, as 0 does.
    const struct {
        float rating;
        std::string expected;
    } cases[] = {
        {3.5f, stars(3, 1, 1)},  {5, stars(5, 0, 0)},    {-1, stars(0, 0, 5)},   {0, stars(0, 0, 5)},
        {3.49f, stars(3, 0, 2)}, {4.9f, stars(4, 1, 0)}, {0.5f, stars(0, 1, 4)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ratingStarsText(each.rating), each.expected) << each.rating;
}

} // namespace
