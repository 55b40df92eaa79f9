#pragma once

#include "Chat/ChatMessage.h"
#include "Engine/Base/Ref.h"
#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

class ChatLookLayout;
class TextEditBox;

/// Shares a finished look to the clan chat: the look as the chat will show it, a few words of the player's own, and
/// the send button.
class LookMessagePopup : public PopupScene {
public:
    LookMessagePopup();
    ~LookMessagePopup() override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    std::string getObjectType() const override { return "LookMessagePopup"; }
    std::string getObjectDataType() const override { return savedText; }

    void activateBtnSend(engine::Node* sender = nullptr);
    void activateBtnClose(engine::Node* sender = nullptr);
    void newlineHandler();
    void returnCallback() {}
    void createTextBox();

    ChatLookLayout* getPreview() const { return preview.get(); }

private:
    void onBackKey(engine::Event* event) override;
    void buildPreview();
    void restoreTextBox();

    engine::Ref<ChatLookLayout> preview;
    ChatMessage message;
    engine::Ref<TextEditBox> textBox;
    std::string savedText;
    bool handlingBackKey_ = false;
    /// The composer is on its way out, sent or closed.
    bool closing_ = false;
};

} // namespace velloquin
