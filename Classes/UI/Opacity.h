#pragma once

#include <cstdint>

namespace velloquin {

/// A value meant to lie between 0 and 255, truncated to a byte and kept within those bounds.
constexpr std::uint8_t toOpacity(float value)
{
    return value >= 255 ? 255 : value > 0 ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace velloquin
