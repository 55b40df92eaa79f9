#include "Data/Models/Garments/GarmentPackDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> GarmentPackDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"package_name", &Self::packageName, When::Present},
        {"name", &Self::name, When::Present},
        {"description", &Self::description, When::Present},
        {"garment_ids", &Self::garmentIds},
        {"garment_count", &Self::garmentCount, When::Present},
        {"purchase_limit", &Self::purchaseLimit, When::Present},
        {"image", &Self::image, When::Present},
        {"version", &Self::version, When::Present},
        {"purchase_num", &Self::purchaseNum, When::Present},
    };
    return kFields;
}

} // namespace velloquin
