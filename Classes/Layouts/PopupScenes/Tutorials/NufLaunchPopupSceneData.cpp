/*
 * Registers the welcome's data class, which takes its parsing from PagedVideoPopupData.
 */
#include "Layouts/PopupScenes/Tutorials/NufLaunchPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufLaunchPopupSceneData);

} // namespace velloquin
