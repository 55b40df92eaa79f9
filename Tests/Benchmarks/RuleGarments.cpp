/*
 * Builds a rule's garments as JSON text, setting the bit of each id divisible by three.
 */
#include "Tests/Benchmarks/RuleGarments.h"

#include "Data/Models/GarmentBitSet.h"

#include <cstdint>

std::string everyThirdGarment()
{
    std::string words;
    for (int word = 0; word < velloquin::kGarmentIdLimit / 64 + 1; ++word) {
        std::uint64_t bits = 0;
        for (int bit = 0; bit < 64; ++bit)
            bits |= std::uint64_t{(word * 64 + bit) % 3 == 0} << bit;
        // Written as signed: word 0 has bit 63 set, as 63 is divisible by three, and so comes out
        // negative.
        words += (word ? "," : "") + std::to_string(static_cast<std::int64_t>(bits));
    }
    return "[" + words + "]";
}
