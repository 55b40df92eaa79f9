// Reads XML property lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A value of a property list: a dictionary, or anything else as its text ("true" and "false" for booleans).
class PropertyList {
public:
    /// The root dictionary; nothing when the text is not a property list.
    static std::optional<PropertyList> parse(std::string_view xml);

    /// The key that this value has in its dictionary.
    const std::string& key() const { return key_; }
    const std::string& text() const { return text_; }
    /// The fallback when the text is not a finite number.
    float number(float fallback = 0) const;
    /// The finite numbers in a text such as "{{0,2},{30,40}}".
    std::vector<float> numbers() const;

    const std::vector<PropertyList>& entries() const { return entries_; }
    /// An empty value when the key is absent.
    const PropertyList& operator[](std::string_view key) const;

private:
    class Reader;

    std::string key_;
    std::string text_;
    std::vector<PropertyList> entries_;
};

} // namespace engine
