/*
 * Maps the alert's JSON keys to members and narrows lookup by name to two of them.
 */
#include "Data/Models/News/NewsDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> NewsDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},     {"$", &Self::kindName},         {"type", &Self::type}, {"link_text", &Self::linkText},
        {"tips", &Self::tips}, {"deep_link", &Self::deepLink},
    };
    return kFields;
}

std::string NewsDataObject::getValueByName(std::string_view name) const
{
    // The || binds tighter than the ?:, so both names go to the base class, while "link_text"
    // gives an empty string.
    return name == "id" || name == "type" ? DataObject::getValueByName(name) : std::string();
}

} // namespace velloquin
