#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

class ModalProfileSceneData;
class ProfileController;

/// A player's profile over the current screen, in the modern interface: the profile tab's about page and the lines
/// that open the player's lists, and on another player's a button that reports them.
class ProfilePopup : public ModalPopupScene {
public:
    ProfilePopup();
    ~ProfilePopup() override;

    std::string getObjectType() const override { return "ProfilePopup"; }
    bool init() override;
    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override { onBtnBack(sender); }
    void onCloseBtnPressed(engine::Node* sender = nullptr) override { activateBtnClose(sender); }
    void reloadScene() override;
    void onApplicationWillEnterForeground() override;
    void popupLostFocus() override;
    void popupRegainedFocus() override;

    virtual bool getIsFashionFixAvailable() const { return isFashionFixAvailable; }
    virtual void setIsFashionFixAvailable(bool available) { isFashionFixAvailable = available; }

    void onBtnBack(engine::Node* sender);
    /// Also the back key's, with null.
    void activateBtnClose(engine::Node* sender);
    void requestFinishedCallback(engine::Node* sender);
    void onReportUser(engine::Node* sender);

    ProfileController* getController() const { return controller.get(); }
    /// The list that the controller fills.
    PlacableScrollView* getScrollView() override { return list.get(); }

private:
    void onBackKey(engine::Event* event) override;

    bool isFashionFixAvailable = false;
    engine::Ref<PlacableScrollView> list;
    engine::Ref<ModalProfileSceneData> data;
    engine::Ref<ProfileController> controller;
    bool contentCreated = false;
};

} // namespace velloquin
