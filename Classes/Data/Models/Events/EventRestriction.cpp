/*
 * Turns one JSON element of an event's restrictions into an EventRestriction. The read function
 * walks the element's members once, in the order they arrive: it stores the plain members itself
 * and hands the others to a ConditionReader, which appends conditions to the same restriction. The
 * reader remembers the year, the collection and the user filter type between members, because some
 * conditions are built from two of them. The order of the members therefore changes the result.
 */
#include "Data/Models/Events/EventRestriction.h"

#include "Data/Models/ModelField.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velloquin {

namespace {

using Kind = RestrictionCondition::Kind;
using Type = EventRestriction::Type;

constexpr std::pair<std::string_view, Type> kTypes[] = {
    {"all", Type::All},        {"exactly", Type::Exactly}, {"none", Type::None},
    {"or_more", Type::OrMore}, {"or_less", Type::OrLess},
};

/// Turns the members of one restriction into its conditions; later members refer to earlier ones.
class ConditionReader {
public:
    // The reader writes straight into the caller's restriction, so that object must outlive it.
    explicit ConditionReader(EventRestriction& restriction) : restriction_(restriction) {}

    void add(const std::string& name, const GameJSONValue& value)
    {
        // Names without a branch of their own still become conditions through addPlain, so a new
        // garment key needs no change here.
        if (name == "year")
            addYear(value.GetString());
        else if (name == "collection")
            addCollection(value.GetString());
        else if (name == "garments")
            addGarments(value);
        else
            addPlain(name, value);
    }

private:
    // A year adds no condition by itself; it waits for a collection.
    void addYear(std::string year)
    {
        if (collection_)
            addSeason(*collection_ + ' ' + year + ' '); // Matches no filter's name: servers send the year first.
        else
            year_ = std::move(year);
    }

    void addCollection(std::string collection)
    {
        // With "2015" already stored, the collection "Spring" gives one condition named "Season"
        // with the value "2015 Spring". Without a year the collection is only stored.
        if (year_)
            addSeason(*year_ + ' ' + collection);
        else
            collection_ = std::move(collection);
    }

    void addSeason(std::string season)
    {
        restriction_.conditions.push_back({.name = "Season", .value = std::move(season)});
    }

    void addGarments(const GameJSONValue& ids)
    {
        // The condition carries no value of its own: the ids go to the restriction's shared
        // garmentIds list. The ids 7 and 9 give one condition and two list entries.
        restriction_.conditions.push_back({.name = "Garments", .kind = Kind::GarmentList});
        for (const GameJSONValue& id : ids.elements())
            restriction_.garmentIds.push_back(id.GetInt());
    }

    void addPlain(const std::string& name, const GameJSONValue& value)
    {
        // This reference into the vector stays valid because nothing below appends another
        // condition.
        RestrictionCondition& condition = restriction_.conditions.emplace_back();
        condition.name = name;
        condition.value = value.GetString();
        // The filter type is remembered so that a sub filter type read later can carry it; one
        // read earlier gets an empty subFilterType.
        if (name == "garment_id")
            condition.kind = Kind::GarmentId;
        else if (name == "user_filter_type")
            userFilterType_ = condition.value;
        else if (name == "user_sub_filter_type")
            condition.subFilterType = userFilterType_;
        else if (name == "none")
            negate(value);
    }

    // Reaches only conditions that are already in the list. After "game_color", a "none" that
    // lists "game_color" turns that condition's kind from Equals to NotEquals; a name not found is
    // passed over. If a name occurs twice, just the first one changes.
    void negate(const GameJSONValue& names)
    {
        auto& conditions = restriction_.conditions;
        for (const GameJSONValue& name : names.elements()) {
            const auto found = std::ranges::find(conditions, name.GetString(), &RestrictionCondition::name);
            if (found != conditions.end())
                found->kind = Kind::NotEquals;
        }
    }

    EventRestriction& restriction_;
    // Optional, so that an empty text that was sent still counts as present.
    std::optional<std::string> year_;
    std::optional<std::string> collection_;
    std::string userFilterType_;
};

} // namespace

EventRestriction EventRestriction::read(const GameJSONValue& json)
{
    EventRestriction restriction;
    ConditionReader conditions(restriction);
    for (const auto& [name, value] : json.members()) {
        if (name == "text")
            restriction.text = value.GetString();
        else if (name == "display_text")
            restriction.displayText = value.GetString();
        else if (name == "id")
            restriction.id = value.GetInt();
        else if (name == "type")
            restriction.type = valueNamed(kTypes, value.GetString(), Type::Unknown);
        else if (name == "value")
            restriction.value = value.GetInt();
        else
            conditions.add(name, value);
    }
    return restriction;
}

} // namespace velloquin
