#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

class ModalProfileSceneData;

/// What the classic and the modern profile popups share: the page with its title and, on another player's profile,
/// the report footer; the content made once the popup has slid in; the back button and the back key. Each popup says
/// what fills the page and how it closes.
class ProfilePopupBase : public ModalPopupScene {
public:
    ProfilePopupBase();
    ~ProfilePopupBase() override;

    bool init() override;
    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onBackBtnPressed(engine::Node* sender = nullptr) override { onBtnBack(sender); }
    void onCloseBtnPressed(engine::Node* sender = nullptr) override { activateBtnClose(sender); }

    virtual bool getIsFashionFixAvailable() const { return isFashionFixAvailable; }
    virtual void setIsFashionFixAvailable(bool available) { isFashionFixAvailable = available; }

    void onBtnBack(engine::Node* sender);
    /// Also the back key's, with null.
    virtual void activateBtnClose(engine::Node* sender) = 0;
    void onReportUser(engine::Node* sender);

    /// The list that the content fills.
    PlacableScrollView* getScrollView() override { return list.get(); }

protected:
    /// Fills the page; runs once, when the popup has slid in.
    virtual void createContent() = 0;
    /// Slides this popup and those under it away, keeping the chat.
    void closeAllPopups();

    engine::Ref<PlacableScrollView> list;
    engine::Ref<ModalProfileSceneData> data;

private:
    void onBackKey(engine::Event* event) override;

    bool isFashionFixAvailable = false;
    bool contentCreated = false;
};

} // namespace velloquin
