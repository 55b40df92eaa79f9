#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// The panel of further destinations that the bottom bar's last button slides in.
class MenuFlyout final : public PopupScene {
public:
    /// A row's tag.
    enum Destination : int { kNone = 0, kCreateLook = 1, kShop = 2, kDeals = 3, kFeed = 4, kScreenRecording = 7 };

    MenuFlyout();

    void onEnter() override;
    void postOnEnter() override;

private:
    void onBackKey(engine::Event*) override { activateBtnClose(); }

    void setUpHeader();
    void createItem(Destination id, bool locked);
    static bool hasAlert(Destination id);

    void activateBtnItem(engine::Node* sender);
    void activateBtnClose(engine::Node* sender = nullptr);
    /// Explains a locked row.
    void activateBtnBack(engine::Node* sender);

    void slide(const char* panelLabel, const char* dimLabel, void (MenuFlyout::*finished)());
    void runEnterAnimation();
    void enterAnimationFinished();
    void runExitAnimation();
    void exitAnimationFinished();
    void runQueuedAction();

    Destination queuedAction = kNone;
    bool closing_ = false;
    bool closePending = false;
};

} // namespace velloquin
