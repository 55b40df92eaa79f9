#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velloquin {

/// Puts one number into a pattern that came from the server, such as "piece_%02d.png".
///
/// Only an integer conversion ("%d", "%i", "%u", "%o", "%x", "%X", with flags, width and precision) takes the
/// number, as printf takes its one argument, so a second "%d" stays; so does every other conversion ("%s", "%f",
/// "%c", "%n" ...), as it was written.
std::string formatInteger(std::string_view pattern, std::int64_t number);

} // namespace velloquin
