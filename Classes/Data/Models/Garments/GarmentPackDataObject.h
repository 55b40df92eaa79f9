#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// Garments that are sold together.
class GarmentPackDataObject final : public Model<GarmentPackDataObject> {
public:
    static constexpr std::string_view kKind = "GarmentPackData";

    std::string packageName = "none";
    std::string name = "none";
    std::string description = "none";
    std::vector<std::int32_t> garmentIds;
    std::int32_t garmentCount = 0;
    std::int32_t purchaseLimit = 1;
    std::string image = "none";
    std::int32_t version = 0;
    std::int32_t purchaseNum = 0; ///< The purchases made so far.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
