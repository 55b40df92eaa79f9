/*
 * Holds one prize as plain public fields that init() fills from JSON. The type is kept apart from
 * the key table, since it is translated from text.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <set>
#include <string>

namespace velloquin {

/// One prize of a rally trunk.
class FrenzyBoardPrizeDataObject final : public Model<FrenzyBoardPrizeDataObject> {
public:
    static constexpr std::string_view kKind = "FrenzyBoardPrizeData";

    enum class PrizeType { Cash = 0, Diamonds = 1, Tickets = 2, Garment = 3, GarmentsPack = 4, Other = 5 };

    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t prizeValue = 0;
    bool isConsolation = false;
    std::set<std::int32_t> garmentsPackValue;
    std::string prizePackImage;

    // Cash stands here until init() runs; after that, an unlisted type name shows as Other.
    PrizeType prizeType = PrizeType::Cash;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
