/*
 * Reads and changes which garments the player likes, as kept in hud().likes. setGarmentLiked only
 * sends the call and leaves that record alone, so isGarmentLiked gives its old answer until the
 * caller hands the reply to takeGarmentLikes.
 */
#include "Layouts/Shop/Details/GarmentLikes.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/LikeReplies.h"

namespace velloquin {

bool isGarmentLiked(std::int32_t garmentId)
{
    return hud().likes.garments.contains(garmentId);
}

void setGarmentLiked(Owner owner, std::int32_t garmentId, bool liked, ServerCallback callback)
{
    callServer(owner, liked ? "Like" : "Unlike", {{"item_id", garmentId}, {"item_type", "garment"}},
               std::move(callback));
}

void takeGarmentLikes(const GameJSONValue& reply)
{
    replaceLikes(hud().likes.brands, reply, "UserBrandLikes");
    replaceLikes(hud().likes.garments, reply, "UserGarmentLikes");
}

bool askForEmailPermissionIfDue(const GameJSONValue& reply)
{
    // The answer is handed back so that a caller can tell whether a popup was pushed.
    const bool isDue = reply["ShowEmailPermissions"].GetBool();
    if (isDue)
        sceneStack().pushPopup("EmailPermissionPopup", "promotion", {}, {.hidePrevious = true});
    return isDue;
}

} // namespace velloquin
