/*
 * Judges garments and looks in two separate ways. For a whole look, verifyRules sorts the ids and
 * hands each of the event's requirements to verifyRule, which turns its conditions into checks and
 * counts those passed. Conditions on a garment's properties go through resolve, which finds the
 * matching garments in the filter model by the category that the singleton holds for the key. For
 * a single garment, the event's ready-made sets of complying garments are asked instead, with no
 * look or filter model involved.
 */
#include "Layouts/Events/EventDataRestrictionHelper.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Filters/Model/FilterData.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace velloquin {
namespace {

using Kind = RestrictionCondition::Kind;
using rulesInfo = EventDataRestrictionHelper::rulesInfo;

// Null when the key has no category, which categoryFor reports as an empty name.
const FilterInfo* categoryOf(const std::string& key)
{
    const std::string& name = EventDataRestrictionHelper::singleton().categoryFor(key);
    return name.empty() ? nullptr : filterData().getFilterInfo(name);
}

/// The garments that have the condition's value, ascending; null when the filter model does not know it.
const GarmentIds* resolve(const RestrictionCondition& condition)
{
    const FilterInfo* category = categoryOf(condition.name);
    if (!category)
        return nullptr;
    if (const FilterDataInfo* value = category->findValue(condition.value))
        return &value->garmentIds;

    // The value is no main value of the category, so it is sought among the sub-values of each
    // main value. The loop does not stop at a match: if several parents have the sub-value, the
    // last one in the map's order wins. For a sub-type condition only the parent named by
    // subFilterType counts.
    const GarmentIds* garments = nullptr;
    for (const auto& [name, parent] : category->values) {
        if (condition.name == "user_sub_filter_type" && name != condition.subFilterType)
            continue;
        if (const FilterDataInfo* value = parent->findSubValue(condition.value))
            garments = &value->garmentIds;
    }
    return garments;
}

// Both lists must ascend, as std::set_intersection requires. The result ascends too, so it can be
// intersected again.
GarmentIds intersection(const GarmentIds& a, const GarmentIds& b)
{
    GarmentIds both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

// Each check raises checkCount, and passedCount only when it passed. A requirement is met when the
// two are equal, so one without checks is met at 0 of 0.
void addCheck(rulesInfo& info, bool passed)
{
    ++info.checkCount;
    info.passedCount += passed;
}

// All needs every garment of the look to match, and an empty look passes it only with
// emptyLookPasses. OrMore needs at least one match even when the rule's value is 0, while Exactly
// and OrLess can pass with no match. With a value of 3 and 2 matches, OrLess passes and OrMore
// fails. The counts kept in info are those of the latest call.
void addCountCheck(rulesInfo& info, const EventRestriction& rule, int matched, int lookSize, bool emptyLookPasses)
{
    using Type = EventRestriction::Type;
    info.matchedCount = matched;
    info.requiredCount = rule.value;
    addCheck(info, (rule.type == Type::All && matched == lookSize && (matched > 0 || emptyLookPasses)) ||
                       (rule.type == Type::Exactly && matched == rule.value) ||
                       (rule.type == Type::OrMore && matched >= std::max(rule.value, 1)) ||
                       (rule.type == Type::OrLess && matched <= rule.value));
}

using Conditions = std::vector<const RestrictionCondition*>;

// A garment must have all the wanted values that resolve, not just one. If red is {3, 8} and silk
// is {5, 8}, a look of {3, 5, 8} has one match, garment 8. Values that don't resolve are skipped,
// and if none does the count is 0. The list must not be empty, since the name of its last
// condition decides whether an empty look may pass.
void checkWantedValues(rulesInfo& info, const EventRestriction& rule, const Conditions& wanted, const GarmentIds& look)
{
    // The first value that resolves starts the set; an intersection that came out empty stays empty.
    std::optional<GarmentIds> fitting;
    for (const RestrictionCondition* condition : wanted) {
        if (const GarmentIds* garments = resolve(*condition))
            fitting = fitting ? intersection(*fitting, *garments) : *garments;
    }
    const int matched = fitting ? static_cast<int>(intersection(look, *fitting).size()) : 0;
    addCountCheck(info, rule, matched, static_cast<int>(look.size()), wanted.back()->name == "Season");
}

// Starts from the look and narrows it by each excluded value, so only a garment that has all of
// those that resolve offends. With red {3} and silk {5} excluded, a look of {3, 5} passes, because
// no garment is both.
void checkExcludedValues(rulesInfo& info, const Conditions& excluded, const GarmentIds& look)
{
    std::optional<GarmentIds> offending;
    for (const RestrictionCondition* condition : excluded) {
        if (const GarmentIds* garments = resolve(*condition))
            offending = intersection(offending.value_or(look), *garments);
    }
    // When no value resolves there is no set to test, and the number of excluded conditions
    // decides.
    addCheck(info, offending ? offending->empty() : excluded.size() > 1);
}

} // namespace

// Built on the first call and never deleted, so it stays usable while other static objects are
// destroyed.
EventDataRestrictionHelper& EventDataRestrictionHelper::singleton()
{
    static EventDataRestrictionHelper* const helper = new EventDataRestrictionHelper;
    return *helper;
}

EventDataRestrictionHelper::EventDataRestrictionHelper()
{
    namespace category = filter_category;
    // The two type keys share a category; resolve tells them apart by the condition's name.
    categories_ = {
        {"game_color", category::kColor},
        {"material", category::kMaterial},
        {"pattern", category::kPattern},
        {"user_filter_type", category::kType},
        {"user_sub_filter_type", category::kType},
        {"brand_id", category::kBrand},
        {"Season", category::kSeason},
        {"designer", category::kDesigner},
        {"Other", category::kOther},
    };
}

const std::string& EventDataRestrictionHelper::categoryFor(const std::string& key)
{
    // The operator inserts an empty string for an unknown key. The reference stays valid as more
    // keys are added, since a std::map does not move its elements.
    return categories_[key];
}

int EventDataRestrictionHelper::numberOfRestrictions(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    return event ? static_cast<int>(event->restrictionFilters.size()) : 0;
}

std::set<int> EventDataRestrictionHelper::garmentBreaksRestriction(std::int64_t eventId, std::int32_t garmentId)
{
    std::set<int> broken;
    // A negative id stands for no garment here and breaks nothing.
    if (const auto event = readModel<EventDataObject>(eventId); event && garmentId >= 0) {
        for (const auto& [ruleId, complying] : event->garmentRestrictions) {
            if (!complying.contains(garmentId))
                broken.insert(ruleId);
        }
    }
    return broken;
}

bool EventDataRestrictionHelper::breaksAnyRestriction(std::int64_t eventId, std::int32_t garmentId)
{
    const auto event = readModel<EventDataObject>(eventId);
    return event && garmentId >= 0 && std::ranges::any_of(event->garmentRestrictions, [garmentId](const auto& rule) {
               return !rule.second.contains(garmentId);
           });
}

GarmentRuleTest::GarmentRuleTest(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event || event->garmentRestrictions.empty())
        return;
    // The set starts with every garment and loses those that a rule does not list: rules allowing
    // {3, 5} and {5, 8} leave {5}. With no event or no rules, hasRules_ stays false and breaksAny
    // answers false for every garment.
    hasRules_ = true;
    complying_.set();
    for (const auto& [ruleId, complying] : event->garmentRestrictions)
        complying_ &= complying;
}

