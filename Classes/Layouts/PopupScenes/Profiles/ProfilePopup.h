#pragma once

#include "Layouts/PopupScenes/Profiles/ProfilePopupBase.h"

namespace velloquin {

class ProfileController;

/// A player's profile over the current screen, in the modern interface: the profile tab's about page and the lines
/// that open the player's lists, and on another player's a button that reports them.
class ProfilePopup : public ProfilePopupBase {
public:
    ~ProfilePopup() override;

    std::string getObjectType() const override { return "ProfilePopup"; }
    void reloadScene() override;
    void onApplicationWillEnterForeground() override;

    void activateBtnClose(engine::Node* sender) override;
    void requestFinishedCallback(engine::Node* sender);

    ProfileController* getController() const { return controller.get(); }

private:
    void createContent() override;

    engine::Ref<ProfileController> controller;
};

} // namespace velloquin
