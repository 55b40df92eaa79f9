#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velloquin {

/// The JSON text of the first msgpack object in the data. Throws std::exception when the data is damaged or nests
/// deeper than `maxDepth`.
///
/// Binaries become strings and extensions null. A map's keys become texts; a nil key ends its map.
std::string msgPackToJson(std::string_view data, std::size_t maxDepth);

} // namespace velloquin
