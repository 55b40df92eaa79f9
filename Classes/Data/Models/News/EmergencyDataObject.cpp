/*
 * Maps the JSON keys of a service alert to its members in one constant table, which the class
 * hands out through fields().
 */
#include "Data/Models/News/EmergencyDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> EmergencyDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},           {"$", &Self::kindName}, {"title", &Self::title},
        {"content", &Self::content}, {"link", &Self::link},  {"expire_time", &Self::expireTime, Via::Int64},
    };
    return kFields;
}

} // namespace velloquin
