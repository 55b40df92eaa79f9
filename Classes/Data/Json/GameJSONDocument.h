#pragma once

#include "Data/Json/GameJSONValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velloquin {

/// The root value of one parse. After a failed parse it reads as empty. Values taken from it outlive it.
class GameJSONDocument : public GameJSONValue {
public:
    /// Parses strict JSON whose root is an object or an array.
    bool ParseJSON(std::string_view text);
    bool Parse(std::string_view text) { return ParseJSON(text); }

    /// Parses one msgpack map or array. Its floating numbers keep six significant digits.
    bool ParseMsgPack(const char* data, std::size_t length);

    /// Why the parse failed, or "". A msgpack error is reported by every document until the next msgpack parse.
    std::string GetParseError() const;
};

/// The root of a JSON text, or an empty value when it does not parse.
GameJSONValue parseJson(std::string_view text);

} // namespace velloquin
