#pragma once

#include "Layouts/Inbox/Modular/ModularBase.h"

namespace velloquin {

/// The second panel of the animated level-up: the least style score a look now earns counts up from the old level's.
class ModularLevelUpBanner2 : public ModularBase {
public:
    ModularLevelUpBanner2() : ModularBase("level_up_banner_2") {}

    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);

    void runAction(const ModularAction& action) override;
    void updateTweenAction(float value, const std::string& key) override;

private:
    void readScoreBoosts();
    void showScore(float score);

    float scoreBoostFrom = 0;
    float scoreBoostTo = 0;
};

} // namespace velloquin
