/*
 * Reads the shared popup members first, then the first two labels and the text, and fixes the
 * popup's height as small.
 */
#include "Layouts/PopupScenes/Tutorials/NufChangeNamePopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufChangeNamePopupSceneData);

void NufChangeNamePopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readLabelsAndText(json, JsonLabels::FirstTwo);
    setPopupSize(PopupHeight::Small);
}

} // namespace velloquin
