#include "Data/Models/Garments/GarmentManagerDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> GarmentManagerDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"ready_for_art", &Self::readyForArt},
    };
    return kFields;
}

} // namespace velloquin
