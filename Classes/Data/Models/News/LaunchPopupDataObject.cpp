/*
 * Ties the popup's JSON keys to its members and answers lookups by name for two names.
 */
#include "Data/Models/News/LaunchPopupDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> LaunchPopupDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"title", &Self::title},
        {"button_text", &Self::buttonText},
        {"image", &Self::image},
        {"body", &Self::body},
        {"deep_link", &Self::deepLink},
    };
    return kFields;
}

std::string LaunchPopupDataObject::getValueByName(std::string_view name) const
{
    if (name == "id")
        return std::to_string(id);
    // The table has no "type" row, so kindName answers for it; other names, "title" included, give
    // an empty string.
    return name == "type" ? kindName : std::string();
}

} // namespace velloquin
