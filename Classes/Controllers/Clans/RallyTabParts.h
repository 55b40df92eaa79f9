#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "TouchHandler/TouchEventType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// What the two rally tabs, the clan scene's and the clan popup's, share.
namespace rally_tab {

/// The pending pieces that are claimed together with the first one.
struct PendingGroup {
    std::vector<std::shared_ptr<FrenzyPiece>> pieces;
    FrenzyPiece::PieceType type = FrenzyPiece::PieceType::Bonus;
    std::int32_t eventId = -1;
    std::int64_t userBoardId = 0;
};

/// The group of the first pending piece of the player's board; empty without the player's data or board.
PendingGroup readFirstPendingGroup();

/// The title key of the claim popup by the first piece's type, 0 to 4; an empty key opens no popup.
using ClaimTitles = std::array<const char*, 5>;

/// Opens the claim popup for the group, with the title of its type and the handler that rebuilds the tab when the
/// claim is over. Types without a title open nothing.
void pushClaimPopup(const PendingGroup& group, const ClaimTitles& titles, TapHandler onExit);

/// The event ids of one of the reply's lists, in order.
std::vector<int> eventIdsOf(const GameJSONValue& list);

/// The reply's lists of the feed in the order they are shown, with the section each one heads; the daily and
/// limited-time events share one section.
struct FeedList {
    const char* key;
    int section;
    bool isAvailable;
};
inline constexpr FeedList kFeedLists[] = {
    {"daily_available_stories", 0, true}, {"limited_time_available_stories", 0, true},
    {"entered_stories", 3, false},        {"in_voting_stories", 2, false},
    {"completed_stories", 4, false},
};

/// The titles of the section headers of kinds 1 to 4.
const char* sectionTitleKey(int section);

/// Whether the user takes part in the rally of a clan.
bool isParticipant(std::int64_t clanId);

/// The confirmation for a leader who would start a rally without taking part.
void showStartFailure();

} // namespace rally_tab

} // namespace velloquin
