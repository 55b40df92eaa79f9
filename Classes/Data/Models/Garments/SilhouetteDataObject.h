#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One silhouette with its meshes, as a reply carries it.
class SilhouetteDataObject final : public Model<SilhouetteDataObject> {
public:
    static constexpr std::string_view kKind = "SilhouetteData";

    std::int32_t version = 0;
    std::int32_t type = 0;
    std::string garmentTechType;
    TextMap meshes;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
