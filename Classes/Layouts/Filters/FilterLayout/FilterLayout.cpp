// The filter panel's structure, its category list, and its way in and out.
#include "Layouts/Filters/FilterLayout.h"

#include "Engine/Render/TextureCache.h"
#include "Layouts/Filters/FilterDelegate.h"
#include "Layouts/Filters/FilterLayout/FilterCategoryItem.h"
#include "Layouts/Filters/FilterLayout/FilterLayoutItem.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PushedScenes/Shop/ShopLevelTwo.h"
#include "Network/WorkQueue.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

constexpr int kPanelZOrder = 20;
constexpr int kPanelTag = 1;
constexpr const char* kSlideAnimation = "animation_filter";
constexpr const char* kFadeAnimation = "animation_dimmer";

/// Takes that much off the bottom of a list.
void shorten(PlacableScrollView* list, float amount)
{
    // A layout may lack either list, so a null one is passed over.
    if (!list)
        return;
    const engine::Size size = list->getContentSize();
    list->setContentSize({size.width, size.height - amount});
    // A resize keeps the anchor where it is, so the list is moved to hold its top edge still. With
    // height 400, anchor 0.5 and amount 100, the position rises by 50: the top stays put and the
    // bottom comes up by 100.
    list->setPositionY(list->getPositionY() + amount * (1 - list->getAnchorPoint().y));
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
}

void raise(Node* node, float distance)
{
    if (node)
        node->setPositionY(node->getPositionY() + distance);
}

} // namespace

// The layout is chosen once, from the session's UI version at construction: version 3 gets
// "filter_list_ultra", any other value "filter_list".
FilterLayout::FilterLayout(FilterDelegate* owner, bool withWearing)
    : PlacableLayout(FrameworkSessionHost::current().getUserUIVersion() == 3 ? "filter_list_ultra" : "filter_list"),
      owner_(owner), withWearing_(withWearing)
{
    stretchToScreen = false;
}

FilterLayout::~FilterLayout() = default;

// The layout decides which shape the panel takes. If it has a pill row, both list pointers stay
// null and the methods that fill or switch the lists do nothing; otherwise the value list is
// required and the category list is looked up beside it.
void FilterLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    pillRow_ = findOptional<PlacableScrollView>("header.terms.content");
    valueList_ = pillRow_ ? nullptr : find<PlacableScrollView>("container.content_sub");
    if (!valueList_)
        return;

    valueList_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    // Cells that scroll into view are filled by loadCell, and those that leave are emptied by
    // unloadCell, so a long category need not build all its rows at once.
    valueList_->loadCellDelegate = {this, &FilterLayout::loadCell};
    valueList_->unloadCellDelegate = {this, &FilterLayout::unloadCell};
    categoryList_ = find<PlacableScrollView>("container.content_cat");
    if (categoryList_)
        categoryList_->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    clipBodyToPanel();
}

/// The body slides out from under the bars above, not across them.
void FilterLayout::clipBodyToPanel()
{
    auto* window = findOptional<PlacableContainer>("window");
    if (!window)
        return;
    // This must come before the window is resized, because the distance is the difference between
    // the two heights. A panel of 800 with a window of 600 lifts the body by 200.
    raise(find("container"), getContentSize().height - window->getContentSize().height);
    window->setContentSize(getContentSize());
    window->clipToScreenRect = true;
}

// Fits the panel to its parent, adds it and leaves it hidden until playShowEffect. The lists are
// shortened only if parseLayout has already found them, and the parent must not be null.
void FilterLayout::placeIn(Node* parent)
{
    // While closed, the body waits one full body height above its laid-out place.
    if (Node* body = find("container"))
        raise(body, body->getContentSize().height);

    // For a panel of 900 in a parent of 800, the panel moves down by 100, the lists lose 100 at
    // the bottom, and the foot goes up by 100 within the panel, which leaves it at the same height
    // in the parent.
    if (const float excess = getContentSize().height - parent->getContentSize().height; excess > 0) {
        raise(this, -excess);
        shorten(valueList_, excess);
        shorten(categoryList_, excess);
        raise(findOptional("foot"), excess);
    }

    parent->addChild(this, kPanelZOrder, kPanelTag);
    setVisible(false);
    selectDefaultFilter();
    setListenerEnabled(false);
}

