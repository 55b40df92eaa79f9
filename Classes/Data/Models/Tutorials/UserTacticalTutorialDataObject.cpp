/*
 * Reads just the id: the model has no further data, so its existence is the information.
 */
#include "Data/Models/Tutorials/UserTacticalTutorialDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> UserTacticalTutorialDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
    };
    return kFields;
}

} // namespace velloquin
