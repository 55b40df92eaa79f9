#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// What the two refine overlays share: the "style_flyout" frame that slides in over the dressing room's list, its
/// footer with "Apply" alone or beside "Reset", and its way out.
///
/// The dressing room creates one, parses it, gives it its size and adds it to "flyout_placeholder". It is never on the
/// popup stack, and takes itself off its parent when it has slid out.
class RefineFlyout : public PopupScene {
public:
    void parseLayout() override;
    void onEnter() override;
    void postOnEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    /// The footer offers "Reset" beside "Apply".
    bool getShowReset() const { return showReset; }
    void setShowReset(bool show) { showReset = show; }
    bool getTotalFilters() const { return totalFilters; }
    void setTotalFilters(bool value) { totalFilters = value; }

    virtual void applyFilters(engine::Node* sender) = 0;
    virtual void resetFilters(engine::Node* sender) = 0;
    /// The cross and the back key.
    virtual void activateCloseBtn(engine::Node* sender) = 0;

protected:
    explicit RefineFlyout(std::string className);

    virtual void createBaseFilterLook(int openIndex) = 0;
    virtual void clearScrollViewData();
    virtual std::string title() const = 0;
    /// Whether an earlier opening left something to reset.
    virtual bool hasChangesToReset() const = 0;
    /// The flyout has slid out.
    virtual void didClose() {}

    /// With `keepReset`, "Reset" is also offered for the changes of an earlier opening.
    void updateFooterButtons(bool keepReset);
    void slideOut();
    void onBackKey(engine::Event* event) override;

    bool showReset = false;
    bool totalFilters = false;

private:
    void layOutParts();
    void resetDim();

    bool closing_ = false;
};

} // namespace velloquin
