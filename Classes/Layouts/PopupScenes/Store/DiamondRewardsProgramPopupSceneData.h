#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <memory>
#include <vector>

namespace velloquin {

struct RewardStepObject;

/// The steps that the rewards program popup explains, read by the deals scene that opens it.
class DiamondRewardsProgramPopupSceneData : public GenericPopupSceneData {
public:
    /// Not among the popup's own rules, where the scene alone owns the steps and the popup only points at them: the
    /// popup shares them. The scene lets go of its own when it reloads or leaves, and a popup that another one took
    /// the place of is built anew from this data once that one closes: with plain pointers it read steps that the
    /// reload had deleted.
    std::vector<std::shared_ptr<const RewardStepObject>> steps;
};

} // namespace velloquin
