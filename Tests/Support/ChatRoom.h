#pragma once

#include "Chat/ChatMessage.h"

#include <cstdint>
#include <vector>

namespace test {

class GameDriver;
class TestServer;

/// The messages said in the chat's rooms, oldest first, once there are at least so many: as the game reads them.
std::vector<velloquin::ChatMessage> roomMessages(const TestServer& server, int atLeast);

/// The player's request to the house for advice on a sample look, made on the server; its id, or 0 when refused.
std::int32_t askTheHouseForAdvice(GameDriver& game, const TestServer& server);

} // namespace test
