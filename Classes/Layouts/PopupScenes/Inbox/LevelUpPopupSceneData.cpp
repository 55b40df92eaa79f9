/*
 * Reads the level-up popup's two settings after the base fields; a key left out keeps the default,
 * true or 0.
 */
#include "Layouts/PopupScenes/Inbox/LevelUpPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(LevelUpPopupSceneData);

void LevelUpPopupSceneData::parseJson(const GameJSONValue& json)
{
    SceneDataBase::parseJson(json);
    readIfPresent(json, "more_info_enabled", moreInfoEnabled);
    readIfPresent(json, "closet_level", closetLevel);
}

} // namespace velloquin
