#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

/// The base of the full-page popups. The first rises from the bottom; each further one slides in from the right and
/// has a back button; the close button drops them all. A subclass sets `title` and fills `getMainContainer()`.
class ModalPopupScene : public PopupScene {
public:
    ModalPopupScene();

    void onEnter() override;
    void onEnterTransition() override;
    /// Every page overrides this, to build what would have made its entrance stutter, and calls this version.
    void actionSequenceFinished(engine::Node* node, Transition transition) override = 0;

    virtual void onBackBtnPressed(engine::Node* sender = nullptr);
    virtual void onCloseBtnPressed(engine::Node* sender = nullptr);

    /// "container", which ends at the footer, for a page with a footer; else "container2", which ends at the bottom.
    std::string getAnimationMainContainer() const override;
    engine::Node* getMainContainer() const;
    /// Shows "container" and the footer in place of "container2".
    void showSecondaryContainer() { useFooterPage(true); }
    void hideSecondaryContainer() { useFooterPage(false); }

    // Both are read on entering.
    virtual bool getModalWithFooter() const { return modalWithFooter; }
    virtual void setModalWithFooter(bool withFooter) { modalWithFooter = withFooter; }
    /// For a page with a footer that has nothing to offer: "container" reaches the bottom, and no footer shows.
    void setFooterDropped(bool dropped) { footerDropped = dropped; }
    virtual bool getCloseButtonEnabled() const { return closeButtonEnabled; }
    virtual void setCloseButtonEnabled(bool enabled) { closeButtonEnabled = enabled; }

protected:
    std::string title;

private:
    void hideFooterParts();
    void fitPagesToWindow();
    void fitPage(const std::string& name, float top, float bottom);
    void setUpHeader();
    void useFooterPage(bool withFooter);

    bool modalWithFooter = false;
    bool footerDropped = false;
    bool closeButtonEnabled = true;
};

} // namespace velloquin
