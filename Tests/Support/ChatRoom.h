#pragma once

#include "Chat/ChatMessage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace velloquin {
class ClanChatLayout;
class ScrollCell;
} // namespace velloquin

namespace test {

class GameDriver;
class TestServer;

/// The messages said in the chat's rooms, oldest first, once there are at least so many: as the game reads them.
std::vector<velloquin::ChatMessage> roomMessages(const TestServer& server, int atLeast);

/// Reads each row of words of the chat view's list, in its order after the pinned rows. A row that waits to be drawn
/// is built for the reading, and put away again after it.
void readRowsOfWords(velloquin::ClanChatLayout& view, const std::function<void(velloquin::ScrollCell&)>& read);

/// The kinds of the chat view's cells after the pinned ones, in order; 0 for a spacer, and none without a view.
std::vector<int> cellKinds(const velloquin::ClanChatLayout* view);

/// The player's request to the house for advice on a sample look, made on the server; its id, or 0 when refused.
std::int32_t askTheHouseForAdvice(GameDriver& game, const TestServer& server);

} // namespace test
