#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One mesh file.
class MeshDataObject final : public Model<MeshDataObject> {
public:
    static constexpr std::string_view kKind = "MeshData";

    std::int32_t version = -1;
    std::int32_t layer = -1;
    std::string url;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
