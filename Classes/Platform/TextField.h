#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace velloquin {

/// A key with a text value, for writing request parameters and pixel pairs in braces. Integers become decimal text.
struct TextField {
    TextField(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    /// Not for bool: the server expects "1" in some places and "true" in others, so say which.
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) TextField(std::string key, Integer value)
        : key(std::move(key)), value(std::to_string(value))
    {}

    std::string key;
    std::string value;
};

} // namespace velloquin
