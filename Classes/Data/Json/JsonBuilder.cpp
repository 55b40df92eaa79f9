/*
 * Builds JSON as text: each value becomes a piece that is already valid JSON, and the containers
 * join pieces with commas, adding their brackets only in text().
 */
#include "Data/Json/JsonBuilder.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/SixDigitWriter.h"

#include <cmath>

namespace velloquin {

JsonPiece::JsonPiece(double value) : text_(std::isfinite(value) ? sixDigitText(value) : "null") {}

JsonPiece::JsonPiece(std::string_view value)
{
    rapidjson::StringBuffer buffer;
    // The writer adds the quotes and escapes. An empty view may hold a null pointer, so a literal
    // stands in for it.
    CompactWriter(buffer).String(value.empty() ? "" : value.data(), static_cast<rapidjson::SizeType>(value.size()));
    text_.assign(buffer.GetString(), buffer.GetSize());
}

// WriteToString() gives "" for null, which would leave a member with no value after its colon.
JsonPiece::JsonPiece(const GameJSONValue& value)
    : text_(value.GetType() == GameJSONValue::kNullType ? "null" : value.WriteToString())
{}

JsonPiece::JsonPiece(const JsonArray& value) : text_(value.text()) {}

JsonPiece::JsonPiece(const JsonObject& value) : text_(value.text()) {}

JsonObject& JsonObject::add(std::string_view name, const JsonPiece& value)
{
    if (!members_.empty())
        members_ += ',';
    // The name goes through a piece too, so it is escaped like any string. Adding "a" as 1 and
    // then "b" as true leaves `"a":1,"b":true` in `members_`.
    members_ += JsonPiece(name).text();
    members_ += ':';
    members_ += value.text();
    return *this;
}

GameJSONValue JsonObject::value() const
{
    return parseJson(text());
}

JsonArray& JsonArray::add(const JsonPiece& element)
{
    if (!elements_.empty())
        elements_ += ',';
    elements_ += element.text();
    return *this;
}

GameJSONValue JsonArray::value() const
{
    return parseJson(text());
}

} // namespace velloquin
