/*
 * Reads the popup's settings from JSON: the generic popup's own first, then "hide_footer", which
 * may be left out.
 */
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(ModularPopupData);

void ModularPopupData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "hide_footer", hideFooter);
}

} // namespace velloquin
