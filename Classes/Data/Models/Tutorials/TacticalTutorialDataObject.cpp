/*
 * Reads the ranking rows and finds one by its instruction set.
 */
#include "Data/Models/Tutorials/TacticalTutorialDataObject.h"

#include "Data/Models/ModelField.h"
#include "Data/Models/ModelsCache.h"

namespace velloquin {

std::span<const ModelField> TacticalTutorialDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"priority_group", &Self::priorityGroup, When::Present},
        {"priority", &Self::priority},
        {"instruction_set_id", &Self::instructionSetId, When::Present, Via::Int64},
    };
    return kFields;
}

const TacticalTutorialDataObject*
TacticalTutorialDataObject::getTacticalTutorialByInstructionSetId(std::int32_t instructionSetId)
{
    // A linear scan whose first match wins, so the order of readModels decides between duplicates:
    // if ids 3 and 9 both name set 12 and come in ascending order, 3 is returned.
    for (const auto* tutorial : readModels<TacticalTutorialDataObject>()) {
        if (tutorial->instructionSetId == instructionSetId)
            return tutorial;
    }
    return nullptr;
}

} // namespace velloquin
