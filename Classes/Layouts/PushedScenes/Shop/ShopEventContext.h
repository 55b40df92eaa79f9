#pragma once

#include <cstdint>
#include <string>

namespace velloquin {

/// The styling event, and the entry for it, that the shop's list was opened for.
struct ShopEventContext {
    std::int64_t eventId = -1;
    std::int64_t borrowedGarmentId = -1;
    std::int64_t lenderUserId = -1;
    /// Garment ids, separated by commas.
    std::string outfitGarmentList = {};
    float newItemsBonus = -1;
    float seasonBonus = -1;
    std::string eventCollection = {};
};

} // namespace velloquin
