#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// A service alert.
class EmergencyDataObject final : public Model<EmergencyDataObject> {
public:
    static constexpr std::string_view kKind = "EmergencyData";
    static constexpr std::int64_t kFixedId = 0;

    std::string title;
    std::string content;
    std::string link;
    std::int32_t expireTime = 0; ///< The server time until which it is in force.

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