rulesInfo EventDataRestrictionHelper::verifyRule(const EventRestriction& rule, const GarmentIds& look)
{
    // The binary search is why the look's ids must ascend.
    const auto isWorn = [&](std::int32_t id) { return std::binary_search(look.begin(), look.end(), id); };
    const auto isListed = [&](std::int32_t id) { return std::ranges::count(rule.garmentIds, id) > 0; };

    rulesInfo info;
    Conditions wanted;
    Conditions excluded;
    for (const RestrictionCondition& condition : rule.conditions) {
        // These conditions add no check, so they can neither fail a requirement nor help to meet
        // it.
        if (condition.name == "url" || condition.name == "hidden" || condition.name == "none")
            continue;
        switch (condition.kind) {
        case Kind::GarmentList:
            addCountCheck(info, rule, static_cast<int>(std::ranges::count_if(look, isListed)),
                          static_cast<int>(look.size()), false);
            break;
        case Kind::GarmentId:
            addCheck(info, isWorn(std::atoi(condition.value.c_str())));
            break;
        // Equals and NotEquals conditions are gathered first and judged after the loop as one
        // check per group, because they have to hold for the same garment.
        case Kind::Equals:
            wanted.push_back(&condition);
            break;
        case Kind::NotEquals:
            excluded.push_back(&condition);
            break;
        }
    }
    if (!wanted.empty())
        checkWantedValues(info, rule, wanted, look);
    if (!excluded.empty())
        checkExcludedValues(info, excluded, look);
    return info;
}

int EventDataRestrictionHelper::verifyRules(std::int64_t eventId, GarmentIds garmentIds,
                                            std::vector<std::string>* metRules, std::map<std::string, rulesInfo>* info)
{
    // Sorts the function's own copy, as verifyRule expects; the caller's list keeps its order.
    std::ranges::sort(garmentIds);
    int met = 0;
    for (const EventRestriction& rule : readField(eventId, &EventDataObject::restrictionFilters)) {
        const rulesInfo outcome = verifyRule(rule, garmentIds);
        met += outcome.isMet();
        if (metRules && outcome.isMet())
            metRules->push_back(rule.text);
        // If two requirements have the same text, emplace keeps the first outcome, though both
        // count towards the result.
        if (info)
            info->emplace(rule.text, outcome);
    }
    return met;
}

} // namespace velloquin
