/*
 * Binds the JSON keys of a promotion to its members.
 */
#include "Data/Models/Feed/PromoDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> PromoDataObject::fields() const
{
    // Each row pairs a key with a member, so a new value needs a row here and a member in the
    // class. The span points into this static table.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"type", &Self::type},
        {"title", &Self::title},
        {"text", &Self::text},
        {"image_url", &Self::imageUrl},
        {"image_version", &Self::imageVersion},
        {"external_url", &Self::externalUrl},
        {"external_url_text", &Self::externalUrlText},
    };
    return kFields;
}

} // namespace velloquin
