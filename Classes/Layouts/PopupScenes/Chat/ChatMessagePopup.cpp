/*
 * Lets the player add a few words to a prepared chat message and posts it to the clan chat.
 * Entering copies the message and the close handler out of the scene data and lays a text box over
 * the "txt_type" label. The send button and the keyboard's Enter end in the same send step, while
 * the close button and the back key share the close step. Whichever gets past the closing flag
 * first pops the popup, so a later tap during the exit does nothing.
 */
#include "Layouts/PopupScenes/Chat/ChatMessagePopup.h"

#include "Chat/ChatClient.h"
#include "Layouts/Chat/ChatTextEntry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Chat/ChatMessageSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

#include <utility>

namespace velloquin {

REGISTER_SCENE(ChatMessagePopup);

namespace {

/// Letters, digits, spaces and punctuation.
constexpr int kMessageInput = 28;

} // namespace

ChatMessagePopup::ChatMessagePopup()
{
    setKeypadEnabled(true);
}

void ChatMessagePopup::parseLayout()
{
    // With children already present the layout has been parsed, and a second pass would build it
    // twice.
    if (!getChildren().empty())
        return;
    PopupScene::parseLayout();
    setText("txt_type", "");
}

void ChatMessagePopup::onEnter()
{
    parseIfEmpty();
    if (const auto* data = sceneDataAs<ChatMessageSceneData>()) {
        message = data->message;
        setLocalizedText("txt_title", "send_message_title", Fit::Shrink);
        if (data->closeCallback)
            closeCallback = data->closeCallback;
        onSwallowedTap("btn_close", &ChatMessagePopup::activateBtnClose);
        onSwallowedTap("btn_action_1", &ChatMessagePopup::activateBtnSend);
        setLocalizedText("btn_action_1", "chat_post_button", Fit::Shrink);
        textBox = chat_entry::createOver(findOptional<PlacableLabel>("txt_type"),
                                         {.placeholder = localized("default_share_message"),
                                          .inputRestriction = kMessageInput,
                                          .onReturn = {this, &ChatMessagePopup::returnCallback},
                                          .onNewline = {this, &ChatMessagePopup::newlineHandler}});
    }
    PopupScene::onEnter();
}

void ChatMessagePopup::onExit()
{
    PopupScene::onExit();
}

void ChatMessagePopup::activateBtnSend(engine::Node* sender)
{
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    if (!textBox)
        return;
    std::string text = chat_entry::shareText(*textBox);
    // The exchange sets the flag and returns its old value: the first send or close gets false and
    // goes on, a second gets true and stops before posting or popping.
    if (std::exchange(closing, true))
        return;
    message.message = text;
    ChatClient::getInstance()->sendMessage(message.toJSONString());
    textBox->setText("");
    if (const auto* data = sceneDataAs<ChatMessageSceneData>(); data && data->sentCallback)
        data->sentCallback(sender);
    sceneStack().popPopup(false);
}

void ChatMessagePopup::activateBtnClose(engine::Node* sender)
{
    if (std::exchange(closing, true))
        return;
    // The handler runs after the pop here, whereas a send tells sentCallback before it pops.
    sceneStack().popPopup(false);
    if (closeCallback)
        closeCallback(sender);
}

void ChatMessagePopup::newlineHandler()
{
    // Enter leaves its line feed in the box; it is no part of the message.
    chat_entry::finishLine(textBox);
    activateBtnSend(nullptr);
}

void ChatMessagePopup::onBackKey(engine::Event* event)
{
    closePopupOnBackKey(handlingBackKey_, event, this, [this] { activateBtnClose(nullptr); });
}

} // namespace velloquin
