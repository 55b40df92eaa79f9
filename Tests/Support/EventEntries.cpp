/*
 * Drives an event on the test server through control commands whose JSON bodies are built with
 * fmt, where a doubled brace stands for a literal one. The look id that entering returns is what
 * closing needs to address its rating.
 */
#include "Tests/Support/EventEntries.h"

#include "Data/Json/GameJSONValue.h"
#include "Tests/Support/TestServer.h"

#include <fmt/format.h>

namespace test {

std::int64_t enterLook(const TestServer& server, std::int64_t eventId, std::int32_t dress, std::int32_t shoes)
{
    return server
        .control("enter_event",
                 fmt::format(R"({{"event_id": {}, "garments": [{}, {}]}})", eventId, dress, shoes))["look_id"]
        .GetInt64();
}

void closeEvent(const TestServer& server, std::int64_t eventId, std::int64_t look, double rating)
{
    // The look id becomes an object key, hence the quotes: look 5 at 4.5 gives "voting_ratings":
    // {"5": 4.5}.
    server.control("close_event",
                   fmt::format(R"({{"event_id": {}, "voting_ratings": {{"{}": {}}}}})", eventId, look, rating));
}

std::int64_t enterAndClose(const TestServer& server, std::int64_t eventId, double rating)
{
    const auto dress = server.product(R"({"type": "Dresses", "owned": true})");
    const auto shoes = server.product(R"({"type": "Shoes", "owned": true})");
    const std::int64_t look = enterLook(server, eventId, dress.id, shoes.id);
    closeEvent(server, eventId, look, rating);
    return look;
}

} // namespace test
