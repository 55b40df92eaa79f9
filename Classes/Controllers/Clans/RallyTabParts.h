#pragma once

#include "Data/Models/Clans/FrenzyPiece.h"
#include "TouchHandler/TouchEventType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class ClanFrenzyLayout;
class GameJSONValue;
class PlacableScrollView;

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

/// Opens the claim popup for the first group of pending pieces, as `pushClaimPopup` does; the end of the claim runs
/// the handler behind `refresh` while that is alive, for a claim popup may outlive the tab that opened it. Answers how
/// many pieces the popup claims.
int showFirstClaim(const ClaimTitles& titles, const std::weak_ptr<TapHandler>& refresh);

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

/// What the cached models say of the player's rally and the clan's.
struct RallyState {
    bool hasUserBoard = false;
    bool rallyRunning = false; ///< the player's board names a rally that is cached
    bool clanRally = false;    ///< the clan runs a rally, with or without the player
};
RallyState readRallyState();

/// The rows of a rally that the player takes part in, below the page: the goals, the feed of its events and the
/// options at the foot. `showFeed` adds the feed.
void addRunningRallyRows(PlacableScrollView* list, ClanFrenzyLayout& page, const std::function<void()>& showFeed);

/// Nothing in the list reacts until the reply has been handled; then all of it does again.
void freezeList(PlacableScrollView* list);
void thawList(PlacableScrollView* list);

/// Adds the feed's sections in the order of the reply's lists: one header over the daily and limited-time events,
/// shown once, and one over each other list that has events, each followed by its cards.
void showEventFeed(const GameJSONValue& reply, bool& availableHeaderShown,
                   const std::function<void(int section)>& addHeader,
                   const std::function<void(const std::vector<int>& eventIds)>& addCards);

/// The layouts of the header over the events that can be entered, which differ between the two tabs.
struct AvailableHeaderLayouts {
    const char* header;
    const char* text;
};
/// Adds the header of a section: the available events' with its line of text, or a plain one of kinds 1 to 4.
void addFeedHeader(PlacableScrollView* list, int section, ClanFrenzyLayout* page,
                   const AvailableHeaderLayouts& layouts);
/// Adds one card for each event, each followed by a spacer.
void addFeedCards(PlacableScrollView* list, const std::vector<int>& eventIds);

/// The start of a rally asked for by its row or button: a leader or co-leader who takes part gets the start popup, one
/// who does not is told to take part first (unless the switch is on its way), and any other member asks in the chat.
/// Nothing happens while the switch waits for its reply.
void startRally(std::int64_t clanId, bool leads, ClanFrenzyLayout* page, const std::function<void()>& askInChat);

/// After the game returns to the foreground: the board is asked for again if its reply never came, and a switch that
/// was tapped meanwhile is sent again.
void resumeAfterForeground(bool boardReturned, const std::function<void()>& requestBoard, ClanFrenzyLayout* page);

/// Whether the user takes part in the rally of a clan.
bool isParticipant(std::int64_t clanId);

/// The confirmation for a leader who would start a rally without taking part.
void showStartFailure();

} // namespace rally_tab

} // namespace velloquin
