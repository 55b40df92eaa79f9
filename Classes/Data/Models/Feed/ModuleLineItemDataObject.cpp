/*
 * Reads a module line: the table binds its single values, and init then rebuilds the two prize
 * lists. Both lists share readPrize for the type and amount, and leaderboard prizes get a range of
 * ranks on top.
 */
#include "Data/Models/Feed/ModuleLineItemDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

namespace {

ModuleLineItemDataObject::prizeStruct readPrize(const GameJSONValue& json)
{
    // The amount is read as 64 bits and narrowed, so it must fit in 32. The members min and max
    // stay 0, as they do for participation prizes.
    return {.type = json["type"].GetString(), .amount = static_cast<std::int32_t>(json["amount"].GetInt64())};
}

} // namespace

std::span<const ModelField> ModuleLineItemDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"type", &Self::type},
        {"text", &Self::text},
        {"title", &Self::title},
        {"sub_title", &Self::subTitle},
        {"description", &Self::description},
        {"fill", &Self::fill},
        {"state", &Self::state},
        {"is_new", &Self::isNew},
        {"story_id", &Self::storyId, Via::Int64},
    };
    return kFields;
}

void ModuleLineItemDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    // Both lists are emptied on each init, so prizes don't pile up.
    participationPrizes.clear();
    for (const GameJSONValue& prize : json["participation_prizes"].elements())
        participationPrizes.push_back(readPrize(prize));

    leaderboardPrizes.clear();
    for (const GameJSONValue& prize : json["leaderboard_prizes"].elements()) {
        // The reference is used only before the next emplace_back, which may move the elements. A
        // min of 1 and a max of 3 cover ranks 1, 2 and 3.
        prizeStruct& ranked = leaderboardPrizes.emplace_back(readPrize(prize));
        ranked.min = prize["min"].GetInt();
        ranked.max = prize["max"].GetInt();
    }
}

} // namespace velloquin
