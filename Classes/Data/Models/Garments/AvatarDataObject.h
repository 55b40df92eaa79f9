#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One body with its image files, as a reply carries it.
class AvatarDataObject final : public Model<AvatarDataObject> {
public:
    static constexpr std::string_view kKind = "AvatarData";

    std::int32_t version = 0;
    std::string bodyType;
    std::string skinTone;
    TextMap avatarFilenames;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
