#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// The "style_flyout" frame that slides in over the dressing room's list: a title, a cross, a list and a footer.
///
/// The room shows one with BaseDressScene::presentFlyout. It is never on the popup stack, and takes itself off its
/// parent when it has slid out.
class FlyoutOverlay : public PopupScene {
public:
    void parseLayout() override;
    void onEnter() override;
    void postOnEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    /// The cross and the back key.
    virtual void activateCloseBtn(engine::Node* /*sender*/) { slideOut(); }
    bool isClosing() const { return closing_; }

    /// Told as the overlay starts to close.
    FastDelegate0 closeDelegate;

    /// A link from the server may name any popup, and these register their names too. Pushed on their own, without
    /// the room that sizes and fills them, they would stand empty over the whole window, take every tap and never
    /// hear the back key, or crash on the list that only the room gives them; so a link that names one opens nothing.
    bool standsOnPopupStack() const override { return false; }

protected:
    FlyoutOverlay(std::string className, bool hasFooter);

    /// The overlay has slid in: the time to fill its list. Called once.
    virtual void didOpen() = 0;
    virtual void didClose() {}

    /// Ignored once the overlay is closing.
    void slideOut();
    void onBackKey(engine::Event* event) override;

private:
    void layOutParts();
    void resetDim();

    bool hasFooter_;
    bool opened_ = false;
    bool closing_ = false;
};

} // namespace velloquin
