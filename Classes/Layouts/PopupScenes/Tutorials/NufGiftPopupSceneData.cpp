#include "Layouts/PopupScenes/Tutorials/NufGiftPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufGiftPopupSceneData);

void NufGiftPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "btn_text_1", btnText1);
    readIfPresent(json, "btn_text_2", btnText2);
    readIfPresent(json, "btn_text_3", btnText3);
    readIfPresent(json, "text", text);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
