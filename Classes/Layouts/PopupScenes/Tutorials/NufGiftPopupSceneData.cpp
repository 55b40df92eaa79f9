/*
 * Fills the gift popup's data, the generic fields first; the large height is set last, so it
 * stands whatever the JSON held.
 */
#include "Layouts/PopupScenes/Tutorials/NufGiftPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufGiftPopupSceneData);

void NufGiftPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readLabelsAndText(json, JsonLabels::AllThree);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
