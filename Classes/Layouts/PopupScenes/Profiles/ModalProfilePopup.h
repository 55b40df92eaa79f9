#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

class ModalProfileSceneData;
class ProfileLayout;

/// A player's profile over the current screen, in the classic interface: the four pages of the profile under their
/// bar, and on another player's a button that reports them. It reopens on the page and group last shown.
class ModalProfilePopup : public ModalPopupScene {
public:
    ModalProfilePopup();
    ~ModalProfilePopup() override;

    std::string getObjectType() const override { return "ModalProfilePopup"; }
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
    /// Also the back key's, with null. While the page waits for a reply, the close waits for it too.
    void activateBtnClose(engine::Node* sender);
    void requestFinishedCallback(engine::Node* sender);
    void onReportUser(engine::Node* sender);

    ProfileLayout* getProfileLayout() const { return page.get(); }
    PlacableScrollView* getScrollView() override { return list.get(); }

private:
    void onBackKey(engine::Event* event) override;

    bool isFashionFixAvailable = false;
    engine::Ref<PlacableScrollView> list;
    engine::Ref<ModalProfileSceneData> data;
    engine::Ref<ProfileLayout> page;
    bool contentCreated = false;
};

} // namespace velloquin
