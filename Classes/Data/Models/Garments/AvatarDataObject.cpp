#include "Data/Models/Garments/AvatarDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> AvatarDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},  {"$", &Self::kindName},         {"version", &Self::version},
        {"body_type", &Self::bodyType}, {"skin_tone", &Self::skinTone}, {"avatar_filenames", &Self::avatarFilenames},
    };
    return kFields;
}

} // namespace velloquin
