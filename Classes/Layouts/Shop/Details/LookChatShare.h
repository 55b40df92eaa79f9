#pragma once

#include "Chat/ChatMessage.h"

#include <cstdint>
#include <optional>

/// Sharing a look with the player's clan.
namespace velloquin {

/// The game has chat, and no tutorial keeps the player from the clans.
bool isChatOpenToPlayer();

/// Nothing without the models of the look, its stylist and the player, or for a look without a small picture.
std::optional<ChatMessage> describeLookForChat(std::int64_t outfitId);

/// Asks a player without a clan, over the popup in view, to look for one before sharing.
void inviteToJoinClan();

/// Opens the chat's composer, or invites a player without a clan to join one.
void shareLookInChat(std::int64_t outfitId);

} // namespace velloquin