// Parsing comes first, since the setup below looks its widgets up by name.
void FilterLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setupUIElements();
    // The model has a single refresh handler, so this replaces that of a panel which entered
    // earlier.
    filterData().selectionRefreshHandler = {this, &FilterLayout::updateSelectedItems};
    setTouchEnabled(true);
    if (!valueList_)
        return;

    // The value list takes no touches until animationInFinished turns them on again.
    valueList_->disableTouchofChildren(false);
    valueList_->setIsTouchEnabled(false);
    // Stretches the sheet to the list's height: a sheet of 200 behind a list of 600 gets a scale
    // of 3. The check on its height prevents a division by zero.
    if (Node* sheet = find("quad"); sheet && sheet->getContentSize().height > 0)
        sheet->setScaleY(valueList_->getContentSize().height / sheet->getContentSize().height);
}

void FilterLayout::onExit()
{
    // Another panel may have registered since; its handler must survive this exit.
    if (filterData().selectionRefreshHandler == FastDelegate0(this, &FilterLayout::updateSelectedItems))
        filterData().selectionRefreshHandler.clear();
    // The callbacks of both effects hold a plain pointer to this panel, so neither effect may go
    // on running after it leaves.
    for (VQAnimation* effect : {slide_.get(), fade_.get()}) {
        if (effect)
            AnimationManager::getInstance()->killAnimation(effect);
    }
    removeFilterItems();
    categoryButtons_.clear();
    wearingButton_.reset();
    valueList_ = categoryList_ = pillRow_ = nullptr;
    PlacableLayout::onExit();
}

// Wires only the buttons that the chosen layout contains, so one routine serves both layouts. The
// back button starts hidden, and showSubValues brings it up.
void FilterLayout::setupUIElements()
{
    setupCategoryBtns();

    if (auto* apply = findOptional<PlacableButton>("btn_apply")) {
        apply->setLabel(localized("apply"), Fit::Shrink, TextFlags::UpperCase);
        apply->setDoesSwallowTouch(true);
        apply->isExtraTouchBoundsEnabled(true, 0.1f, ExtraBoundsLockType::Both);
    }
    if (hasPlacedElement("btn_cancel")) {
        setText("btn_cancel", "Cancel", Fit::Shrink);
        onSwallowedTap("btn_cancel", &FilterLayout::closePressed);
    }
    if (hasPlacedElement("btn_back")) {
        setLocalizedText("btn_back", "back", Fit::Shrink, TextFlags::UpperCase);
        onSwallowedTap("btn_back", &FilterLayout::backPressed);
    }
    if (auto* clear = findOptional<PlacableButton>("btn_clear")) {
        setGlyph("btn_clear", "no", Fit::Shrink);
        onSwallowedTap("btn_clear", &FilterLayout::clearPressed);
        clear->showNormalState();
    }
    if (hasPlacedElement("btn_filter"))
        setGlyph("btn_filter", "magnifier", Fit::Shrink);
    showBackBtn(false);
}

// Called on entry and again after a clear or a return from "Wearing". A list that already has
// cells is left alone, so repeated calls add no duplicates.
void FilterLayout::setupCategoryBtns()
{
    if (!categoryList_ || categoryList_->getCellCount() > 0)
        return;

    for (const FilterInfo& category : filterData().categories) {
        // The challenge category is offered only while event filters are active, and the designer
        // category is never offered.
        const bool isOffered = category.name == filter_category::kChallenge
                                   ? filterData().eventFiltersActive
                                   : category.name != filter_category::kDesigner;
        FilterCategoryItem* button = nullptr;
        if (isOffered) {
            button = addCategoryButton(static_cast<int>(categoryButtons_.size()), category.name,
                                       localized("filter_" + StringUtil::strtolower(category.name)),
                                       {this, &FilterLayout::categoryPressed});
        }
        // A category that is not offered still takes a place, as null, so that a button's index
        // stays equal to its category's position in the model. If position 2 is left out, the next
        // button gets index 3. Loops over these buttons must therefore check for null.
        categoryButtons_.emplace_back(button);
    }
    // Kept apart from categoryButtons_, because it matches no position in the model.
    if (withWearing_)
        wearingButton_ = addCategoryButton(-1, "Wearing", "Wearing", {this, &FilterLayout::usedSelected});
}

