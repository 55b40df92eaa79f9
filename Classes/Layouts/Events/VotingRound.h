#pragma once

#include "Network/ActionParams.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace velloquin {

class GameJSONValue;

/// Two looks side by side, by their outfit ids.
struct OutfitPair {
    std::int64_t left = -1;
    std::int64_t right = -1;
    bool operator==(const OutfitPair&) const = default;
};

/// What the batch said of one look.
struct LookVotes {
    /// -1 when the batch gave none.
    float winRating = -1;
    std::string ownerName;
};

/// Which side a vote was for, as both boards keep it.
enum class WinnerSide : int { None = -1, Left = 0, Right = 1, Both = 2, Cleared = 3 };

/// The two marks that a vote gives the looks: 1 up, -1 down, 0 even. -2 stands for no vote.
struct VoteMarks {
    int left = -2;
    int right = -2;
    bool operator==(const VoteMarks&) const = default;
};

/// A vote button's meaning.
struct VoteChoice {
    WinnerSide winner;
    VoteMarks marks;
};

/// The batch of pairs that a voting board works through, and the rules of its votes. Both boards read batches alike.
class VotingRound {
public:
    /// Queues the pairs of a batch reply: "JudgingOutfitPairs" is an array, or an object, of [left, right]; an entry
    /// that is not two ids is skipped. Each look enters the votes with no rating. False, and nothing changes, when the
    /// reply has no pairs at all.
    bool takePairs(const GameJSONValue& reply);
    /// The event, the batch's size and the looks' ratings and owners, once the pairs are queued.
    void takeBatch(const GameJSONValue& reply);

    /// Whether every pair put on screen has been voted on.
    bool isCaughtUp() const;
    /// The pairs of the batch that have left the queue.
    int pairsTaken() const { return batchSize - static_cast<int>(queue.size()); }
    /// How far through the batch the votes are, at most 1.
    float progress() const;
    LookVotes votesOf(std::int64_t outfitId) const;

    std::deque<OutfitPair> queue;
    int batchSize = -1;
    /// Pairs voted on since the batch arrived.
    int pairsShown = -1;
    std::int64_t eventId = -1;
    std::map<std::int64_t, LookVotes> votes;
};

/// The buttons that vote, on either board.
enum class VoteButton { LeftLook, RightLook, ThumbsUp, ThumbsDown, Equal, Skip };

VoteChoice voteOf(VoteButton button);

/// The parameters of "SubmitVote".
ActionParams submitVoteParams(std::int64_t eventId, OutfitPair pair, WinnerSide winner, VoteMarks marks);

/// A rating as five star glyphs: whole stars, a half star from a fraction of one half, then empty stars. A rating below
/// 0 counts as 0.
std::string ratingStarsText(float rating);

} // namespace velloquin
