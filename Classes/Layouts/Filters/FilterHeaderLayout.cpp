/*
 * Mirrors the selection of the shared filter model as a row of pills and passes taps on to the
 * owner's handlers. onEnter registers three handlers with the model and adds pills for what is
 * already selected; from then on the model's changes drive addPill, removePillByName and
 * clearAllHandler. The pills vector and the cells of pillRow describe the same pills and have to
 * change together. The model has one slot for each handler, so the bar that entered last is the
 * one that follows it.
 */
#include "Layouts/Filters/FilterHeaderLayout.h"

#include "Layouts/Filters/FilterPillLayout.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Network/Actions/BuyGarment.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <algorithm>

namespace velloquin {

namespace {

constexpr unsigned kLongestPillText = 20;

void setVisibleAndEnabledIfAny(PlacableButton* button, bool on)
{
    if (button)
        button->setVisibleAndEnabled(on);
}

} // namespace

FilterHeaderLayout::FilterHeaderLayout() : PlacableLayout("filter_header") {}

FilterHeaderLayout::~FilterHeaderLayout()
{
    stopFollowingModel();
}

void FilterHeaderLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    btnFilter = findButton("btn_filter");
    btnCancel = findButton("btn_cancel");
    btnClear = findButton("btn_clear");
    setGlyph("btn_filter", "magnifier");
    setGlyph("btn_cancel", "tick");
    setGlyph("btn_clear", "no");
    setChildSwallowsTouches("btn_cancel", true);
    onSwallowedTap("btn_clear", &FilterHeaderLayout::clearHorizontalScrollview);

    pillRow = getScrollView();
    if (pillRow)
        pillRow->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
    // With no pills yet, the bar starts with the filter button enabled and the clear and cancel
    // buttons hidden.
    setChildVisible("terms", false);
    showCloseOptions(false);
}

void FilterHeaderLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();

    FilterData& model = filterData();
    model.filterAddedHandler = {this, &FilterHeaderLayout::addPill};
    model.filterRemovedHandler = {this, &FilterHeaderLayout::removePillByName};
    model.filtersClearedHandler = {this, &FilterHeaderLayout::clearAllHandler};
    // The handlers report only later changes, so what was selected before this bar entered is
    // added here. addPill skips values that already have a pill.
    for (const auto& [key, value] : model.currentFilters)
        addPill(value);

    if (auto* back = findOptional<PlacableButton>("btn_back")) {
        onTap("btn_back", &FilterHeaderLayout::backHandler);
        setGlyph("btn_back", "arrow_left");
        back->setVisible(true);
    }
}

void FilterHeaderLayout::onExit()
{
    // An exit without this flag keeps the pills, handlers and widget pointers as they are, which
    // is why the destructor also stops following the model.
    if (!getisExiting())
        return;
    stopFollowingModel();
    pills.clear();
    pillRow = nullptr;
    btnCancel = btnClear = btnFilter = nullptr;
    PlacableLayout::onExit();
}

/// A bar that has entered the scene since keeps the handlers.
void FilterHeaderLayout::stopFollowingModel()
{
    FilterData& model = filterData();
    // Comparing one handler is enough, because onEnter sets all three together.
    if (model.filtersClearedHandler != FastDelegate0(this, &FilterHeaderLayout::clearAllHandler))
        return;
    model.filterAddedHandler.clear();
    model.filterRemovedHandler.clear();
    model.filtersClearedHandler.clear();
}

void FilterHeaderLayout::addPill(FilterDataInfo* value)
{
    const auto showsValue = [&](const FilterPillLayout* pill) { return pill->getValueKey() == value->key(); };
    if (!pillRow || titleOnly_ || std::ranges::any_of(pills, showsValue))
        return;

    auto* pill = FilterPillLayout::create(value, kLongestPillText, {this, &FilterHeaderLayout::selectPill},
                                          {this, &FilterHeaderLayout::deselectPill});
    pills.emplace_back(pill);
    ScrollCell* cell = pillRow->addRow(pill, value->name);
    showPillControls();
    pillRow->moveCellToVisibility(cell, true, false);
}

void FilterHeaderLayout::removePillByName(const std::string& name)
{
    // Loops over a copy, since removePillCell erases from pills; the copied references also keep
    // the pills alive meanwhile. Every pill of that name goes, whatever the rest of its key.
    for (FilterPillLayout* pill : std::vector(pills)) {
        if (pill->getValueKey().name == name)
            removePillCell(*pill);
    }
    showPillControls();
}

void FilterHeaderLayout::removePillCell(FilterPillLayout& pill)
{
    const auto* cell = dynamic_cast<ScrollCell*>(pill.getParent());
    if (!cell || !pillRow)
        return;
    // Read now, because the cell must not be used once it has been removed.
    const float width = cell->getContentSize().width;
    pill.addDelayedRelease();
    pillRow->removeCell(cell->index);
    std::erase(pills, &pill);

    // Close the gap at the end of a scrolled row, but never go past its start.
    const float offset = pillRow->getContentLayer()->getPositionX();
    // With a cell 80 wide, an offset of -100 scrolls by -80, an offset of -50 only by -50, and an
    // unscrolled row by 0.
    pillRow->scrollByValue({offset + width < 0 ? -width : offset, 0});
}

void FilterHeaderLayout::clearAllHandler()
{
    if (pillRow)
        pillRow->clearData();
    pills.clear();
    showPillControls();
}

void FilterHeaderLayout::clearHorizontalScrollview(engine::Node*)
{
    if (BuyGarment::bBuying)
        return;
    if (pillRow)
        pillRow->clearData();
    pills.clear();
    setChildVisible("terms", false);
}

void FilterHeaderLayout::showPillControls()
{
    const bool shown = hasPills();
    setChildVisible("terms", shown);
    setVisibleAndEnabledIfAny(btnClear, shown);
}

void FilterHeaderLayout::showCloseOptions(bool show)
{
    if (btnFilter)
        btnFilter->setEnabled(!show);
    setVisibleAndEnabledIfAny(btnClear, hasPills());
    setVisibleAndEnabledIfAny(btnCancel, show);
}

void FilterHeaderLayout::showOnlyTitle()
{
    // addPill tests this flag, so the selection that onEnter replays adds no pills either.
    titleOnly_ = true;
    clearAllHandler();
    for (PlacableButton* button : {btnFilter, btnClear, btnCancel})
        setVisibleAndEnabledIfAny(button, false);
    setChildVisible("content", false);
    setChildVisible("terms", false);
}

void FilterHeaderLayout::selectPill(engine::Node* pill)
{
    if (!selectPillHandler)
        openFilterHandler(pill);
    // Runs after the open handler too, so a select handler that it has just set receives the same
    // pill.
    selectPillHandler(pill);
}

void FilterHeaderLayout::deselectPill(engine::Node* pill)
{
    deselectPillHandler(pill);
    // Called last, once the deselect handler has dealt with the pill.
    if (filterDelegate)
        filterDelegate();
}

void FilterHeaderLayout::backHandler()
{
    sceneStack().restorePreviousScene();
}

} // namespace velloquin
