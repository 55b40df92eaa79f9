#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// Whether a garment is ready for its art.
class GarmentManagerDataObject final : public Model<GarmentManagerDataObject> {
public:
    static constexpr std::string_view kKind = "GarmentManagerData";

    std::string readyForArt;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
