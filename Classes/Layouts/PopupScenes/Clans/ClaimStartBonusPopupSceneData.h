#pragma once

#include "Layouts/PopupScenes/Clans/ClaimPieceBasePopupSceneData.h"

namespace velloquin {

/// The start-bonus pieces of a new rally.
class ClaimStartBonusPopupSceneData : public ClaimPieceBasePopupSceneData {};

} // namespace velloquin
