#pragma once

#include <cstdint>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// The ids of a reply's list, in its order, each read as GetInt64() reads it; none for anything but an array or an
/// object, whose values it reads.
std::vector<std::int64_t> idsOf(const GameJSONValue& list);

} // namespace velloquin
