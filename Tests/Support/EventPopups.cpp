/*
 * Asks for the inbox with the game's own server call, runs frames until the reply is in, and fills
 * the EventResultsData that goes along with the pushed popup. The reply lists message ids only;
 * the messages themselves are read from the models cache. A refused inbox or an absent message
 * throws before anything is pushed.
 */
#include "Tests/Support/EventPopups.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"

#include <memory>
#include <stdexcept>

namespace test {

using namespace velloquin;

namespace {

struct InboxReply {
    bool arrived = false;
    bool success = false;
    GameJSONValue data;
};

// Only its address matters: it identifies the owner of the call.
const int kInboxAsker = 0;

} // namespace

void pushEventPopup(GameDriver& game, std::int64_t eventId, bool messageRead, int popupIndex,
                    const std::string& messageType, const std::string& screen)
{
    // Shared with the callback, so a reply that comes after waitUntil has thrown still has
    // somewhere to write.
    const auto reply = std::make_shared<InboxReply>();
    callServer(Owner(&kInboxAsker), "GetUserInbox", {},
               ServerCallback([reply](const GameJSONValue& data, bool success, bool) {
                   *reply = {true, success, data};
               }),
               CacheUse::Bypass);
    game.waitUntil([&] { return reply->arrived; }, "the inbox");
    if (!reply->success)
        throw std::runtime_error("the inbox was refused");

    const auto data = engine::make<EventResultsData>();
    data->eventId = eventId;
    for (const GameJSONValue& id : reply->data["UserMessageData"].elements()) {
        const auto message = copyModel<UserMessageDataObject>(id.GetInt64());
        // An id without a cached model is skipped like a message of another event or type; the
        // first match ends the loop.
        if (!message || message->eventId != eventId || message->messageType != messageType)
            continue;
        data->messageId = message->id;
        if (messageType == "borrow_top_look") {
            data->friendResult = true;
            data->oldTopLook = true;
            // For this message type itemAmount carries the id of the friend's look, not a
            // quantity.
            data->friendOutfitId = message->itemAmount;
        }
        break;
    }
    // The id is still 0 when the loop matched nothing.
    if (data->messageId == 0)
        throw std::runtime_error("the inbox has no such message of event " + std::to_string(eventId));
    data->messageData = reply->data["UserEventResults"][std::to_string(eventId)];
    data->messageRead = messageRead;
    data->reservedFlag = false;
    data->afterCloseAction = popupIndex;

    const bool isFashionFix = readField(eventId, &EventDataObject::eventQue) == "fashion_fix";
    const std::string chosen = !screen.empty() ? screen : isFashionFix ? "EventResultsFashionFix" : "EventResults";
    sceneStack().pushPopup(chosen, "modal", data, {.removePrevious = true, .hidePrevious = true, .animate = true});
}

} // namespace test
