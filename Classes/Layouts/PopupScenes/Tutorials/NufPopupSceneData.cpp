/*
 * Reads the labels and message for the popups' data classes; a key missing from the JSON leaves
 * its field as code set it.
 */
#include "Layouts/PopupScenes/Tutorials/NufPopupSceneData.h"

#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

void NufPopupSceneData::readLabelsAndText(const GameJSONValue& json, JsonLabels labels)
{
    readIfPresent(json, "btn_text_1", btnText1);
    readIfPresent(json, "btn_text_2", btnText2);
    // With FirstTwo, a "btn_text_3" in the JSON is ignored.
    if (labels == JsonLabels::AllThree)
        readIfPresent(json, "btn_text_3", btnText3);
    readIfPresent(json, "text", text);
}

} // namespace velloquin
