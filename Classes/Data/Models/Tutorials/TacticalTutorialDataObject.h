#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// The rank of one instruction set among the guided flows of its group.
class TacticalTutorialDataObject final : public Model<TacticalTutorialDataObject> {
public:
    static constexpr std::string_view kKind = "TacticalTutorialData";

    /// The model with the smallest id that describes the set, or null. The caller holds the read lock while using it.
    static const TacticalTutorialDataObject* getTacticalTutorialByInstructionSetId(std::int32_t instructionSetId);

    std::string priorityGroup;
    std::int32_t priority = 0; ///< 0 or less means none.
    std::int32_t instructionSetId = 0;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
