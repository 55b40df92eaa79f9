// The room's three ways to filter: the slide-in panel, the pull-down, and the one-touch list with its header.
#include "Layouts/Filters/FilterHeaderLayout.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/PopupScenes/Filters/RefineFiltersOverlay.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingRules.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/Actions/BuyGarment.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

// Paths into the layout, each step naming a child of the one before. The list and the footer share
// the height of the pull-down.
constexpr const char* kPulldown = "filter_closet.pulldown";
constexpr const char* kPulldownList = "filter_closet.pulldown.pulldown_content";
constexpr const char* kPulldownFooter = "filter_closet.pulldown.pulldown_footer";

/// What the one-touch header says of the selection.
struct SelectionSummary {
    // Stands as it is when the header is made without a controller to ask.
    std::string text = "none";
    /// The values selected beyond the one that was tapped.
    int refinements = 0;
    // Set when the selection goes beyond what one name can describe; the header then shows a
    // general text.
    bool custom = false;
};

// Tries the most particular name first: the requirement, then the tapped colour or brand, then a
// season, and last the filtering type. An empty type means that everything is shown and reads as
// "filter_All".
std::string nameOfTappedValue(const OneTouchData& applied)
{
    const std::string& type = FilterLayoutController::filteringType;
    if (type == "Requirement")
        return localized("refine_filters_requirement");
    if (applied.colorApplied || applied.brandApplied)
        return dressing::shortenFilterName(applied.displayName, DeviceInfo::isDevicePhone());
    if (const FilterDataInfo* season = filterData().getFilterInfoByName(type, filter_category::kSeason))
        return season->getLocalizedString();
    return localized("filter_" + (type.empty() ? "All" : type));
}

// Counts the selected values that the header's name does not cover. With red tapped and two
// further values of other categories the total is 3; red is the only colour, so it is taken off
// and the badge says 2. With red and blue selected, red is not alone, nothing is taken off, and
// the text becomes the custom one.
SelectionSummary summarize(const OneTouchData& applied)
{
    using Controller = FilterLayoutController;
    SelectionSummary summary{nameOfTappedValue(applied), Controller::totalFilterCount};

    // Takes 1 off the count if the tapped value is the only one of its category, and returns true
    // if others were added beside it.
    const auto discount = [&](bool wasApplied, const std::string& value, const char* category) {
        const bool alone = wasApplied && Controller::checkIfOnlyTypeSelected(value, category);
        summary.refinements -= alone;
        return wasApplied && !alone;
    };
    // The result is not needed for types: whether they were refined is told by the sub-types
    // counted below.
    discount(applied.typeApplied, applied.typeName, filter_category::kType);
    const bool colorRefined = discount(applied.colorApplied, applied.colorName, filter_category::kColor);
    const bool brandRefined = discount(applied.brandApplied, applied.brandId, filter_category::kBrand);

    const auto subTypes = std::ranges::count_if(filterData().currentFilters, [](const auto& selected) {
        return selected.second->isSubType && selected.second->category == filter_category::kType;
    });
    // When the tapped value was all there was to count, the sub-types chosen under it are reported
    // instead.
    if (summary.refinements <= 0)
        summary.refinements = static_cast<int>(subTypes);
    summary.custom = subTypes > 0 || colorRefined || brandRefined;
    if (summary.custom)
        summary.text = localized("refine_filters_custom");
    return summary;
}

/// The list holds still on this copy while the player goes on choosing.
void freezeSelection()
{
    filterData().appliedFilterBitSet = filterData().filterBitSet;
}

} // namespace

// The slide-in panel

FilterLayout* BaseDressScene::filterPanel()
{
    if (Node* placeholder = findOptional("filter_list_placeholder"))
        createFilters(placeholder, true);
    return getFiltersIfCreated();
}

// Asks without creating, so a panel that was never made counts as closed.
bool BaseDressScene::isFilterPanelOpen() const
{
    const FilterLayout* panel = getFiltersIfCreated();
    return panel && panel->isOpen();
}

