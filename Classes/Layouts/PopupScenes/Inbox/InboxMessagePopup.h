#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class InboxMessagePopupSceneData;

/// An inbox message in a dialog: who sent it, the subject and the body, and a footer button that follows its link.
class InboxMessagePopup : public GenericPopup {
public:
    ~InboxMessagePopup() override = default;

    void onEnter() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void activateInboxMessageLink(engine::Node* sender);
    void activateShowUserProfile(engine::Node* sender);

private:
    void createModules(const InboxMessagePopupSceneData& data);
    void addMailedFromLayout(const InboxMessagePopupSceneData& data);
    void addDivider();
    void addSpacer();
    void addSubject(const InboxMessagePopupSceneData& data);
    void addBody(const InboxMessagePopupSceneData& data);
    void addMessageRow(const std::string& text);
};

/// Shows the profile popup of the user whose id is the node's tag, when that user's profile is at hand.
void showProfileOfTaggedUser(engine::Node* sender);

} // namespace velloquin
