#pragma once

#include "Layouts/PopupScenes/Profiles/ProfilePopupBase.h"

namespace velloquin {

class ProfileLayout;

/// A player's profile over the current screen, in the classic interface: the four pages of the profile under their
/// bar, and on another player's a button that reports them. It reopens on the page and group last shown.
class ModalProfilePopup : public ProfilePopupBase {
public:
    ~ModalProfilePopup() override;

    std::string getObjectType() const override { return "ModalProfilePopup"; }
    void reloadScene() override;
    void onApplicationWillEnterForeground() override;
    void popupLostFocus() override;

    /// While the page waits for a reply, the close waits for it too.
    void activateBtnClose(engine::Node* sender) override;
    void requestFinishedCallback(engine::Node* sender);

    ProfileLayout* getProfileLayout() const { return page.get(); }

private:
    void createContent() override;

    engine::Ref<ProfileLayout> page;
};

} // namespace velloquin
