/*
 * Binds the JSON keys of a recurring event tier to its members, the two prizes and three events
 * each under a numbered key of their own.
 */
#include "Data/Models/Events/RecurringEventTierDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> RecurringEventTierDataObject::fields() const
{
    // The first prize's keys carry no number: "prize" goes with "prize_value", and "prize_2" with
    // "prize_2_value". Being static, the table outlives the span that is returned.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"name", &Self::name},
        {"unlock_value", &Self::unlockValue},
        {"prize", &Self::prize},
        {"prize_2", &Self::prize2},
        {"prize_value", &Self::prizeValue},
        {"prize_2_value", &Self::prize2Value},
        {"next_tier_id", &Self::nextTierId},
        {"event_1", &Self::event1},
        {"event_2", &Self::event2},
        {"event_3", &Self::event3},
        {"description", &Self::description},
        {"img_url", &Self::imgUrl},
        {"version", &Self::version},
        {"end_date", &Self::endDate},
    };
    return kFields;
}

} // namespace velloquin
