#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Base64 of RFC 4648: the standard alphabet, with "=" padding.
namespace velloquin {

std::string base64_encode(const unsigned char* bytes, size_t length);
std::string base64_encode(std::string_view bytes);

/// Stops at the first "=" or other character outside the alphabet, a line break too.
std::string base64_decode(std::string_view text);

} // namespace velloquin
