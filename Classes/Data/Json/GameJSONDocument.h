#pragma once

#include "Data/Json/GameJSONValue.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace velloquin {

/// The root value of one parse. After a failed parse it reads as empty. Values taken from it outlive it.
class GameJSONDocument : public GameJSONValue {
public:
    /// Parses strict JSON whose root is an object or an array.
    bool ParseJSON(std::string_view text);
    /// The same for a string's text, read faster: the NUL after a string's text ends the reading, where every byte of
    /// a view is checked against its end. A template, so that only a string itself chooses it: a list in braces or a
    /// literal still makes a view.
    template <std::same_as<std::string> Text>
    bool ParseJSON(const Text& text)
    {
        return parseNulTerminated(text);
    }
    bool Parse(std::string_view text) { return ParseJSON(text); }
    template <std::same_as<std::string> Text>
    bool Parse(const Text& text)
    {
        return parseNulTerminated(text);
    }

    /// Parses one msgpack map or array. Its floating numbers keep six significant digits.
    bool ParseMsgPack(const char* data, std::size_t length);

    /// Why the parse failed, or "". A msgpack error is reported by every document until the next msgpack parse.
    std::string GetParseError() const;

private:
    bool parseNulTerminated(const std::string& text);
};

/// The root of a JSON text, or an empty value when it does not parse.
GameJSONValue parseJson(std::string_view text);
/// The same for a string's text, read faster (see GameJSONDocument::ParseJSON).
template <std::same_as<std::string> Text>
GameJSONValue parseJson(const Text& text)
{
    GameJSONDocument document;
    document.ParseJSON(text);
    return document;
}

} // namespace velloquin
