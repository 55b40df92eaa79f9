#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// The player's contact details.
class UserEmailDataObject final : public Model<UserEmailDataObject> {
public:
    static constexpr std::string_view kKind = "UserEmailData";

    std::string nickName;
    std::string email;
    std::string twitter;
    std::string blog;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
