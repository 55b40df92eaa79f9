#pragma once

// The closets of friends and of the clan, from which a garment can be borrowed for an event.

#include "Engine/Base/Ref.h"
#include "Layouts/Dressing/ClanCloset.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <set>
#include <string>

namespace velloquin {

class BorrowOverlay;
class BuyItemClass;
class PlacableLayout;
class Quad;

/// The closet that the borrow section shows.
struct ClosetState {
    static constexpr std::int32_t kOwnCloset = -1;
    /// Stands for the clan closet wherever a closet or a lender is expected.
    static constexpr std::int32_t kClanClosetMarker = -1987665;

    /// A friend's user id, or one of the two above.
    std::int32_t borrowableCloset = kOwnCloset;
    /// The kind of lender: 1 for a clan member, 2 for a Facebook friend, -1 for any other.
    std::int32_t borrowedUserClosetType = -1;
    std::string lastBorrowedFriendsName = "null";
    /// An inactive friend lends nothing, but can be poked.
    bool borrowedFriendIsSleeping = false;

    GarmentIds friendClosetGarments;
    /// Those of them that are on loan to somebody else.
    std::set<GarmentId> unborrowableGarments;
    bool runningGetFriendsClosetAction = false;

    bool userHasLinkedFacebook = false;
    engine::Ref<BorrowOverlay> overlay;
    /// The last purchase of a garment that could not be borrowed.
    engine::Ref<BuyItemClass> borrowPurchase;

    bool isClanCloset() const { return borrowableCloset == kClanClosetMarker; }
    bool isFriendsCloset() const { return borrowableCloset > 0; }
};

/// Why a garment from the clan closet can no longer be worn.
enum class clanMessageTypes { NoCopyLeft = 0, ChangedClan = 1, LeftClan = 3 };

struct ClanState {
    /// The two feature switches: the clan closet, and clan mates among the friends.
    bool borrowFeature = false;
    bool borrowFeatureV2 = false;
    /// The tutorial has not unlocked clans yet.
    bool isBorrowLocked = false;

    /// 0 or less without a clan.
    std::int32_t id = 0;
    /// The clan when `updateUsersClanStatus` last looked; `id` may have moved on since.
    std::int32_t followedId = 0;
    std::string name;
    std::int32_t closetValue = 0;
    bool onProbation = false;

    ClanCloset closet;
    bool closetInitiallyLoaded = false;
    /// The next reply is to fill the borrow section.
    bool needToLoadCloset = false;
    /// The counts last received. The closet adopts them when it is next built, so that tiles do not change under the
    /// player's finger.
    ClanCloset::Counts pendingCounts;
    bool hasPendingCounts = false;

    /// The counts are fetched again after this many try-ons.
    int refreshTapCount = 99999;
    int tapCount = 0;
    /// The garment for which the player was last offered to poke its owners.
    GarmentId pokeGarmentId = kNoGarment;

    bool isMember() const { return id > 0; }
    bool offersBorrowing() const { return borrowFeature || borrowFeatureV2; }
};

/// The two rows that float under the jump bar. Each is made once.
struct AlertRows {
    /// Offers to buy the unowned garment while its tile is out of view.
    engine::Ref<PlacableLayout> garment;
    /// Keeps taps on that row from the tiles beneath it.
    engine::Ref<Quad> garmentShield;
    /// Offers to poke a sleeping friend.
    engine::Ref<PlacableLayout> borrow;
};

} // namespace velloquin
