/*
 * Sets a localized title at construction, before any JSON is read, then lets parsing add the
 * opening level to the generic popup's fields, keeping -1 without one.
 */
#include "Layouts/PopupScenes/Inbox/LevelProgressionPopupSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

REGISTER_SCENE_DATA(LevelProgressionPopupSceneData);

LevelProgressionPopupSceneData::LevelProgressionPopupSceneData()
{
    title = localized("level_rewards_title");
}

void LevelProgressionPopupSceneData::parseJson(const GameJSONValue& json)
{
    GenericPopupSceneData::parseJson(json);
    readIfPresent(json, "goto_level", gotoLevel);
}

} // namespace velloquin
