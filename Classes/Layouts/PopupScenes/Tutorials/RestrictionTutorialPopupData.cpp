/*
 * Fills the event id and the texts from JSON after the base class has read its own keys.
 */
#include "Layouts/PopupScenes/Tutorials/RestrictionTutorialPopupData.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(RestrictionTutorialPopupData);

void RestrictionTutorialPopupData::parseJson(const GameJSONValue& json)
{
    DynamicSizePopupData::parseJson(json);
    // Without this key eventId keeps its 0, and the popup closes as soon as it is entered.
    if (json.HasMember("event_id"))
        eventId = static_cast<std::int32_t>(json["event_id"].GetInt64());
    readLocalizedIfPresent(json, "title", title);
    readLocalizedIfPresent(json, "sub_title", subTitle);
    readLocalizedIfPresent(json, "btn_text_1", btnText1);
    readLocalizedIfPresent(json, "btn_text_2", btnText2);
}

} // namespace velloquin
