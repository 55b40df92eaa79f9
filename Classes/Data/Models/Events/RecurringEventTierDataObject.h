/*
 * Holds one tier of recurring events: the value that unlocks it, up to two prizes, three event
 * numbers and the number of a next tier.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One tier of the ladder of recurring events.
class RecurringEventTierDataObject final : public Model<RecurringEventTierDataObject> {
public:
    static constexpr std::string_view kKind = "RecurringEventTierData";

    std::string name;
    // A float holds whole numbers exactly only up to 16,777,216.
    float unlockValue = 0;
    std::string prize;
    std::string prize2;
    std::int32_t prizeValue = 0;
    std::int32_t prize2Value = 0;
    // Starts at 0, as do the event numbers below.
    std::int32_t nextTierId = 0;
    std::int32_t event1 = 0;
    std::int32_t event2 = 0;
    std::int32_t event3 = 0;
    std::string description;
    std::string imgUrl;
    std::int32_t version = 0;
    std::int32_t endDate = 0;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
