#include "Layouts/PopupScenes/Tutorials/NufQuenbryPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufQuenbryPopupSceneData);

void NufQuenbryPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "btn_text_1", btnText1);
    readIfPresent(json, "btn_text_2", btnText2);
    readIfPresent(json, "btn_text_3", btnText3);
    readIfPresent(json, "text", text);
    readIfPresent(json, "img_path", imgPath);
    readIfPresent(json, "description", description);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
