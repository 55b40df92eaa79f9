#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <memory>

namespace velloquin {

/// Names the claim popup whose queue goes on when the reward-claim popup closes. The handle does nothing once that
/// popup is gone.
class FrenzyRewardClaimPopupSceneData : public GenericPopupSceneData {
public:
    std::weak_ptr<TapHandler> claimPopupNext;
};

} // namespace velloquin
