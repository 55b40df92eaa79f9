#pragma once

#include "Data/Json/GameJSONValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace velloquin {

/// Reads a member into `field` by the field's type.
template <class Field>
void readValue(const GameJSONValue& value, Field& field)
{
    if constexpr (std::is_same_v<Field, bool>)
        field = value.GetBool();
    else if constexpr (std::is_same_v<Field, std::string>)
        field = value.GetString();
    else if constexpr (std::is_floating_point_v<Field>)
        field = static_cast<Field>(value.GetDouble());
    else if constexpr (sizeof(Field) == sizeof(std::int64_t))
        field = static_cast<Field>(value.GetInt64());
    else
        field = static_cast<Field>(value.GetInt());
}

/// For `parseJson` of scene data: reads the member `key` into `field` by the field's type, and leaves the field alone
/// when the member is absent.
template <class Field>
void readIfPresent(const GameJSONValue& json, std::string_view key, Field& field)
{
    if (json.HasMember(key))
        readValue(json[key], field);
}

/// The same for a text that may be a key of the downloaded table.
void readLocalizedIfPresent(const GameJSONValue& json, std::string_view key, std::string& field);

} // namespace velloquin
