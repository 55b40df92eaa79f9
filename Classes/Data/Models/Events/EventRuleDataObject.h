/*
 * Holds one event rule as flat values, filled through the key table that fields() returns.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One garment rule of an event, told as a record.
class EventRuleDataObject final : public Model<EventRuleDataObject> {
public:
    static constexpr std::string_view kKind = "EventRuleData";

    std::string descriptor;
    std::string ruleType;
    // The one number among the members declared here; the others, the year and the brand id
    // included, are texts and need converting before arithmetic.
    std::int32_t ruleValue = 0;
    std::string ruleBrandId;           ///< "rile_brand_id"
    std::string ruleUserFilterType;    ///< "rile_user_filter_type"
    std::string ruleUserSubFilterType; ///< "rile_user_sub_filter_type"
    std::string ruleGameColor;
    std::string ruleMaterial;
    std::string rulePattern;
    std::string ruleYear;
    std::string ruleCollection;
    std::string text;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
