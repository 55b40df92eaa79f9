#include "Engine/Files/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

class PropertyList::Reader {
public:
    static PropertyList read(pugi::xml_node element, int depth = 0)
    {
        constexpr int kMaxDepth = 16;
        PropertyList value;
        const std::string_view kind = element.name();
        if (kind != "dict") {
            value.text_ = kind == "true" || kind == "false" ? kind : element.child_value();
            return value;
        }
        if (depth == kMaxDepth)
            return value;
        for (const pugi::xml_node key : element.children("key")) {
            PropertyList& entry = value.entries_.emplace_back(read(key.next_sibling(), depth + 1));
            entry.key_ = key.child_value();
        }
        return value;
    }
};

std::optional<PropertyList> PropertyList::parse(std::string_view xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size()))
        return std::nullopt;
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root)
        return std::nullopt;
    return Reader::read(root);
}

float PropertyList::number(float fallback) const
{
    const std::vector<float> found = numbers();
    return found.size() == 1 ? found.front() : fallback;
}

std::vector<float> PropertyList::numbers() const
{
    std::vector<float> found;
    const char* const end = text_.data() + text_.size();
    for (const char* position = text_.data(); position != end;) {
        float value = 0;
        const auto [next, error] = std::from_chars(position, end, value);
        if (error == std::errc() && std::isfinite(value))
            found.push_back(value);
        position = std::max(next, position + 1);
    }
    return found;
}

const PropertyList& PropertyList::operator[](std::string_view key) const
{
    static const PropertyList kAbsent;
    const auto found = std::ranges::find(entries_, key, &PropertyList::key_);
    return found == entries_.end() ? kAbsent : *found;
}

} // namespace engine
