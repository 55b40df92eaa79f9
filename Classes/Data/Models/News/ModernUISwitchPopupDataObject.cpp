/*
 * Lists which JSON key fills which member of the popup, as a constant table handed out by
 * fields().
 */
#include "Data/Models/News/ModernUISwitchPopupDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> ModernUISwitchPopupDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},       {"$", &Self::kindName}, {"title", &Self::title}, {"button_text", &Self::buttonText},
        {"image", &Self::image}, {"body", &Self::body},
    };
    return kFields;
}

} // namespace velloquin
