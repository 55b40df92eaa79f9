#include "Data/Models/GarmentBitSet.h"

#include "Data/Models/ModelField.h"

#include <bit>

namespace velloquin {

GarmentBitSet GarmentBitSet::fromWords(const GameJSONValue& words)
{
    GarmentBitSet garments;
    std::int64_t firstId = 0;
    for (const GameJSONValue& word : words.elements()) {
        for (auto bits = static_cast<std::uint64_t>(word.GetInt64()); bits != 0; bits &= bits - 1)
            garments.insert(firstId + std::countr_zero(bits));
        firstId += 64;
    }
    return garments;
}

std::map<std::int32_t, GarmentBitSet> GarmentBitSet::readById(const GameJSONValue& object)
{
    std::map<std::int32_t, GarmentBitSet> sets;
    if (object.IsObject()) {
        for (const auto& [id, words] : object.members())
            sets[leadingInteger(id)] = fromWords(words);
    }
    return sets;
}

} // namespace velloquin
