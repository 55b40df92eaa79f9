#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;

/// One thing that an event's restriction asks of a garment.
struct RestrictionCondition {
    enum class Kind {
        Equals = 0,      ///< The garment's field `name` has the value.
        GarmentId = 1,   ///< The value is one garment id.
        NotEquals = 2,   ///< The garment's field `name` has another value.
        GarmentList = 3, ///< The garment is among the restriction's garmentIds.
    };

    std::string name; ///< A garment's key such as "game_color", or "Season" or "Garments".
    std::string value;
    std::string subFilterType; ///< For "user_sub_filter_type": the user filter type that it belongs to.
    Kind kind = Kind::Equals;
};

/// One requirement of an event: how many garments of a look must meet some conditions.
struct EventRestriction {
    enum class Type { Unknown = -1, All = 0, Exactly = 1, None = 2, OrMore = 3, OrLess = 4 };

    /// Reads an element of "restriction_filters". The order of its members matters.
    static EventRestriction read(const GameJSONValue& json);

    std::string text;
    std::string displayText;
    std::int32_t id = -1;
    Type type = Type::Unknown;
    std::int32_t value = -1;
    std::vector<RestrictionCondition> conditions;
    std::vector<std::int32_t> garmentIds;
};

} // namespace velloquin
