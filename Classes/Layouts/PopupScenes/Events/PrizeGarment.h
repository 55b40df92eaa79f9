#pragma once

#include <cstdint>

namespace velloquin {

/// Opens a garment that a list of prizes shows: a hair accessory in its locked popup, any other garment on its page,
/// which shows it as a prize, since a reward is not sold from a list of prizes.
void openPrizeGarment(std::int32_t garmentId);

} // namespace velloquin
