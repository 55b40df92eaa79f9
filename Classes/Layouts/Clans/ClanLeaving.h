#pragma once

#include "TouchHandler/TouchEventType.h"

namespace velloquin {

class GameJSONValue;

/// What the screens from which a player leaves a clan have in common: the question they ask first, what the game
/// forgets of the clan once the player is out, and the answer to a refusal.
namespace clan_leaving {

/// "Are you sure?", with the probation to come when the player has left a clan before and the game data sets one.
void askToLeave(const TapHandler& yes, const TapHandler& no);

/// Forgets the clan's chat: leaves its room, and drops the count of unread messages, the time of the latest one and
/// the clan's location toggle.
void forgetClanChat();

/// Shows the server's reason for refusing a leave, when the reply gives one, in a dialog whose "OK" closes every
/// popup. False when there is no reason to show.
bool showRefusal(const GameJSONValue& data);

} // namespace clan_leaving

} // namespace velloquin
