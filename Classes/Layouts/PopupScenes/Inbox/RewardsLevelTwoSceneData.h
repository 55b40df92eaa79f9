#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// Whose closet levels the rewards story tells; nobody passes one, so it is always the player's.
class RewardsLevelTwoSceneData : public SceneDataBase {
public:
    /// -1 for the player.
    std::int32_t userId = -1;
};

} // namespace velloquin
