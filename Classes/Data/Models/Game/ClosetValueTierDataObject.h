#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// One tier of the closet-value ladder, with what it unlocks.
class ClosetValueTierDataObject final : public Model<ClosetValueTierDataObject> {
public:
    static constexpr std::string_view kKind = "ClosetValueTierData";

    struct Rewards {
        std::int32_t tickets = 0;
        std::int32_t cash = 0;
        std::int32_t diamonds = 0;
        std::vector<std::int32_t> garments;
    };

    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t unlockValue = -1;
    std::int32_t ticketBonus = -1;
    std::int32_t ticketCap = -1;
    std::int32_t nextTierId = -1;
    std::int32_t closetLevel = -1;
    bool productionReady = false;
    std::string levelUpImg;
    std::string levelUpMsg;
    float minimumStyleScoreBoost = 0;
    std::vector<std::int32_t> hair;
    std::vector<std::int32_t> makeup;

    Rewards rewardPrizes;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