// The name identifies the row and the label is what the player sees. The cross leads to
// removeCategory for both kinds of button. The caller must have checked that categoryList_ exists.
FilterCategoryItem* FilterLayout::addCategoryButton(int index, const std::string& name, const std::string& label,
                                                    const TapHandler& handler)
{
    auto* button = createLayout<FilterCategoryItem>(index, name);
    categoryList_->addRow(button, name);
    button->setButtonLabel(label);
    button->setButtonHandler(handler, {this, &FilterLayout::removeCategory});
    return button;
}

// The flag passed means "normal", so only the selected category's button gets false. With a
// selected index of -1, all of them look normal.
void FilterLayout::selectCategoryButton()
{
    for (FilterCategoryItem* button : categoryButtons_) {
        if (button)
            button->showButtonState(button->index != selectedCategoryIndex_);
    }
}

void FilterLayout::highlightSelectedCategories()
{
    for (FilterCategoryItem* button : categoryButtons_) {
        if (button)
            button->showAlertIcon(filterData().checkForCategoryIndexInFilters(button->index));
    }
    // "Wearing" has no category index to look up, so the model's own flag decides.
    if (wearingButton_)
        wearingButton_->showAlertIcon(filterData().usedFilterActive);
}

void FilterLayout::showBackBtn(bool shown)
{
    if (auto* back = findOptional<PlacableButton>("btn_back"))
        back->setVisibleAndEnabled(shown);
}

void FilterLayout::clearHorizontalScrollView()
{
    if (pillRow_)
        pillRow_->clearData();
}

// Row taps and scrolling are switched together, in whichever lists exist. They are off while the
// panel slides and are turned on only when the slide in has ended.
void FilterLayout::setListsActive(bool active)
{
    for (PlacableScrollView* list : {valueList_, categoryList_}) {
        if (!list)
            continue;
        active ? list->enableTouchofChildren(false) : list->disableTouchofChildren(false);
        list->scrollEnabled = active;
    }
}

void FilterLayout::disableTouchOnCloseOfFilters()
{
    setListsActive(false);
    setChildEnabled("btn", false);
}

void FilterLayout::playEffect(const std::string& file, const std::string& widget, const std::string& label,
                              void (FilterLayout::*finished)(VQAnimation*))
{
    // Each of the two effects has its own slot, and anything still running in that slot is killed
    // first. The slot keeps the animation alive and lets the finished handlers tell which of the
    // two has ended.
    engine::Ref<VQAnimation>& effect = file == kSlideAnimation ? slide_ : fade_;
    AnimationManager& manager = *AnimationManager::getInstance();
    if (effect)
        manager.killAnimation(effect);
    effect = manager.createWithJSONFileName(file, std::bind_front(finished, this));
    if (!effect)
        return;
    effect->setAnimActor(find(widget));
    effect->playAnimationLabel(label);
}

// Does nothing if the panel is open or moving. The animating flag is raised before the effects
// start and falls when the slide ends, so a second call in between is turned away.
void FilterLayout::playShowEffect()
{
    if (open_ || getisAnimating())
        return;
    // A pending refilter belongs to one opening, so each opening starts without one.
    refilterPending_ = false;
    if (FilteredDressingScene* scene = FilteredDressingScene::current())
        scene->onOverlayOpeningClosing(true);
    engine::textureCache().removeUnusedTextures();

    setisAnimating(true);
    highlightSelectedCategories();
    setListsActive(false);
    playEffect(kSlideAnimation, "container", "filter_slide_in", &FilterLayout::animationInFinished);
    playEffect(kFadeAnimation, "dim", "dimmer_fade_in", &FilterLayout::animationInFinished);
    setVisible(true);
}

