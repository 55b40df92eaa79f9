#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// What the player earned, and where the popup that tells them was opened from.
class JudgeResultSceneData : public Cloneable<JudgeResultSceneData> {
public:
    /// Where the popup leads on.
    enum Mode : int { kVoting = 0, kInstantEvent = 1 };

    int ticketsReward = 0;
    int cashReward = 0;
    int diamondsReward = 0;
    /// kVoting, kInstantEvent, or anything else for a plain close.
    int mode = 0;
    /// Shown as they are given.
    std::string title;
    std::string body;
    std::string rewardTitle;
    /// Kept for the opener; the popup does not call it.
    TapHandler delegate;
};

} // namespace velloquin
