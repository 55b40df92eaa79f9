/*
 * Fills the event styling scene's data from JSON, the base class's fields first and then one key
 * per member. The garments to wear, their versions and the clan's free copies are not read here;
 * they come from code that sets them.
 */
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(EventStyleSceneData);

void EventStyleSceneData::parseJson(const GameJSONValue& json)
{
    BaseDressSceneData::parseJson(json);
    // The defaults declared in the header serve for keys that the JSON leaves out.
    readIfPresent(json, "skin_color", skinColor);
    readIfPresent(json, "open_once", openOnce);
    readIfPresent(json, "source_tab", sourceTab);
    readIfPresent(json, "clear_filter", clearFilter);
    readIfPresent(json, "borrowed_garment_id", borrowedGarmentId);
    readIfPresent(json, "borrowed_friend_id", borrowedFriendId);
    readIfPresent(json, "chosen_closet", chosenCloset);
    readIfPresent(json, "is_tuckin", isTuckin);
    readIfPresent(json, "pre_filter_season", preFilterSeason);
    readIfPresent(json, "reset_avatar_on_load", resetAvatarOnLoad);
    readIfPresent(json, "boost_unworn_enabled", boostUnwornEnabled);
    readIfPresent(json, "is_tutorial_event", isTutorialEvent);
}

} // namespace velloquin
