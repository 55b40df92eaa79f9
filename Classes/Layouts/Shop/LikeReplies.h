#pragma once

#include "Data/Json/GameJSONValue.h"

#include <cstdint>
#include <set>
#include <string_view>

namespace velloquin {

/// Replaces a set of likes by the ids that a reply lists under that key, if it has the key.
inline void replaceLikes(std::set<std::int64_t>& likes, const GameJSONValue& reply, std::string_view key)
{
    if (!reply.HasMember(key))
        return;
    likes.clear();
    for (const auto& id : reply[key].elements())
        likes.insert(id.GetInt64());
}

} // namespace velloquin
