#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/DataObject.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velloquin {

/// When a key is read. Where the condition fails, the field keeps its value, but for ArrayOrEmpty.
enum class When {
    Always, ///< A missing key empties the field.
    Present,
    NotNull,
    IsString,
    IsArray,
    ArrayOrEmpty, ///< Anything but an array empties the list, also an object whose members would make elements.
};

/// How a number is read, where that is not the getter of the field's own type. It also applies to list elements.
enum class Via {
    OwnType,
    Int32,  ///< GetInt(): an integer beyond 32 bits reads as 0.
    Int64,  ///< GetInt64(): a 32-bit field keeps the low bits, a text field the decimal digits.
    Double, ///< GetDouble(): an integer field truncates it.
    Text,   ///< GetString(), then the number that the text begins with.
};

/// One row of a kind's field table: a JSON key, the member that it fills, and the rule for reading it.
class ModelField {
public:
    template <class Type, class Kind>
    constexpr ModelField(std::string_view key, Type Kind::*member, When when = When::Always, Via via = Via::OwnType)
        : key_(key), member_(static_cast<Type DataObject::*>(member)), when_(when), via_(via)
    {}

    template <class Type, class Kind>
    constexpr ModelField(std::string_view key, Type Kind::*member, Via via) : ModelField(key, member, When::Always, via)
    {}

    std::string_view key() const { return key_; }

    /// Fills the member of a model of the table's kind. Collections are emptied first.
    void read(const GameJSONValue& json, DataObject& model) const;

    /// The member as text; "" for a collection.
    std::string text(const DataObject& model) const;

private:
    template <class... Types>
    using MemberOfType = std::variant<Types DataObject::*...>;

    std::string_view key_;
    MemberOfType<bool, std::int32_t, std::int64_t, float, double, std::string, std::vector<std::int32_t>,
                 std::vector<std::string>, std::set<std::int32_t>, TextMap, GameJSONValue>
        member_;
    When when_;
    Via via_;
};

/// The value that a table gives for a name, or the fallback.
template <class Value, std::size_t kSize>
Value valueNamed(const std::pair<std::string_view, Value> (&table)[kSize], std::string_view name, Value fallback)
{
    for (const auto& [candidate, value] : table) {
        if (candidate == name)
            return value;
    }
    return fallback;
}

/// Every member's name and text; of equal names the last stays.
TextMap readTextMap(const GameJSONValue& object);

/// The decimal integer that a text begins with, held to the 32-bit limits; 0 when there is none.
std::int32_t leadingInteger(const std::string& text);

/// The ids of a text such as "12,34".
std::vector<std::int32_t> splitIds(const std::string& text);

/// A double cut toward zero and held to the 32-bit limits.
std::int32_t truncateToInt(double value);

} // namespace velloquin
