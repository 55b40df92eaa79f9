#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One brand.
class BrandDataObject final : public Model<BrandDataObject> {
public:
    static constexpr std::string_view kKind = "BrandData";

    void init(const GameJSONValue& json, bool isNew) override;

    std::string name;
    std::string masterFile;
    std::string logoUrl;
    std::int32_t version = 0;
    std::int32_t articleId = 0; ///< A story about the brand, or 0.
    std::string url;
    std::int32_t delayTimer = 0; ///< Seconds.
    std::int32_t viralPriority = 0;

    bool isDesigner = false;
    bool isBlacklisted = false; ///< For the player's country; an unknown country is in every list.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
