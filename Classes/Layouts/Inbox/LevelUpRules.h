#pragma once

#include <cstdint>
#include <string>

namespace velloquin {

/// The sums of the animated level-up popup, apart from its widgets.
namespace level_up {

/// The tier whose unlock value the closet's count starts from: the level just left, or the first for level 1.
std::int32_t tierLeft(std::int32_t newLevel);

/// The rewards line's amounts: for each of diamonds, cash and tickets of at least 1, " ", its glyph, " " and the amount
/// with thousands separators, one more space before each after the first shown.
std::string rewardAmounts(std::int32_t diamonds, std::int32_t cash, std::int32_t tickets);

/// Whether a tween's step has reached its end value, to within four units in the last place of a float.
bool reached(float value, float end);

} // namespace level_up

} // namespace velloquin
