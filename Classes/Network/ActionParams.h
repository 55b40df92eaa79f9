#pragma once

#include "Platform/TextField.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace velloquin {

/// The parameters of a server call, in key order: {{"garment_id", id}, {"source", "shop"}}.
class ActionParams : public std::map<std::string, std::string> {
public:
    ActionParams() = default;
    ActionParams(std::map<std::string, std::string> values) : map(std::move(values)) {}

    ActionParams(std::initializer_list<TextField> fields)
    {
        for (const TextField& field : fields)
            set(field);
    }

    void set(TextField field) { insert_or_assign(std::move(field.key), std::move(field.value)); }
};

} // namespace velloquin
