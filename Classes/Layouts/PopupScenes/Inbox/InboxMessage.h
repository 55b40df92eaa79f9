#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

class DynamicButton;
class InboxMessagePopupSceneData;

/// The older full-page form of an inbox message: the sender's picture and name, the subject, the body and a link.
/// It opens only by its class name, with an `InboxMessagePopupSceneData`.
class InboxMessage : public PopupScene {
public:
    InboxMessage();
    ~InboxMessage() override;

    void onEnter() override;
    void onExit() override;

    void activateBtnClose(engine::Node* sender);
    void action1Btn(engine::Node*) {}
    void action2Btn(engine::Node*) {}
    void actionURLBtn(engine::Node* sender);
    void activateShowUserProfile(engine::Node* sender);
    void profilePictureLoaded(DynamicButton* picture);

protected:
    void onBackKey(engine::Event* event) override;

private:
    void showSender(const InboxMessagePopupSceneData& data);
    void addTexts(const InboxMessagePopupSceneData& data);
    void fitPageToTexts();
};

} // namespace velloquin
