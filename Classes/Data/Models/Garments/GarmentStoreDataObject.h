#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// A period of the store, with its dates as the server writes them.
class GarmentStoreDataObject final : public Model<GarmentStoreDataObject> {
public:
    static constexpr std::string_view kKind = "GarmentStoreData";

    std::string startDate;
    std::string endDate;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
