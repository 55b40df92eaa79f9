#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What the popup that starts a runway rally opens with; the tabs create it empty.
class StartFrenzyPopupSceneData : public GenericPopupSceneData {};

} // namespace velloquin