// Does nothing during a purchase, or while the panel is open or still moving, since a second
// opening would attach its handlers and log its event again.
void BaseDressScene::openFilter(Node*)
{
    FilterLayout* panel = BuyGarment::bBuying ? nullptr : filterPanel();
    if (!panel || panel->isOpen() || panel->getisAnimating())
        return;
    // The panel filters garments, so the room leaves the hair, makeup or skin tab first.
    if (tabs.current != StyleTab::Garments)
        activateAllBtn();
    enableDisableButtonsOnFilter(false);
    safeActivateShareTextArea(false);

    if (filters.header) {
        filters.header->showCloseOptions(true);
        // The pills act on the panel, so this can be set only once the panel exists.
        filters.header->setSelectPillHandler({panel, &FilterLayout::pillSelectPressed});
    }
    panel->playShowEffect();
    panel->setChildEnabled("btn", true);
    panel->onTap("btn", TapHandler(this, &BaseDressScene::closeFilter));
    logFilterPanel("open");
}

// The panel decides whether the tapped node may close it; if not, everything stays locked as
// openFilter left it. Otherwise the locks are undone and the list is filtered by what was chosen.
void BaseDressScene::closeFilter(Node* sender)
{
    FilterLayout* panel = getFiltersIfCreated();
    if (!panel || !panel->closeByTapOf(sender))
        return;
    if (filters.header)
        filters.header->showCloseOptions(false);
    enableDisableButtonsOnFilter(true);
    safeActivateShareTextArea(true);
    refilter();
    logFilterPanel("close");
}

// The info button exists for event scenes alone. Its handlers are removed before one is added, so
// opening and closing the panel repeatedly does not make one tap count several times.
void BaseDressScene::enableDisableButtonsOnFilter(bool enabled)
{
    overlays.lockWearingOverlayButton = !enabled;
    const bool offersInfo = enabled && isEventStyleScene();
    setVisibleAndEnabled("btn_info", offersInfo);
    removeTapHandlers("btn_info");
    if (offersInfo)
        onTap("btn_info", &BaseDressScene::activateBtnInfo);
}

void BaseDressScene::logFilterPanel(const char* status) const
{
    if (isEventStyleScene())
        Pixlog::logEvent("filter", {{"status", status}, {"eventid", getSceneEventID()}});
}

// Clearing is the panel's work, so the panel is created here if it was not opened before. The
// clear button is hidden only while the panel is closed; an open panel keeps its options.
void BaseDressScene::clearFilter(Node* sender)
{
    if (BuyGarment::bBuying || !filters.header)
        return;
    filters.header->clearHorizontalScrollview();
    if (FilterLayout* panel = filterPanel()) {
        panel->clearPressed(sender);
        if (!panel->isOpen())
            filters.header->setVisibleAndEnabled("btn_clear", false);
    }
}

// The pull-down

void BaseDressScene::createFilterLayoutController(bool collapsed)
{
    const bool isNew = !filters.controller;
    if (isNew) {
        // The one-touch rows stand in the garment list's own view, while the pull-down has a list
        // that must be fitted first.
        PlacableScrollView* view = presentation.oneTouchFiltering ? getScrollView() : fitPulldown();
        if (!view)
            return;
        filters.controller =
            engine::make<FilterLayoutController>(view, getFilterEvent(), static_cast<int>(sceneKind),
                                                 presentation.oneTouchFiltering, sceneEvent.garmentPackId);
        // Comes after the assignment above, because bindPulldown reads the controller from the
        // field.
        if (!presentation.oneTouchFiltering)
            bindPulldown();
    }

    // The one-touch list has no header to open it again, so it is built whenever the tab asks for it.
    if (collapsed) {
        enableDisableClosetFilter(false, true, true);
    } else if (isNew || presentation.oneTouchFiltering) {
        enableDisableClosetFilter(true, true, sceneEvent.isNufEvent);
        filters.controller->createBaseFilterLook();
    } else {
        enableDisableClosetFilter(false, true, sceneEvent.isNufEvent);
        filters.controller->setFiltersShowing(false);
    }
}

