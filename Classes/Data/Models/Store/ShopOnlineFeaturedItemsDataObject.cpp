/*
 * Maps the JSON keys of a partner's featured item to members through one constant table.
 */
#include "Data/Models/Store/ShopOnlineFeaturedItemsDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> ShopOnlineFeaturedItemsDataObject::fields() const
{
    // Two ids meet here: "id" is read as a 32-bit number into the model's own id, while "item_id"
    // fills the text itemId.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},      {"$", &Self::kindName},
        {"img_url", &Self::imgUrl},         {"item_name", &Self::itemName},
        {"brand_name", &Self::brandName},   {"start_date", &Self::startDate},
        {"end_date", &Self::endDate},       {"sort_priority", &Self::sortPriority},
        {"item_id", &Self::itemId},         {"price_override", &Self::priceOverride},
        {"sale_price", &Self::salePrice},   {"url", &Self::url},
        {"url_version", &Self::urlVersion}, {"production_ready", &Self::productionReady},
    };
    return kFields;
}

} // namespace velloquin
