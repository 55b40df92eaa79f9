#pragma once

#include <bit>
#include <cstring>

namespace velloquin {

/// The little-endian integer at an address of any alignment.
template <class Integer>
Integer readLittleEndian(const char* bytes)
{
    static_assert(std::endian::native == std::endian::little);
    Integer value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace velloquin
