#pragma once

#include "Data/Models/DataObject.h"

namespace velloquin {

/// A marker of the player's tutorial progress that carries only its id.
class UserTacticalTutorialDataObject final : public Model<UserTacticalTutorialDataObject> {
public:
    static constexpr std::string_view kKind = "UserTacticalTutorialData";

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