// Both effects report here, but only the end of the slide makes the panel open and usable; the
// fade changes no state.
void FilterLayout::animationInFinished(VQAnimation* animation)
{
    if (animation == slide_) {
        setVisible(true);
        open_ = true;
        setTouchEnabled(true);
        setListsActive(true);
        if (valueList_)
            valueList_->setIsTouchEnabled(true);
        slide_.reset();
        setisAnimating(false);
        addTouchBlocker();
    }
    GuidedFlowManager::fireEvent("FILTER_OPEN", std::string("*"));
}

void FilterLayout::playHideEffect()
{
    // The panel counts as open until it has gone, and a second slide would carry it twice as far.
    if (!open_ || getisAnimating())
        return;
    setisAnimating(true);
    disableTouchOnCloseOfFilters();
    selectCategoryButton();
    runSceneEffects();

    playEffect(kSlideAnimation, "container", "filter_slide_out", &FilterLayout::animationOutFinished);
    playEffect(kFadeAnimation, "dim", "dimmer_fade_out", &FilterLayout::animationOutFinished);
    // However many values were tapped while the panel was open, the owner refilters once, as the
    // panel starts to close. The exchange resets the flag before that call.
    if (std::exchange(refilterPending_, false) && owner_)
        owner_->refilter();
}

// Returns true only if this call started the close. The tapped sprite is then disabled, so it
// cannot be tapped again during the slide.
bool FilterLayout::closeByTapOf(engine::Node* sender)
{
    if (!open_ || getisAnimating())
        return false;
    if (auto* button = dynamic_cast<PlacableSprite*>(sender))
        button->setEnabled(false);
    playHideEffect();
    return true;
}

// The counterpart of animationInFinished: open_ turns false only here, when the slide has ended,
// so the panel still counts as open on its way out.
void FilterLayout::animationOutFinished(VQAnimation* animation)
{
    if (animation == slide_) {
        setVisible(false);
        open_ = false;
        setTouchEnabled(false);
        setListsActive(false);
        slide_.reset();
        setisAnimating(false);
        removeTouchBlocker();
    }
    GuidedFlowManager::fireEvent("FILTER_CLOSE", std::string("*"));
    engine::textureCache().removeUnusedTextures();
}

// Puts an invisible quad into the parent at order -1 to swallow touches around the open panel. It
// is a sibling and not a child of the panel, so removeTouchBlocker has to take it out separately.
void FilterLayout::addTouchBlocker()
{
    if (!getParent())
        return;
    const engine::Size size = getContentSize();
    touchBlocker_ = Quad::createHorizontalSpacer(size.width, size.height, Quad::GREY);
    touchBlocker_->setPosition(getPositionX(), getPositionY() + size.height);
    touchBlocker_->setScaleY(2 * touchBlocker_->getScaleY());
    touchBlocker_->setVisible(false);
    getParent()->addChild(touchBlocker_, -1);
    touchBlocker_->blocksTouches = true;
    touchBlocker_->setDoesSwallowTouch(true);
    touchBlocker_->setEnabled(true);
}

void FilterLayout::removeTouchBlocker()
{
    if (touchBlocker_)
        touchBlocker_->removeFromParent();
    touchBlocker_.reset();
}

// Tells the scene that the panel is closing. The shop updates its filter highlight; a dressing
// scene gets the closing notice that pairs with the opening one from playShowEffect, while the
// enabling of its buttons is posted as work.
void FilterLayout::runSceneEffects()
{
    if (auto* shop = sceneStack().currentSceneAs<ShopLevelTwo>())
        shop->highlighteFilterSelected();

    FilteredDressingScene* scene = FilteredDressingScene::current();
    if (!scene)
        return;
    postWork(&scene->asLayout(), "enable_buttons_on_filter", [scene] { scene->enableButtonsOnFilter(); });
    scene->onOverlayOpeningClosing(false);
}

// The "filter_slidein" key moves the value list sideways, and every key is still passed on to the
// base class.
void FilterLayout::updateTweenAction(float value, const std::string& key)
{
    if (key == "filter_slidein" && valueList_)
        valueList_->setPositionX(value);
    PlacableLayout::updateTweenAction(value, key);
}

} // namespace velloquin
