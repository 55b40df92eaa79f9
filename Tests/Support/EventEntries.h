#pragma once

#include <cstdint>

namespace test {

class TestServer;

/// Enters a look of the dress and the shoes in the event for the player; returns the look's id.
std::int64_t enterLook(const TestServer& server, std::int64_t eventId, std::int32_t dress, std::int32_t shoes);

/// Closes the event, its votes giving the look that rating.
void closeEvent(const TestServer& server, std::int64_t eventId, std::int64_t look, double rating);

/// Enters a dress and shoes that the player owns and closes the event at the rating, so that the inbox has its
/// result; returns the look's id.
std::int64_t enterAndClose(const TestServer& server, std::int64_t eventId, double rating);

} // namespace test