/// Makes the pull-down reach from its header to the bottom of the window, and answers its list.
PlacableScrollView* BaseDressScene::fitPulldown()
{
    Node* pulldown = find(kPulldown);
    Node* footer = find(kPulldownFooter);
    auto* view = find<PlacableScrollView>(kPulldownList);
    if (!pulldown || !footer || !view)
        return nullptr;

    // With a flyout 900 high, tabs of 80 and a header of 40, the pull-down gets 780. A footer of
    // 100 leaves the list 680, from 780 down to 100.
    engine::Size size = calculateFlyoutSize();
    size.height -= getChildSize("tabs").height + getChildSize("filter_closet.header").height;
    pulldown->setContentSize(size);
    footer->setPositionY(footer->getContentSize().height);
    view->setContentSize({size.width, size.height - footer->getContentSize().height});
    view->setPositionY(size.height);
    view->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    return view;
}

void BaseDressScene::bindPulldown()
{
    // The clear and apply buttons call the controller directly, whereas the header's button goes
    // through the scene, which has to decide between applying and reopening.
    FilterLayoutController* controller = filters.controller;
    const std::string clear = std::string(kPulldownFooter) + ".btn_set_2.btn_1";
    const std::string apply = std::string(kPulldownFooter) + ".btn_set_2.btn_2_alt";
    onSwallowedTap("filter_closet.header.btn", &BaseDressScene::activateFilterButton);
    setLocalizedText(clear, "CLEAR");
    onSwallowedTap(clear, TapHandler(controller, &FilterLayoutController::clearFilters));
    setLocalizedText(apply, "APPLY");
    onSwallowedTap(apply, TapHandler(controller, &FilterLayoutController::applyFilters));
    setLocalizedText("txt_optional", "no_filters_applied");
    setChildVisible("txt_optional", true);
    FilterLayoutController::updateFilterCategoryCountAnytime();
}

// Switches between the pull-down and the garment list, which are never both visible. Footer and
// tabs can be touched only while the pull-down is closed. A layout without the closet filter is
// left as it is.
void BaseDressScene::enableDisableClosetFilter(bool open, bool keepHeader, bool lockFooter)
{
    Node* closetFilter = findOptional("filter_closet");
    PlacableScrollView* view = getScrollView();
    if (!closetFilter || !view)
        return;

    // With fake garments not even the header is shown, and a request to open is turned into
    // closing by the next line.
    const bool shown = (open || keepHeader) && !options().useFakeGarments;
    open = open && shown;
    closetFilter->setVisible(shown);
    allowTouch(closetFilter, shown);
    setChildVisible(kPulldown, open);
    allowTouch(find(kPulldown), open);
    setGlyph("filter_closet.header.icn.txt", open ? "arrow_down" : "arrow_right");

    view->setVisible(!open);
    view->setTouchAllowed(!open, false);
    if (open)
        showEmptyNote(false);
    setChildVisible("footer", !open);
    // lockFooter does not lock by itself: on closing it merely leaves the footer's touch state
    // alone, so a guided event can keep it locked. Opening locks the footer in either case.
    if (open || !lockFooter)
        allowTouch(find("footer"), !open);
    allowTouch(tabs.layout, !open, false);
}

// One button with two meanings: it applies the selection while filters are showing and brings them
// back otherwise. In one-touch mode an open refine overlay counts as showing as well.
void BaseDressScene::activateFilterButton(Node*)
{
    if (BuyGarment::bBuying)
        return;
    if (GameApplication::isUserInTutorial())
        Pixlog::logEvent("filters_activate", {{"type", "nuf_action"}});
    if (tabs.current != StyleTab::Garments)
        activateAllBtn();
    filters.realFiltering = true;
    // Must come before the selection is applied, so that the list works from the choices made up
    // to this tap.
    freezeSelection();

    const bool refining = presentation.oneTouchFiltering && RefineFiltersOverlay::filtersShowing;
    if (refining || (filters.controller && filters.controller->getFiltersShowing()))
        applySelection(refining);
    else if (filters.controller)
        reopenFilters();
    GuidedFlowManager::fireEvent("FILTER_APPLIED", "");
}

