#include "Data/Models/Garments/MeshDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> MeshDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32}, {"$", &Self::kindName}, {"version", &Self::version},
        {"layer", &Self::layer},       {"url", &Self::url},
    };
    return kFields;
}

} // namespace velloquin
