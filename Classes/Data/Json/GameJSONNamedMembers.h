#pragma once

#include "Data/Json/GameJSONValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velloquin {

/// Finds the members of an object that have these names in one walk over its members, each as operator[] finds it
/// (the first of equal names), into the value at the same position; a name that it lacks leaves an empty value there.
/// Returns a bit for each name found, the first name's lowest, so `names` holds 64 at most, and none with a NUL. A
/// reader that asks for many names, of which an object has a few, would otherwise walk the members once for each.
std::uint64_t findNamedMembers(const GameJSONValue& object, std::span<const std::string_view> names,
                               std::span<GameJSONValue> values);

/// The members of an object that a reader of its keys names, found in one walk (see findNamedMembers):
///
///     enum Key { Type, Id, kKeys };
///     static constexpr std::array<std::string_view, kKeys> kNames = {"type", "id"};
///     const GameJSONNamedMembers member(json, kNames);
///     type = member[Type].GetString();
///     if (member.has(Id)) ...
template <std::size_t N>
class GameJSONNamedMembers {
public:
    static_assert(N <= 64, "findNamedMembers reports 64 names at most");

    GameJSONNamedMembers(const GameJSONValue& object, const std::array<std::string_view, N>& names)
        : found_(findNamedMembers(object, names, values_))
    {}

    /// The member of the name at that position; empty when the object has none, as operator[] gives.
    const GameJSONValue& operator[](std::size_t position) const { return values_[position]; }
    /// Whether the object has a member of that name, as HasMember tells.
    bool has(std::size_t position) const { return (found_ >> position & 1) != 0; }

private:
    std::array<GameJSONValue, N> values_;
    std::uint64_t found_ = 0;
};

} // namespace velloquin
