#pragma once

// The closets of friends and of the clan, from which a garment can be borrowed for an event.

#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <string>

namespace velloquin {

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
    bool borrowedFriendIsSleeping = false;

    bool isClanCloset() const { return borrowableCloset == kClanClosetMarker; }
};

} // namespace velloquin
