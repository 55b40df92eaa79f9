/*
 * Holds the state of one rally as public fields: its time span, the targets and the progress
 * towards them. A target and its count sit side by side, and nothing here compares them.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>

namespace velloquin {

/// One running rally of a clan.
class FrenzyDataObject final : public Model<FrenzyDataObject> {
public:
    static constexpr std::string_view kKind = "FrenzyData";

    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };

    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t frenzyBoardId = 0;
    std::int32_t startTime = 0;
    std::int32_t endTime = 0;
    float starsNeeded = 0;
    float starsEarned = 0;
    std::int32_t piecesForReward = 0;
    std::int32_t piecesForBonus = 0;
    std::int32_t eventsNeeded = 0;
    std::int32_t eventsWon = 0;

    // Easy until a known difficulty name has been read.
    Difficulty difficulty = Difficulty::Easy;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
