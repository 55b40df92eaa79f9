/*
 * Reads the picture popup's data: the shared labels and message, then its own picture path and
 * description. The two own fields keep their earlier values when their keys are missing.
 */
#include "Layouts/PopupScenes/Tutorials/NufQuenbryPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufQuenbryPopupSceneData);

void NufQuenbryPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readLabelsAndText(json, JsonLabels::AllThree);
    readIfPresent(json, "img_path", imgPath);
    readIfPresent(json, "description", description);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
