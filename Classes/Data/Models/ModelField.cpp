#include "Data/Models/ModelField.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace velloquin {

namespace {

using Int32Limits = std::numeric_limits<std::int32_t>;

template <class Integer>
Integer truncateTo(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

bool isMet(When when, const GameJSONValue& json, std::string_view key)
{
    switch (when) {
    case When::Always:
    case When::ArrayOrEmpty:
        break;
    case When::Present:
        return json.HasMember(key);
    case When::NotNull:
        return !json[key].IsNull();
    case When::IsString:
        return json[key].IsString();
    case When::IsArray:
        return json[key].IsArray();
    }
    return true;
}

void readValue(const GameJSONValue& value, Via, bool& field)
{
    field = value.GetBool();
}

void readValue(const GameJSONValue& value, Via via, std::int32_t& field)
{
    if (via == Via::Int64)
        field = static_cast<std::int32_t>(value.GetInt64());
    else if (via == Via::Double)
        field = truncateToInt(value.GetDouble());
    else if (via == Via::Text)
        field = leadingInteger(value.GetString());
    else
        field = value.GetInt();
}

void readValue(const GameJSONValue& value, Via via, std::int64_t& field)
{
    if (via == Via::Int32)
        field = value.GetInt();
    else if (via == Via::Double && !value.IsInt64()) // GetDouble() would lose an integer beyond 32 bits.
        field = truncateTo<std::int64_t>(value.GetDouble());
    else
        field = value.GetInt64();
}

template <std::floating_point Number>
void readValue(const GameJSONValue& value, Via via, Number& field)
{
    field = static_cast<Number>(via == Via::Text ? std::strtod(value.GetString().c_str(), nullptr) : value.GetDouble());
}

void readValue(const GameJSONValue& value, Via via, std::string& field)
{
    field = via == Via::Int64 ? std::to_string(value.GetInt64()) : value.GetString();
}

void readValue(const GameJSONValue& value, Via, TextMap& field)
{
    field = readTextMap(value);
}

void readValue(const GameJSONValue& value, Via, GameJSONValue& field)
{
    field = value;
}

template <class Element>
void readValue(const GameJSONValue& value, Via via, std::vector<Element>& field)
{
    field.clear();
    field.reserve(value.Size());
    for (const GameJSONValue& element : value.elements())
        readValue(element, via, field.emplace_back());
}

void readValue(const GameJSONValue& value, Via via, std::set<std::int32_t>& field)
{
    std::vector<std::int32_t> elements;
    readValue(value, via, elements);
    field = std::set<std::int32_t>(elements.begin(), elements.end());
}

template <class Type>
std::string textOf(const Type& field)
{
    if constexpr (std::same_as<Type, std::string>)
        return field;
    else if constexpr (std::floating_point<Type>)
        return fmt::format("{:g}", field);
    else if constexpr (std::integral<Type>)
        return std::to_string(field);
    else
        return {};
}

} // namespace

void ModelField::read(const GameJSONValue& json, DataObject& model) const
{
    if (!isMet(when_, json, key_))
        return;
    const GameJSONValue value = when_ == When::ArrayOrEmpty && !json[key_].IsArray() ? GameJSONValue() : json[key_];
    std::visit([&](auto member) { readValue(value, via_, model.*member); }, member_);
}

std::string ModelField::text(const DataObject& model) const
{
    return std::visit([&](auto member) { return textOf(model.*member); }, member_);
}

TextMap readTextMap(const GameJSONValue& object)
{
    TextMap map;
    for (const auto& [name, value] : object.members())
        map[name] = value.GetString();
    return map;
}

std::int32_t leadingInteger(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, Int32Limits::min(), Int32Limits::max()));
}

std::vector<std::int32_t> splitIds(const std::string& text)
{
    std::vector<std::int32_t> ids;
    std::istringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, ',');)
        ids.push_back(leadingInteger(piece));
    return ids;
}

std::int32_t truncateToInt(double value)
{
    return truncateTo<std::int32_t>(value);
}

} // namespace velloquin
