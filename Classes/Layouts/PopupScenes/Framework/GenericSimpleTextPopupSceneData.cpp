/*
 * Adds the message to what the base reads from JSON, then sets the size to Large, whatever it was
 * before.
 */
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(GenericSimpleTextPopupSceneData);

void GenericSimpleTextPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "body", body);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
