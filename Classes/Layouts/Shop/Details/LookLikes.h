#pragma once

#include "Network/ServerCall.h"

#include <cstdint>
#include <string>

/// Liking a look, which both the look's page and its panel offer.
namespace velloquin {

bool isLookLiked(std::int64_t outfitId);

/// Sends "UnLikeOutfit" for a look that the player likes, else "LikeOutfit".
void toggleLookLike(Owner owner, std::int64_t outfitId, ServerCallback callback);

/// Takes the player's liked looks from the reply to either, and answers whether the reply lists this one.
bool takeLookLikes(const GameJSONValue& reply, std::int64_t outfitId);

/// "1 like" or "12 likes", by the look's model.
std::string lookLikesText(std::int64_t outfitId);

} // namespace velloquin
