/*
 * Turns a voting batch's JSON reply into a queue of outfit pairs and a map of looks, and turns a
 * pressed button into the parameters of a vote. takePairs has to run before takeBatch, because the
 * batch size is read off the freshly filled queue. From then on progress follows from how far the
 * queue has shrunk below that size, while pairsShown is compared with the same figure. The free
 * functions at the end hold no state.
 */
#include "Layouts/Events/VotingRound.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace velloquin {

namespace {

constexpr int kStars = 5;

// Refuses a number kept as text as well as other types, so a malformed entry costs one pair and
// not the batch.
std::optional<std::int64_t> outfitIdOf(const GameJSONValue& value)
{
    if (!value.IsInt64() && !value.IsInt())
        return std::nullopt;
    return value.GetInt64();
}

std::optional<OutfitPair> pairOf(const GameJSONValue& entry)
{
    if (!entry.IsArray() || entry.Size() != 2)
        return std::nullopt;
    const auto left = outfitIdOf(entry[0]);
    const auto right = outfitIdOf(entry[1]);
    if (!left || !right)
        return std::nullopt;
    return OutfitPair{*left, *right};
}

// The whole text must be one number in range: "12" gives 12, while "", "12a" and a value too large
// for 64 bits give nothing.
std::optional<std::int64_t> decimalId(const std::string& text)
{
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

} // namespace

bool VotingRound::takePairs(const GameJSONValue& reply)
{
    if (!reply.HasMember("JudgingOutfitPairs"))
        return false;
    queue.clear();
    for (const auto& [name, entry] : reply["JudgingOutfitPairs"].members()) {
        const auto pair = pairOf(entry);
        if (!pair)
            continue;
        queue.push_back(*pair);
        // Resets a look met in an earlier batch. Looks of older batches that are not in this one
        // keep their entries, since the map is not cleared.
        votes[pair->left] = {};
        votes[pair->right] = {};
    }
    return true;
}

// An empty or missing event list leaves the former eventId in place. Names in "votesData" are
// outfit ids in decimal; an unreadable one is skipped.
void VotingRound::takeBatch(const GameJSONValue& reply)
{
    const GameJSONValue events = reply["EventData"];
    if (events.IsArray() && events.Size() > 0)
        eventId = events[0].GetInt64();
    // Must be taken before a pair leaves the queue, or pairsTaken would start too low.
    batchSize = static_cast<int>(queue.size());
    pairsShown = 0;
    for (const auto& [name, look] : reply["votesData"].members()) {
        const auto id = decimalId(name);
        if (!id || !look.IsObject())
            continue;
        LookVotes& entry = votes[*id];
        if (look["win_rating"].IsNumber())
            entry.winRating = look["win_rating"].GetFloat();
        if (look["name"].IsString())
            entry.ownerName = look["name"].GetString();
    }
}

// Holds before the first batch too: the size is -1 and the queue empty, so pairsTaken gives -1,
// which equals the initial pairsShown.
bool VotingRound::isCaughtUp() const
{
    return pairsShown == pairsTaken();
}

// Goes by pairs gone from the queue, not by pairsShown: 10 in the batch with 7 still queued gives
// 0.3. An empty or unset batch gives 0 and avoids the division.
float VotingRound::progress() const
{
    return batchSize > 0 ? std::min(1.0f, static_cast<float>(pairsTaken()) / static_cast<float>(batchSize)) : 0;
}

// Looks up with find, so asking for an unknown look adds no entry.
LookVotes VotingRound::votesOf(std::int64_t outfitId) const
{
    const auto found = votes.find(outfitId);
    return found == votes.end() ? LookVotes{} : found->second;
}

VoteChoice voteOf(VoteButton button)
{
    switch (button) {
    case VoteButton::LeftLook:
        return {WinnerSide::Left, {1, -1}};
    case VoteButton::RightLook:
        return {WinnerSide::Right, {-1, 1}};
    case VoteButton::ThumbsUp:
        return {WinnerSide::Both, {1, 1}};
    case VoteButton::ThumbsDown:
        return {WinnerSide::None, {-1, -1}};
    // Both send even marks of 0, which differ from the -2 that stands for no vote.
    case VoteButton::Equal:
    case VoteButton::Skip:
        break;
    }
    return {WinnerSide::None, {0, 0}};
}

// For the pair 12 and 34 with the left look winning by marks 1 and -1, the values are "12_34",
// "12" and "1_-1". The winner is "0" for anything but Left or Right.
ActionParams submitVoteParams(std::int64_t eventId, OutfitPair pair, WinnerSide winner, VoteMarks marks)
{
    const std::int64_t winnerId = winner == WinnerSide::Left ? pair.left : winner == WinnerSide::Right ? pair.right : 0;
    ActionParams params;
    params["event_id"] = std::to_string(eventId);
    params["outfit_pair"] =
        StringUtil::format("%lld_%lld", static_cast<long long>(pair.left), static_cast<long long>(pair.right));
    params["outfit_winner"] = std::to_string(winnerId);
    params["vote_pair"] = StringUtil::format("%d_%d", marks.left, marks.right);
    return params;
}

std::string ratingStarsText(float rating)
{
    rating = std::max(0.0f, rating);
    const int whole = static_cast<int>(rating);
    std::string text;
    for (int star = 0; star < std::min(whole, kStars); ++star)
        text += HudTopLayout::getFontSymbol("star_full");
    if (whole < kStars) {
        if (rating - static_cast<float>(whole) >= 0.5f)
            text += HudTopLayout::getFontSymbol("star_half");
        // lround goes up from .5, just where the half star appears, so the glyphs add up to five:
        // 3.5 gives 3 whole, 1 half and 5 - 4 = 1 empty; 3.4 gives 3 whole and 2 empty.
        const int empty = kStars - static_cast<int>(std::lround(rating));
        for (int star = 0; star < empty; ++star)
            text += HudTopLayout::getFontSymbol("star_empty");
    }
    return text;
}

} // namespace velloquin
