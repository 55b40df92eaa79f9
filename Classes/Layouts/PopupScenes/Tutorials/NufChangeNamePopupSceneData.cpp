#include "Layouts/PopupScenes/Tutorials/NufChangeNamePopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufChangeNamePopupSceneData);

void NufChangeNamePopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "btn_text_1", btnText1);
    readIfPresent(json, "btn_text_2", btnText2);
    readIfPresent(json, "text", text);
    setPopupSize(PopupHeight::Small);
}

} // namespace velloquin
