#include "Data/Models/Garments/BrandDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> BrandDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"name", &Self::name},
        {"master_file", &Self::masterFile},
        {"logo_url", &Self::logoUrl},
        {"version", &Self::version},
        {"article_id", &Self::articleId},
        {"url", &Self::url},
        {"delay_timer", &Self::delayTimer},
        {"viral_priority", &Self::viralPriority},
    };
    return kFields;
}

void BrandDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    isDesigner = json["designer"].GetString() == "designer";
    isBlacklisted =
        json["country_blacklist"].GetString().find(DataHost::current().playerCountry()) != std::string::npos;
}

} // namespace velloquin
