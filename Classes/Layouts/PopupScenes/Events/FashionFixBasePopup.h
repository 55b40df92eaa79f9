#pragma once

#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

/// A full page about a fashion-fix event, with a close button, a back button when it covers another popup, a list
/// named "content" and a footer of up to three buttons. It rises from the bottom as it opens.
class FashionFixBasePopup : public ModalPopupScene {
public:
    FashionFixBasePopup();

    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    PlacableScrollView* getScrollView() override;

    void activateBtnClose(engine::Node* sender = nullptr);
    void activateBtnBack(engine::Node* sender = nullptr);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
