#pragma once

#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"

namespace velloquin {

/// What the two refine flyouts share: a list of filter rows over a footer with "Apply", alone or beside "Reset".
class RefineFlyout : public FlyoutOverlay {
public:
    void parseLayout() override;
    void onExit() override;

    /// The footer offers "Reset" beside "Apply".
    bool getShowReset() const { return showReset; }
    void setShowReset(bool show) { showReset = show; }
    bool getTotalFilters() const { return totalFilters; }
    void setTotalFilters(bool value) { totalFilters = value; }

    virtual void applyFilters(engine::Node* sender) = 0;
    virtual void resetFilters(engine::Node* sender) = 0;

protected:
    explicit RefineFlyout(std::string className) : FlyoutOverlay(std::move(className), true) {}

    virtual void createBaseFilterLook(int openIndex) = 0;
    virtual void clearScrollViewData();
    virtual std::string title() const = 0;
    /// Whether an earlier opening left something to reset.
    virtual bool hasChangesToReset() const = 0;

    void didOpen() override;
    /// With `keepReset`, "Reset" is also offered for the changes of an earlier opening.
    void updateFooterButtons(bool keepReset);
    /// Slides out, taking no more taps.
    void close();

    bool showReset = false;
    bool totalFilters = false;

private:
    void setUpFooterButton(const char* path, bool offered, const char* textKey, const TapHandler& handler);

    bool hasOpened_ = false;
};

} // namespace velloquin
