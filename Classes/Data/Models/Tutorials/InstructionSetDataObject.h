#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// One guided-flow script.
class InstructionSetDataObject final : public Model<InstructionSetDataObject> {
public:
    static constexpr std::string_view kKind = "InstructionSetData";

    std::string name;
    std::string description;
    std::string instruction; ///< The script, as JSON text.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
