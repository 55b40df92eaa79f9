/*
 * Maps the JSON keys of a script object to its members for the shared DataObject code; the script
 * itself stays unparsed text here.
 */
#include "Data/Models/Tutorials/InstructionSetDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> InstructionSetDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"name", &Self::name},
        {"description", &Self::description},
        {"instruction", &Self::instruction},
    };
    return kFields;
}

} // namespace velloquin
