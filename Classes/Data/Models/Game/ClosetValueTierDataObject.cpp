#include "Data/Models/Game/ClosetValueTierDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> ClosetValueTierDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"$", &Self::kindName},
        {"unlock_value", &Self::unlockValue},
        {"ticket_bonus", &Self::ticketBonus},
        {"ticket_cap", &Self::ticketCap},
        {"next_tier_id", &Self::nextTierId},
        {"closet_level", &Self::closetLevel},
        {"production_ready", &Self::productionReady},
        {"level_up_img", &Self::levelUpImg},
        {"level_up_msg", &Self::levelUpMsg},
        {"minimum_style_score_boost", &Self::minimumStyleScoreBoost},
        {"hair", &Self::hair},
        {"makeup", &Self::makeup},
    };
    return kFields;
}

void ClosetValueTierDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    const GameJSONValue prizes = json["reward_prizes"];
    rewardPrizes = {.tickets = prizes["tickets"].GetInt(),
                    .cash = prizes["cash"].GetInt(),
                    .diamonds = prizes["diamonds"].GetInt(),
                    .garments = splitIds(prizes["garments"].GetString())};
}

} // namespace velloquin
