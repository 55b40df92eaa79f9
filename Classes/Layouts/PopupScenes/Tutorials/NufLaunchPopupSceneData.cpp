#include "Layouts/PopupScenes/Tutorials/NufLaunchPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufLaunchPopupSceneData);

void NufLaunchPopupSceneData::parseJson(const GameJSONValue& json)
{
    parsePages(json, {btnTextLines, titleTextLines, bodyTextLines, videoFileNames});
}

} // namespace velloquin
