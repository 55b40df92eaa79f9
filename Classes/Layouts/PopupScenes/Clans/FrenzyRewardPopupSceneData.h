#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What the popup of the rally's prizes opens with: its title, its footer button and its size. The prizes themselves
/// come from the board that the player plays.
class FrenzyRewardPopupSceneData : public GenericPopupSceneData {};

} // namespace velloquin
