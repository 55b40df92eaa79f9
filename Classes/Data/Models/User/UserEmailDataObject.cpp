#include "Data/Models/User/UserEmailDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> UserEmailDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32}, {"$", &Self::kindName},      {"nick_name", &Self::nickName},
        {"email", &Self::email},       {"twitter", &Self::twitter}, {"blog", &Self::blog},
    };
    return kFields;
}

} // namespace velloquin
