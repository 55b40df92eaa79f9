/*
 * Reads the times, the progress counts and the difficulty of one rally. The table fills the
 * numbers, and init() then translates the difficulty name.
 */
#include "Data/Models/Clans/FrenzyDataObject.h"

#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> FrenzyDataObject::fields() const
{
    static constexpr ModelField kFields[] = {
        {"id", &Self::id, Via::Int32},
        {"$", &Self::kindName},
        {"frenzy_board_id", &Self::frenzyBoardId},
        {"start_time", &Self::startTime},
        {"end_time", &Self::endTime},
        {"stars_needed", &Self::starsNeeded},
        {"stars_earned", &Self::starsEarned},
        {"pieces_for_reward", &Self::piecesForReward},
        {"pieces_for_bonus", &Self::piecesForBonus},
        {"events_needed", &Self::eventsNeeded},
        {"events_won", &Self::eventsWon},
    };
    return kFields;
}

void FrenzyDataObject::init(const GameJSONValue& json, bool isNew)
{
    constexpr std::pair<std::string_view, Difficulty> kDifficulties[] = {
        {"easy", Difficulty::Easy}, {"medium", Difficulty::Medium}, {"hard", Difficulty::Hard}};

    DataObject::init(json, isNew);
    // The current value serves as the fallback, so an unknown name changes nothing: a rally
    // already read as Hard stays Hard, and a new one stays Easy.
    difficulty = valueNamed(kDifficulties, json["difficulty"].GetString(), difficulty);
}

} // namespace velloquin
