#pragma once

#include <cstdint>
#include <string>

namespace test {

class GameDriver;

/// Opens an event's results from the player's inbox, as the inbox's message row does: asks for the inbox, takes the
/// message of that event, and pushes "EventResults" (or "EventResultsFashionFix") over the popups there are. The
/// message type "borrow_top_look" opens a friend's look that borrowed from the player. A screen, when named, is opened
/// in place of the results.
void pushEventPopup(GameDriver& game, std::int64_t eventId, bool messageRead, int popupIndex,
                    const std::string& messageType = "event", const std::string& screen = "");

} // namespace test
