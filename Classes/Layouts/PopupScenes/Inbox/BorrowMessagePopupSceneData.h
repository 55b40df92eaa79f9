#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// A friend's look for which the player's garment was borrowed, as one inbox message tells of it.
class BorrowMessagePopupSceneData : public SceneDataBase {
public:
    std::int32_t eventId = 0;
    std::int64_t outfitId = 0;
    std::int32_t garmentId = 0;
    std::int64_t userMessageId = 0;
    /// Set with the cap banner only, when the player's tickets had reached the cap.
    int tickets = 0;
    int ticketCap = 75;
    bool showTicketCapBanner = false;
    /// The inbox row's read flag, which the popup does not read.
    bool isRead = false;
};

} // namespace velloquin
