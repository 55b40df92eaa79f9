#pragma once

#include "Layouts/PopupScenes/Tutorials/PagedVideoPopupData.h"

namespace velloquin {

/// The pages of the new player's welcome.
class NufLaunchPopupSceneData : public PagedVideoPopupData {};

} // namespace velloquin
