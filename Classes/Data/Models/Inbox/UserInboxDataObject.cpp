#include "Data/Models/Inbox/UserInboxDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> UserInboxDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"user_messages", &Self::userMessages, When::ArrayOrEmpty},
    };
    return kFields;
}

} // namespace velloquin
