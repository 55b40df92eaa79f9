#include "Tests/Support/ChatRoom.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/JsonBuilder.h"
#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

namespace test {

using namespace velloquin;

std::vector<ChatMessage> roomMessages(const TestServer& server, int atLeast)
{
    std::vector<ChatMessage> messages;
    for (const GameJSONValue& said :
         server.control("journal", JsonObject().add("kind", "chat").add("at_least", atLeast).text()).elements()) {
        messages.emplace_back().init(said["body"].GetString().c_str());
    }
    return messages;
}

std::int32_t askTheHouseForAdvice(GameDriver& game, const TestServer& server)
{
    std::int32_t adviceId = 0;
    callServer(nullptr, "Advice",
               {{"operation", "create"}, {"event_id", "4"}, {"urls", server.control("sample_look")["url"].GetString()}},
               [&](const GameJSONValue& data, bool success, bool) {
                   if (success)
                       adviceId = static_cast<std::int32_t>(data["adviceId"].GetInt64());
               });
    game.settle();
    return adviceId;
}

} // namespace test
