/*
 * Binds the JSON keys of an event rule record to the members that hold them. Three keys begin with
 * "rile_", and the lookup depends on that exact spelling, although the members themselves are
 * named with "rule".
 */
#include "Data/Models/Events/EventRuleDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> EventRuleDataObject::fields() const
{
    // Static storage keeps the table alive after the return; the span only points at it.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"descriptor", &Self::descriptor},
        {"rule_type", &Self::ruleType},
        {"rule_value", &Self::ruleValue},
        {"rile_brand_id", &Self::ruleBrandId},
        {"rile_user_filter_type", &Self::ruleUserFilterType},
        {"rile_user_sub_filter_type", &Self::ruleUserSubFilterType},
        {"rule_game_color", &Self::ruleGameColor},
        {"rule_material", &Self::ruleMaterial},
        {"rule_pattern", &Self::rulePattern},
        {"rule_year", &Self::ruleYear},
        {"rule_collection", &Self::ruleCollection},
        {"text", &Self::text},
    };
    return kFields;
}

} // namespace velloquin
