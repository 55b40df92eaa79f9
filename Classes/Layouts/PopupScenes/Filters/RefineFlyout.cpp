/*
 * Runs the frame around a refine flyout while subclasses supply the rows and the meaning of the
 * two actions. parseLayout() wires the footer, didOpen() lets its taps through and builds the
 * list, and onExit() empties the list before the base class exits. Subclasses call
 * updateFooterButtons() again whenever the need for "Reset" changes.
 */
#include "Layouts/PopupScenes/Filters/RefineFlyout.h"

#include "Layouts/Filters/FilterLayoutController.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"

namespace velloquin {

void RefineFlyout::parseLayout()
{
    FlyoutOverlay::parseLayout();
    FilterLayoutController::makeAllAlertsInvisible(this);
    updateFooterButtons(true);
    setText("header.txt_title", title(), Fit::Shrink);
}

void RefineFlyout::didOpen()
{
    hasOpened_ = true;
    createBaseFilterLook(FilterLayoutController::kNoScroll);
}

void RefineFlyout::onExit()
{
    clearScrollViewData();
    FlyoutOverlay::onExit();
}

void RefineFlyout::clearScrollViewData()
{
    if (PlacableScrollView* list = getScrollView())
        list->clearData();
}

void RefineFlyout::updateFooterButtons(bool keepReset)
{
    const bool offersReset = showReset || (keepReset && hasChangesToReset());
    setChildVisible("btn_set_1", !offersReset);
    setChildVisible("btn_set_2", offersReset);
    setUpFooterButton("btn_set_1.btn", !offersReset, "refine_filters_apply", {this, &RefineFlyout::applyFilters});
    setUpFooterButton("btn_set_2.btn_1", offersReset, "refine_filters_reset", {this, &RefineFlyout::resetFilters});
    setUpFooterButton("btn_set_2.btn_2", offersReset, "refine_filters_apply", {this, &RefineFlyout::applyFilters});
}

void RefineFlyout::setUpFooterButton(const char* path, bool offered, const char* textKey, const TapHandler& handler)
{
    // The footer is set up repeatedly, so the old handler goes first; otherwise one tap could run
    // the action several times.
    removeTapHandlers(path);
    setChildEnabled(path, offered);
    if (!offered)
        return;
    setLocalizedText(path, textKey, Fit::Shrink, TextFlags::UpperCase);
    // Until the flyout has slid in there is no list, and so nothing to apply or reset.
    onTap(path, [this, handler](engine::Node* sender) {
        // Read at tap time, so a handler wired in parseLayout() starts working once didOpen() has
        // run.
        if (hasOpened_)
            handler(sender);
    });
}

void RefineFlyout::close()
{
    // Touches go off before the slide, so no second tap lands during it.
    PlacableContainer::disableTouchofChildren(this, false);
    slideOut();
    decrementOverlayCount();
}

} // namespace velloquin
