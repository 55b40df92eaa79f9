#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace velloquin {

class GameJSONValue;
class JsonArray;
class JsonObject;

/// The compact JSON text of one value, made from anything that JsonObject and JsonArray can hold.
class JsonPiece {
public:
    JsonPiece(std::nullptr_t) : text_("null") {}
    JsonPiece(bool value) : text_(value ? "true" : "false") {}
    JsonPiece(std::integral auto value) : text_(std::to_string(value)) {}
    /// Six significant digits, like all JSON the game writes; null when not finite.
    JsonPiece(double value);
    JsonPiece(std::string_view value);
    JsonPiece(const std::string& value) : JsonPiece(std::string_view(value)) {}
    JsonPiece(const char* value) : JsonPiece(std::string_view(value)) {}
    JsonPiece(const GameJSONValue& value);
    JsonPiece(const JsonArray& value);
    JsonPiece(const JsonObject& value);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

/// Writes a JSON object: `JsonObject().add("id", 7).add("garments", JsonArray::of(ids)).text()`.
class JsonObject {
public:
    /// The entries of a map with text keys, in its order.
    template <class Map>
    static JsonObject of(const Map& entries)
    {
        JsonObject object;
        for (const auto& [name, value] : entries)
            object.add(name, value);
        return object;
    }

    /// Appends a member; an earlier one of the same name is not replaced.
    JsonObject& add(std::string_view name, const JsonPiece& value);

    bool empty() const { return members_.empty(); }
    std::string text() const { return '{' + members_ + '}'; }
    /// The object as a parsed document.
    GameJSONValue value() const;

private:
    std::string members_;
};

/// Writes a JSON array: `JsonArray().add(1).add("two").text()`.
class JsonArray {
public:
    template <class Range>
    static JsonArray of(const Range& elements)
    {
        JsonArray array;
        for (const auto& element : elements)
            array.add(element);
        return array;
    }

    JsonArray& add(const JsonPiece& element);

    bool empty() const { return elements_.empty(); }
    std::string text() const { return '[' + elements_ + ']'; }
    /// The array as a parsed document.
    GameJSONValue value() const;

private:
    std::string elements_;
};

} // namespace velloquin
