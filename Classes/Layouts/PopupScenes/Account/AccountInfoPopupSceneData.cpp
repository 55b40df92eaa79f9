/*
 * Registers the account popup's scene data class with the class registry.
 */
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE_DATA(AccountInfoPopupSceneData);

} // namespace velloquin
