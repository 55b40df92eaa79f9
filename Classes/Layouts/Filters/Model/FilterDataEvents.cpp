// The "Challenge" values: an event's restrictions, each turned into the list of garments that meet it.
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Filters/Model/GarmentLists.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

namespace {

/// "Not maxi" means the other kinds of dress.
void prependSiblings(const FilterInfo& category, const std::string& subName, GarmentIds& ids)
{
    for (const auto& [name, parent] : category.values) {
        // A name can occur under several parents, and each of them gives its other sub-values.
        // Garments that a parent holds outside its sub-values are not added.
        if (!parent->findSubValue(subName))
            continue;
        for (const auto& [siblingName, sibling] : parent->subValues) {
            if (siblingName != subName)
                ids.insert(ids.begin(), sibling->garmentIds.begin(), sibling->garmentIds.end());
        }
    }
}

/// The garments of every sub-value of that name, ascending.
GarmentIds subValueIds(const FilterInfo& category, const std::string& subName)
{
    GarmentIds ids;
    for (const auto& [name, parent] : category.values) {
        if (const FilterDataInfo* subValue = parent->findSubValue(subName))
            appendIds(ids, subValue->garmentIds);
    }
    std::ranges::sort(ids);
    return ids;
}

} // namespace

void FilterData::addEventFilterData(const std::vector<EventRestriction>* restrictions)
{
    FilterInfo* challenge = getFilterInfo(filter_category::kChallenge);
    if (!challenge || !restrictions)
        return;

    for (const EventRestriction& restriction : *restrictions) {
        // A value of the same name is refilled rather than replaced, since it may be selected.
        std::unique_ptr<FilterDataInfo>& value = challenge->values[restriction.text];
        if (!value)
            value = std::make_unique<FilterDataInfo>();
        // Two restrictions with one text share this value. The later one's garments replace the
        // earlier one's, and both ids lead to the same name.
        value->category = challenge->name;
        value->name = restriction.text;
        value->categoryIndex = indexOf(challenge);
        value->garmentIds = garmentsMeeting(restriction);
        eventRestrictionNames[restriction.id] = restriction.text;
    }
    eventRestrictions = *restrictions;
}

void FilterData::removeEventFilterData()
{
    if (FilterInfo* challenge = getFilterInfo(filter_category::kChallenge)) {
        // The selection points at these values, so they are deselected before clear() destroys
        // them; the other order would leave dangling pointers in currentFilters.
        for (const auto& [name, value] : challenge->values)
            clearFromCurrentFilters(value.get());
        challenge->values.clear();
    }
    eventRestrictionNames.clear();
    eventRestrictions.clear();
}

// Works through the conditions in their order. An Equals starts the list or narrows it, ids named
// outright are added, and a NotEquals takes garments away. Dresses {1, 2, 3} and then Red {2, 3,
// 5} give {2, 3}; a garment id of 9 after that gives {2, 3, 9}.
GarmentIds FilterData::garmentsMeeting(const EventRestriction& restriction)
{
    using Kind = RestrictionCondition::Kind;

    GarmentIds ids;
    // True once ids is a complete list that a further Equals may narrow. While it is false, the
    // next Equals that finds a value replaces what is there.
    bool hasList = false;
    for (const RestrictionCondition& condition : restriction.conditions) {
        switch (condition.kind) {
        case Kind::Equals:
            if (const FilterDataInfo* value = findConditionValue(condition)) {
                ids = hasList ? commonIds(ids, value->garmentIds) : value->garmentIds;
                hasList = true;
            }
            break;
        case Kind::GarmentId:
            ids.push_back(StringUtil::convert<int>(condition.value));
            break;
        case Kind::GarmentList:
            appendIds(ids, restriction.garmentIds);
            break;
        case Kind::NotEquals:
            // Ids that were merely appended count as a list here too, so the exclusion takes from
            // them and not from the shop.
            hasList |= excludeConditionValue(condition, hasList || !ids.empty(), ids);
            break;
        }
    }
    return ids;
}

FilterInfo* FilterData::categoryOfField(const std::string& field)
{
    const auto found = garmentFieldCategories.find(field);
    return found == garmentFieldCategories.end() ? nullptr : getFilterInfo(found->second);
}

const FilterDataInfo* FilterData::findConditionValue(const RestrictionCondition& condition)
{
    const FilterInfo* category = categoryOfField(condition.name);
    if (!category)
        return nullptr;
    // A top-level value wins over a sub-value of the same name.
    if (const FilterDataInfo* value = category->findValue(condition.value))
        return value;

    const FilterDataInfo* lastMatch = nullptr;
    for (const auto& [name, parent] : category->values) {
        // This field comes with its parent's name. For other fields the last parent in name order
        // wins: Maxi under both Dresses and Skirts gives the one of Skirts.
        if (condition.name == "user_sub_filter_type" && name != condition.subFilterType)
            continue;
        if (const FilterDataInfo* subValue = parent->findSubValue(condition.value))
            lastMatch = subValue;
    }
    return lastMatch;
}

bool FilterData::excludeConditionValue(const RestrictionCondition& condition, bool hasList, GarmentIds& ids)
{
    const FilterInfo* category = categoryOfField(condition.name);
    if (!category)
        return false;
    const FilterDataInfo* value = category->findValue(condition.value);
    if (!value && !hasList) {
        // ids is empty here, so the siblings become its content. A second NotEquals will then find
        // those ids and take from them.
        prependSiblings(*category, condition.value, ids);
        return false;
    }

    // Whatever was listed so far loses the value's garments: "Dresses, not Maxi" keeps the other dresses. The
    // excluded garments become a set of bits either way, so their order does not matter here.
    GarmentIds excluded = value ? value->garmentIds : subValueIds(*category, condition.value);
    // Without a list the shop's garments are the start: a shop of {1, 2, 3, 4} without Red's {2,
    // 4} leaves {1, 3}.
    ids = hasList ? idsWithout(std::move(ids), excluded) : getShopMinuGarments(excluded);
    sortIds(ids);
    return true;
}

} // namespace velloquin
