#include "Data/Models/Garments/GarmentStoreDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> GarmentStoreDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},
    };
    return kFields;
}

} // namespace velloquin
