#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One step of the avatar's undo history.
struct historyOutfit {
    /// In slot order.
    std::vector<std::int32_t> garmentIds;
    /// The skin of a classic body.
    std::string bodyFile;
    /// The person of a modern body.
    int personId = 0;
    bool isTucked = false;
    std::int32_t borrowedGarmentID = -1;
    std::int32_t borrowedFromUser = -1;
    std::int32_t borrowedUserType = -1;
};

} // namespace velloquin
