// Any text as the body of a clan chat message: it is read as the chat reads it and shown in every row that its kind
// asks for, in a list on screen, whatever it holds: a huge text, a quoted length past its end, a picture's name that
// tries to leave the cache.

#include "Chat/ChatMessage.h"
#include "Layouts/Chat/ChatAdviceShareLayout.h"
#include "Layouts/Chat/ChatBroadcastLayout.h"
#include "Layouts/Chat/ChatImgLayout.h"
#include "Layouts/Chat/ChatLookLayout.h"
#include "Layouts/Chat/ChatMessageLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Support/TabSceneStage.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace velloquin;

namespace {

// Turns the input into one ChatMessage and adds its rows to the current scene's scroll view, then
// runs the game for a second with them in place. The stage is shared between inputs, so the list
// is cleared and run for another half second before the next one. Rows have their layout parsed
// before they join the list; text rows are also filled before that, picture and look rows after
// it.
template <class Row>
void show(PlacableScrollView& list, Row* row)
{
    row->parseIfEmpty();
    list.addRow(row);
}

// A message always gets one text row, and the later conditions are independent of each other, so
// it can get more. An advice request that also has an image URL gives three rows: text, picture
// and advice.
void showRows(PlacableScrollView& list, ChatMessage& message)
{
    using Type = ChatMessage::Type;
    const std::string layout = message.msgType == Type::Broadcast ? "chat_msg_short_them" : "chat_msg_them";
    if (message.msgType == Type::Broadcast) {
        auto* row = engine::create<ChatBroadcastLayout>(layout, message.senderUserId, -1, false);
        row->parseIfEmpty();
        row->setUserName("");
        row->setMessage(message.message.c_str(), message.ts, 0);
        list.addRow(row);
    } else {
        const bool answer = message.msgType == Type::AdviceAnswer;
        auto* row = engine::create<ChatMessageLayout>(layout, message.senderUserId, message.senderClosetLevel, answer);
        row->parseIfEmpty();
        row->setUserName(message.senderUsername.c_str());
        // The quoted length counts only for an advice answer: a length of 40 is passed on as 40
        // there, but as 0 for other kinds.
        row->setMessage(message.message.c_str(), message.ts, answer ? message.appendedLength : 0);
        list.addRow(row);
    }
    if (!message.imageURL.empty()) {
        auto* row = engine::create<ChatImgLayout>("chat_img_them");
        show(list, row);
        row->setImage(message.imageURL);
    }
    // A look row needs both an id and an avatar URL; with either one missing, none is made.
    if (message.lookID != 0 && !message.lookShareAvatarURL.empty()) {
        auto* row = engine::create<ChatLookLayout>("chat_look_them", message.lookUserID, message.lookID, false);
        show(list, row);
        row->setImage(message.lookShareAvatarURL, message.lookEventName, message.lookUsername,
                      message.isEventResultShare);
        row->setProfilePicAndClosetLevel(message.lookUserPhoto, message.lookUserPhotoVersion, message.closetLevel);
    }
    if (message.msgType == Type::AdviceRequest) {
        auto* row = engine::create<ChatAdviceShareLayout>("chat_advice_them", message.adviceID, message.senderUsername);
        show(list, row);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test::TabSceneStage& stage = test::tabSceneStage();
    const std::string body(reinterpret_cast<const char*>(data), size);
    ChatMessage message;
    message.init(body.c_str());
    // Without a current scene there is no list to fill, which counts as a failure and not as an
    // input to skip.
    PlacableScrollView* list = sceneStack().currentScene ? sceneStack().currentScene->getScrollView() : nullptr;
    if (!list)
        std::abort();
    showRows(*list, message);
    stage.driver.advance(1);
    list->clearData(0);
    stage.driver.advance(0.5);
    stage.driver.takeAssetProblems();
    return 0;
}
