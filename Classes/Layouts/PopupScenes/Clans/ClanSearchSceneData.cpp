/*
 * Registers the clan search's data class and fills its three private fields from JSON; the text,
 * handler and reply are not read there.
 */
#include "Layouts/PopupScenes/Clans/ClanSearchSceneData.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

REGISTER_SCENE_DATA(ClanSearchSceneData);

void ClanSearchSceneData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "clan_id", clanId);
    readIfPresent(json, "supress_join_popup", suppressJoinPopup);
    readIfPresent(json, "from_upsell_popup", fromUpsellPopup);
}

} // namespace velloquin
