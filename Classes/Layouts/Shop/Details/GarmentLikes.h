#pragma once

#include "Network/ServerCall.h"

#include <cstdint>

/// Liking a garment, which both the garment's page and its panel offer.
namespace velloquin {

bool isGarmentLiked(std::int32_t garmentId);

/// Sends "Like" or "Unlike".
void setGarmentLiked(Owner owner, std::int32_t garmentId, bool liked, ServerCallback callback);

/// Takes the player's liked brands and garments from the reply to either, where it lists them.
void takeGarmentLikes(const GameJSONValue& reply);

/// Asks for leave to send e-mails if that reply says so, and answers whether it did.
bool askForEmailPermissionIfDue(const GameJSONValue& reply);

} // namespace velloquin
