/*
 * Gives one id for each element, so repeats stay and an unreadable one counts as 0.
 */
#include "Data/Json/JsonIds.h"

#include "Data/Json/GameJSONValue.h"

namespace velloquin {

std::vector<std::int64_t> idsOf(const GameJSONValue& list)
{
    std::vector<std::int64_t> ids;
    for (const GameJSONValue& id : list.elements())
        ids.push_back(id.GetInt64());
    return ids;
}

} // namespace velloquin
