#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <vector>

namespace velloquin {

/// Which messages the player's inbox holds.
class UserInboxDataObject final : public Model<UserInboxDataObject> {
public:
    static constexpr std::string_view kKind = "UserInboxData";

    std::vector<std::int32_t> userMessages; ///< Ids of UserMessageDataObject, in the order shown.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
