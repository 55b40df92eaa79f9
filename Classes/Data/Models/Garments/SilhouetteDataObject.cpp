#include "Data/Models/Garments/SilhouetteDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> SilhouetteDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"version", &Self::version},
        {"type", &Self::type},
        {"garment_tech_type", &Self::garmentTechType},
        {"meshes", &Self::meshes},
    };
    return kFields;
}

} // namespace velloquin
