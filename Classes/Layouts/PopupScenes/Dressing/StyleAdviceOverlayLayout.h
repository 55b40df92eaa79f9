#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// The flyout in which a player asks the clan for advice on a look.
// TODO: not built yet. Nothing opens it; it has only what the dressing room asks of an open one.
class StyleAdviceOverlayLayout : public PopupScene {
public:
    bool isBusy() const { return false; }
    bool isClosing() const { return false; }
    void activateCloseBtn(engine::Node* /*sender*/) {}
    /// Makes its native text view anew, or destroys it and keeps the text.
    void setTextViewActive(bool /*active*/) {}
};

} // namespace velloquin
