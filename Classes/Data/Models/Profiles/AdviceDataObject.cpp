/*
 * Reads the advice on a look: plain members through the table, the nested "advices" array by hand
 * in init().
 */
#include "Data/Models/Profiles/AdviceDataObject.h"

#include "Data/Models/ModelField.h"

#include <utility>

namespace velloquin {

std::span<const ModelField> AdviceDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"user_id", &Self::userId, Via::Int64},
        {"event_id", &Self::eventId, Via::Int64},
        {"numOfAdvices", &Self::numOfAdvices},
        {"urls", &Self::urls},
    };
    return kFields;
}

void AdviceDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    if (!json.HasMember("advices"))
        return;

    // Cleared only when the key has come, so JSON without it keeps the earlier advice, and JSON
    // that brings it again does not double the list.
    clearAdvices();
    for (const GameJSONValue& entry : json["advices"].elements()) {
        adviceItem item{.advice = entry["advice"].GetString(),
                        .time = static_cast<std::int32_t>(entry["time"].GetInt64())};
        if (entry.HasMember("user_id"))
            item.userId = static_cast<std::int32_t>(entry["user_id"].GetInt64());
        // An entry without "user_id" still has -1 here and is dropped; user 0 with a text and time
        // 1 is kept.
        if (item.userId >= 0 && !item.advice.empty() && item.time > 0)
            advices.push_back(std::move(item));
    }
}

} // namespace velloquin
