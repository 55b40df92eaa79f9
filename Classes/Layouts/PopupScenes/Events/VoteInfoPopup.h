#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// A few words on how voting works, with one OK button. It opens with whatever layout it is given.
class VoteInfoPopup : public PopupScene {
public:
    VoteInfoPopup();

    void onEnter() override;
    void activateBtnClose(engine::Node* sender);

private:
    void onBackKey(engine::Event* event) override;

    bool handlingBackKey_ = false;
};

} // namespace velloquin
