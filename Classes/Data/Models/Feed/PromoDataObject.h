/*
 * Holds one promotion: its texts, its image and an outside link.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One promotion.
class PromoDataObject final : public Model<PromoDataObject> {
public:
    static constexpr std::string_view kKind = "PromoData";

    std::string type;
    std::string title;
    std::string text;
    std::string imageUrl;
    // Kept apart from imageUrl; nothing in this class joins the two.
    std::int32_t imageVersion = 0;
    std::string externalUrl;
    std::string externalUrlText;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
