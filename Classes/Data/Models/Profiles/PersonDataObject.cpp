/*
 * Maps a person's JSON keys to members; "makeup_list" ends in a set, so repeated ids collapse and
 * iteration runs in ascending order, whatever order the server sent.
 */
#include "Data/Models/Profiles/PersonDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> PersonDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"avatar_id", &Self::avatarId},
        {"name", &Self::name},
        {"default_makeup_id", &Self::defaultMakeupId},
        {"img_url", &Self::imgUrl},
        {"version", &Self::version},
        {"priority", &Self::priority, When::Present},
        {"makeup_list", &Self::makeupList, Via::Int64},
    };
    return kFields;
}

} // namespace velloquin
