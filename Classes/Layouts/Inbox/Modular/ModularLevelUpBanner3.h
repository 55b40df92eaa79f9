#pragma once

#include "Layouts/Inbox/Modular/ModularBase.h"

#include <cstdint>

namespace velloquin {

class ClosetValueTierDataObject;

/// The last panel of the animated level-up: the new level's picture and rewards. Building it records the hair and
/// makeup that the level unlocks as new for the dressing room.
class ModularLevelUpBanner3 : public ModularBase {
public:
    ModularLevelUpBanner3() : ModularBase("generic_img") {}

    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);

    void runAction(const ModularAction& action) override;

    virtual std::int32_t getDiamondRewardAmount() const { return diamondRewardAmount; }
    virtual void setDiamondRewardAmount(std::int32_t amount) { diamondRewardAmount = amount; }
    virtual std::int32_t getCashRewardAmount() const { return cashRewardAmount; }
    virtual void setCashRewardAmount(std::int32_t amount) { cashRewardAmount = amount; }
    virtual std::int32_t getTicketRewardAmount() const { return ticketRewardAmount; }
    virtual void setTicketRewardAmount(std::int32_t amount) { ticketRewardAmount = amount; }

private:
    void setUp(const ClosetValueTierDataObject& tier);
    static void recordNewHairAndMakeup(const ClosetValueTierDataObject& tier);
    void showRewardLine();
    void arriveAtFinalPanel();

    std::int32_t diamondRewardAmount = 0;
    std::int32_t cashRewardAmount = 0;
    std::int32_t ticketRewardAmount = 0;
};

} // namespace velloquin
