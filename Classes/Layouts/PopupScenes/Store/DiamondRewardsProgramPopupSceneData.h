#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <vector>

namespace velloquin {

struct RewardStepObject;

/// The steps that the rewards program popup explains. They belong to the deals scene that opens it.
class DiamondRewardsProgramPopupSceneData : public GenericPopupSceneData {
public:
    std::vector<const RewardStepObject*> steps;
};

} // namespace velloquin
