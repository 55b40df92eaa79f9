/*
 * Keeps the liked looks in hud().likes.looks and words a look's count. toggleLookLike picks its
 * call by that set, which changes when takeLookLikes gets the reply, so a second toggle before
 * then sends the same call again.
 */
#include "Layouts/Shop/Details/LookLikes.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shop/LikeReplies.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

bool isLookLiked(std::int64_t outfitId)
{
    return hud().likes.looks.contains(outfitId);
}

void toggleLookLike(Owner owner, std::int64_t outfitId, ServerCallback callback)
{
    callServer(owner, isLookLiked(outfitId) ? "UnLikeOutfit" : "LikeOutfit", {{"outfit_id", outfitId}},
               std::move(callback));
}

bool takeLookLikes(const GameJSONValue& reply, std::int64_t outfitId)
{
    replaceLikes(hud().likes.looks, reply, "UserLikes");
    return reply.HasMember("UserLikes") && isLookLiked(outfitId);
}

std::string lookLikesText(std::int64_t outfitId)
{
    const std::int32_t likes = readField(outfitId, &UserOutfitDataObject::likes);
    // The singular is for 1 alone: 0 takes "likes", just as 12 does.
    return std::to_string(likes) + " " + localized(likes == 1 ? "like" : "likes");
}

} // namespace velloquin
