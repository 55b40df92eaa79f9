#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <set>
#include <string>

namespace velloquin {

/// One of the persons whom the player can dress.
class PersonDataObject final : public Model<PersonDataObject> {
public:
    static constexpr std::string_view kKind = "PersonData";

    std::int32_t avatarId = 0;
    std::string name;
    std::int32_t defaultMakeupId = 0; ///< The garment that is the person's face.
    std::string imgUrl;
    std::int32_t version = 0;
    std::int32_t priority = 0;
    std::set<std::int32_t> makeupList;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
