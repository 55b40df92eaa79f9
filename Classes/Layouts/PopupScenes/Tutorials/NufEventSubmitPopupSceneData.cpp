/*
 * Reads the card's own members along with the shared labels and text, and fixes the popup's height
 * as large; absent ids and subtitles keep their defaults.
 */
#include "Layouts/PopupScenes/Tutorials/NufEventSubmitPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(NufEventSubmitPopupSceneData);

void NufEventSubmitPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "user_outfit_id", userOutfitId);
    // Read as 64 bits, then narrowed to the 32 bits the field holds.
    if (json.HasMember("event_id"))
        eventId = static_cast<std::int32_t>(json["event_id"].GetInt64());
    readLabelsAndText(json, JsonLabels::AllThree);
    readIfPresent(json, "sub_title", subTitle);
    readIfPresent(json, "sub_sub_title", subSubTitle);
    setPopupSize(PopupHeight::Large);
}

} // namespace velloquin
