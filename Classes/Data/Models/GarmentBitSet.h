#pragma once

#include <bitset>
#include <cstdint>
#include <map>

namespace velloquin {

class GameJSONValue;

/// Garment ids are below this number.
inline constexpr std::int32_t kGarmentIdLimit = 150'000;

/// A set of garment ids in which membership is one bit test. Unlike the bitset's own functions, contains() and
/// insert() take any id.
class GarmentBitSet : public std::bitset<kGarmentIdLimit> {
public:
    /// Reads the wire form: signed 64-bit words, where garment n is bit n % 64 of word n / 64.
    static GarmentBitSet fromWords(const GameJSONValue& words);
    /// Reads an object that has the words of a set under each id; anything else gives no sets.
    static std::map<std::int32_t, GarmentBitSet> readById(const GameJSONValue& object);

    bool contains(std::int64_t id) const { return isInRange(id) && test(static_cast<std::size_t>(id)); }

    void insert(std::int64_t id)
    {
        if (isInRange(id))
            set(static_cast<std::size_t>(id));
    }

private:
    static bool isInRange(std::int64_t id) { return id >= 0 && id < kGarmentIdLimit; }
};

} // namespace velloquin
