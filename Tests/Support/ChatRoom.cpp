/*
 * Gives tests the chat as the server recorded it and as the view lists it. roomMessages() parses
 * the server's journal, cellKinds() and readRowsOfWords() walk the view's cells from the first row
 * after the pinned ones, and askTheHouseForAdvice() makes a request through the game's own network
 * call.
 */
#include "Tests/Support/ChatRoom.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/JsonBuilder.h"
#include "Layouts/Chat/ClanChatLayout.h"
#include "Network/ServerCall.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <algorithm>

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

std::vector<int> cellKinds(const ClanChatLayout* view)
{
    std::vector<int> found;
    PlacableScrollView* list = view ? view->getList() : nullptr;
    // Without a view the list is null and the loop never starts. A negative tag, as on a cell that
    // was given none, counts as 0.
    for (int index = view ? view->getClearDataStartRow() : 0; list && index < list->getCellCount(); ++index)
        found.push_back(std::max(list->getCellAtIndex(index)->getTag(), 0));
    return found;
}

void readRowsOfWords(ClanChatLayout& view, const std::function<void(ScrollCell&)>& read)
{
    PlacableScrollView& list = *view.getList();
    for (int index = view.getClearDataStartRow(); index < list.getCellCount(); ++index) {
        ScrollCell* cell = list.getCellAtIndex(index);
        if (cell->getTag() != ClanChatLayout::kGroupText && cell->getTag() != ClanChatLayout::kShortText)
            continue;
        // A cell without data has not been built. Remembering this lets the loop unload just the
        // cells it loaded itself and leave those on display alone. The callback must not keep what
        // it finds in a cell, for it may be gone afterwards.
        const bool built = cell->getCellData() != nullptr;
        if (!built)
            view.loadCell(cell);
        read(*cell);
        if (!built)
            view.unloadCell(cell);
    }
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
    // The callback writes to the local `adviceId` by reference, so the reply has to arrive before
    // this function returns. A refusal leaves the 0.
    game.settle();
    return adviceId;
}

} // namespace test
