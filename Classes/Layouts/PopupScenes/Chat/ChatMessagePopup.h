#pragma once

#include "Chat/ChatMessage.h"
#include "Engine/Base/Ref.h"
#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class TextEditBox;

/// A few words of the player's own to go with a picture of a look that is shared to the clan chat, and the button
/// that sends them. It sends once: after a send or a close it does nothing more.
class ChatMessagePopup : public PopupScene {
public:
    ChatMessagePopup();

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    void activateBtnSend(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);
    void newlineHandler();
    void returnCallback() {}

private:
    void onBackKey(engine::Event* event) override;

    ChatMessage message;
    engine::Ref<TextEditBox> textBox;
    TapHandler closeCallback;
    bool closing = false;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