// Closes the filters and shows the result. The controller's rows are cleared only when the tap did
// not come from the refine overlay.
void BaseDressScene::applySelection(bool fromRefineOverlay)
{
    if (filters.controller && !fromRefineOverlay)
        filters.controller->clearScrollViewData();
    filters.allBtnPressed = true;
    enableDisableClosetFilter(false, true, sceneEvent.isNufEvent);
    // With no filter chosen, the closet is listed in full only if it is known to be small.
    // Otherwise the list stays empty with a note.
    if (FilterLayoutController::totalFilterCount > 0 || isClosetSmall() == true) {
        refilter();
        return;
    }
    showEmptyNote(true);
    if (presentation.oneTouchFiltering)
        createFilterHeaderLayout();
    // Without this, activateFilterButton would take the filters as still showing and apply again
    // instead of reopening them.
    if (filters.controller)
        filters.controller->setFiltersShowing(false);
}

// Needs a controller, which activateFilterButton checks. The garments and their bars go first,
// since one-touch rows are built in that same list.
void BaseDressScene::reopenFilters()
{
    clearListAndBars();
    enableDisableClosetFilter(true, true, sceneEvent.isNufEvent);
    filters.controller->clearScrollViewData();
    filters.controller->createBaseFilterLook();
}

void BaseDressScene::clearListAndBars()
{
    removeStyleListRefine();
    removeFilterHeaderLayout();
    clearList();
}

// The one-touch header

void BaseDressScene::createFilterHeaderLayout()
{
    if (filters.oneTouchHeader || !getScrollView())
        return;
    const SelectionSummary summary =
        filters.controller ? summarize(filters.controller->getOneTouchData()) : SelectionSummary{};
    // Once set, it stays set through later headers until the player goes back to the filters. It
    // decides whether the refine overlay offers a reset.
    filters.refiningFilters |= summary.custom;

    PlacableLayout* row = filters.oneTouchHeader = PlacableLayout::createAndParseLayout("style_filter_header");
    row->setGlyph("btn_back", "back");
    row->onSwallowedTap("btn_back", TapHandler(this, &BaseDressScene::activateBackToFilters));
    row->setGlyph("btn_config", "config");
    row->onSwallowedTap("btn_config", TapHandler(this, &BaseDressScene::activateRefineFilters));
    row->setText("txt_filter", summary.text, Fit::Shrink, TextFlags::UpperCase);
    FilterLayoutController::addRefineCountToHeader(row, summary.refinements);
    getScrollView()->addSectionHeader(row, "title_bar");
}

// The field is emptied along with the removal, as createFilterHeaderLayout refuses to build while
// it is set.
void BaseDressScene::removeFilterHeaderLayout()
{
    if (const auto row = std::exchange(filters.oneTouchHeader, nullptr))
        row->removeFromParent();
}

// Other overlays are closed and the list is emptied before the flyout comes up. The selection is
// kept, since the overlay is there to refine it.
void BaseDressScene::activateRefineFilters(Node*)
{
    if (BuyGarment::bBuying)
        return;
    closeBorrowOverlay();
    closeStyleAdviceOverlay();
    closeWearingOverlay();
    clearListAndBars();

    auto* overlay = engine::create<RefineFiltersOverlay>();
    overlay->eventData = getFilterEvent();
    overlay->setShowReset(filters.refiningFilters);
    presentFlyout(overlay);
}

// Starts the one-touch choice over. Without a controller only the list and its bars are cleared.
void BaseDressScene::activateBackToFilters(Node*)
{
    if (BuyGarment::bBuying)
        return;
    clearListAndBars();
    if (!filters.controller)
        return;
    filters.refiningFilters = false;
    filterData().clearFilterData();
    // Freezing after the clearing takes the old selection out of the applied copy too; the other
    // way round the list would go on using it.
    freezeSelection();
    setSeasonAsNeeded();
    filters.controller->resetOneTouchData();
    filters.controller->createBaseFilterLook();
}

} // namespace velloquin
