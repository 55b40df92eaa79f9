// A list's creation, geometry, life in the scene and per-frame steps.
#include "UI/Scroll/PlacableScrollView.h"

#include "Data/Json/GameJSONValue.h"
#include "Network/WorkQueue.h"
#include "UI/DelayedRelease.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WidgetKind.h"
#include "UI/Scroll/ContentLayer.h"
#include "UI/Widgets/ClipRect.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/SpinningWheelLayout.h"

#include <algorithm>
#include <cmath>

namespace velloquin {

using engine::Size;
using engine::Vec2;

namespace {

const WidgetKind kKind = WidgetKind::of<PlacableScrollView>("ScrollView");

} // namespace

PlacableScrollView::PlacableScrollView()
{
    const auto layer = engine::make<ContentLayer>();
    // The layer holds a plain pointer to the list, so the destructor resets this function in case
    // the layer outlives it.
    layer->shownChildren = [this] { return shownContent(); };
    contentLayer = layer;

    // For a list, the tap flag says that a finger is down.
    tapStillPossible = false;
    addTouchBeganDelegate({this, &PlacableScrollView::touchBegan});
    addTouchMovedDelegate({this, &PlacableScrollView::touchMoved});
    addTouchEndedDelegate({this, &PlacableScrollView::touchEnded});
    addTouchCancelledDelegate({this, &PlacableScrollView::touchEnded});
    PlacableSprite::setSwallowTouches(false);
}

PlacableScrollView::~PlacableScrollView()
{
    WorkQueue::getInstance()->removeWorkers(this);
    static_cast<ContentLayer&>(*contentLayer).shownChildren = nullptr;
    releaseDrag();
    forgetCells();
}

PlacableScrollView* PlacableScrollView::create(const std::string& name, Size size)
{
    auto* list = engine::create<PlacableScrollView>();
    list->widgetName = name;
    list->setAnchorPoint(engine::kAnchorBottomLeft);
    list->setContentSize(size);
    list->assemble(true);
    return list;
}

PlacableScrollView* PlacableScrollView::createWithJSON(Node* parent, const GameJSONValue& element, const std::string&)
{
    auto* list = engine::create<PlacableScrollView>();
    list->widgetName = element["name"].GetString();
    // Placing comes before assembling, which takes the layer's size and the start position from
    // the list's own size.
    Placer::place(list, parent, element);
    list->assemble(false);
    return list;
}

void PlacableScrollView::assemble(bool showLoadingWheel)
{
    contentLayer->setAnchorPoint(engine::kAnchorBottomLeft);
    contentLayer->setContentSize(getContentSize());
    addChild(contentLayer, kContentZOrder);
    addSpinningWheel(showLoadingWheel);
    addLoadMoreSpinningWheel(false);
    setScrollDirection(direction_);
    setIsTouchEnabled(true);
}

void PlacableScrollView::setContentSize(Size size)
{
    PlacableSprite::setContentSize(size);
    // This replaces any area set through setBoundsCheckRect(), so a custom one has to be set again
    // after a resize.
    boundsCheckRect_ = {Vec2(), size};
    if (SpinningWheelLayout* wheel = getSpinningWheel())
        wheel->setPosition(size.center());
}

void PlacableScrollView::setScrollDirection(ScrollDirection direction)
{
    direction_ = direction;
    // A vertical list 600 high starts with its content layer at y 600, a horizontal one at x 0.
    start_ = isVertical() ? getContentSize().height : 0;
    contentLayer->setPosition(0, start_);
    placeLoadMoreWheel();
}

void PlacableScrollView::setScrollStartPosition(float x, float y)
{
    // The start must change first, because setOffset() measures from it. The coordinate across the
    // direction is ignored.
    start_ = along({x, y});
    setOffset(0);
}

Vec2 PlacableScrollView::getAbsolutePosition() const
{
    Vec2 position;
    // Sums plain positions up to the root; scale, rotation and anchors do not count.
    for (const Node* node = this; node; node = node->getParent())
        position += node->getPosition();
    return position;
}

// Grows towards the end in both directions and is negative when the content is pulled before its
// start. From a start of 600, a layer at y 750 gives 150; from a start of 0, one at x -150 gives
// 150 too.
float PlacableScrollView::offset() const
{
    const Vec2 position = contentLayer->getPosition();
    return isVertical() ? position.y - start_ : start_ - position.x;
}

// The inverse of offset(); the coordinate across the direction stays as it is.
Vec2 PlacableScrollView::positionAtOffset(float offset) const
{
    const Vec2 position = contentLayer->getPosition();
    return isVertical() ? Vec2(position.x, start_ + offset) : Vec2(start_ - offset, position.y);
}

void PlacableScrollView::setOffset(float offset)
{
    contentLayer->setPosition(positionAtOffset(offset));
}

void PlacableScrollView::onEnter()
{
    owningLayout_ = findAncestor<PlacableLayout>();
    // onExit() detaches the content layer, so a list that returns to the scene is put together
    // again here.
    if (!contentLayer->getParent())
        assemble(false);
    scheduleUpdate();
    PlacableSprite::onEnter();
}

void PlacableScrollView::onExit()
{
    unscheduleAllCallbacks();
    setIsTouchEnabled(false);
    owningLayout_ = nullptr;
    removeAllChildren();
    // The list's reference keeps the layer alive after it is detached, so its children have to be
    // removed separately.
    contentLayer->removeAllChildren();
    forgetCells();
    setSpinningWheel(nullptr);
    loadMoreWheel_.reset();
    backgroundQuad_.reset();
    // The refresh parts and the indicator are forgotten with the cells, so the owner sets them
    // again if the list comes back.
    refresh_ = {};
    indicator_ = {};
    PlacableSprite::onExit();
}

void PlacableScrollView::cleanup()
{
    setIsTouchEnabled(false);
    removeAllActivateHandlers();
    WorkQueue::getInstance()->removeWorkers(this);
    PlacableSprite::cleanup();
}

void PlacableScrollView::addDelayedRelease()
{
    // The counter gives each call a number of its own.
    keepUntilNextFrame(this, "PlacableScrollView::addDelayedRelease_", instanceCount++);
}

void PlacableScrollView::update(float dt)
{
    // The owner's callbacks may take the list off the screen.
    const engine::Ref<PlacableScrollView> held = this;
    turnBusySprite(dt);
    if (isScrolling) {
        // Once the content has moved beyond its start, it is no longer being pulled to refresh.
        if (offset() > 0)
            showRefreshPrompt(false);
        scrollDelegate(velocity_);
    }
    const bool scrolledByProgram = stepPendingScroll();
    if (isScrolling || scrolledByProgram || snapping || bounce_.springBackRunning)
        updateCells();
    // While more is loading, a drag or fling leaves the indicator where it is, but a scroll by the
    // program still moves it.
    if (scrolledByProgram || (isScrolling && !loadingMore))
        updateScrollerPosition();
    // The quad hangs from the top of the list while the content scrolls past it, so that it is under every row and
    // under the room left beyond the end. Pulled past the start, its top stays with the first row: the room above
    // belongs to the refresh parts, which lie under the content.
    if (backgroundQuad_)
        backgroundQuad_->setPositionY(-std::max(contentLayer->getPositionY() - start_, 0.0f));

    stepHeaders();
    stepFades();
    if (pagingEnabled && pagingFade)
        fadePagesByDistance();
    // Runs only while the content coasts, not under a finger.
    if (stickySectionHeaders && isScrolling && !isTouching() && velocity_ != 0)
        updateSectionHeaders(velocity_);
}

void PlacableScrollView::visit(engine::Renderer& renderer, const engine::Transform& toWorld)
{
    const engine::Ref<PlacableScrollView> held = this;
    // Inertia and bounce move the content here, just before drawing, so the position is compared
    // to learn whether culling has to run again.
    const Vec2 before = contentLayer->getPosition();
    stepInertia();
    stepBounce();
    // Waiting for the next update would draw this frame with a gap where the new cells belong.
    if (contentLayer->getPosition() != before) {
        updateCells();
        stepHeaders();
    }

    if (clipToBounds)
        scissorRect = clipRectOf(*this, toWorld);
    PlacableSprite::visit(renderer, toWorld);
}

void PlacableScrollView::fadePagesByDistance()
{
    constexpr float kFaintest = 0.25f;
    const float middle = viewLength() / 2;
    for (ScrollCell* cell : getVisibleCells()) {
        // The length is a divisor below.
        const float length = lengthOf(cell->getContentSize());
        if (length <= 0)
            continue;
        // The cell's middle, measured from the list's leading edge as the content lies now.
        const engine::Vec2 at = contentLayer->getPosition() + cell->getPosition();
        // A vertical position counts up from the bottom, so it is turned into a distance from the
        // top; half the length then leads to the cell's middle.
        const float cellMiddle = isVertical() ? getContentSize().height - at.y + length / 2 : at.x + length / 2;
        const float nearness = 1 - std::min(std::fabs(cellMiddle - middle) / length, 1.0f);
        // In a list 600 long, a page 600 long that has scrolled by 300 has its middle 300 away.
        // Its nearness is 0.5, its alpha 0.25 + 0.75 * 0.5 = 0.625, and its opacity 159.
        const float alpha = kFaintest + (1 - kFaintest) * nearness;
        PlacableContainer::setOpacityOfChildren(cell, static_cast<std::uint8_t>(alpha * 255));
    }
}

void PlacableScrollView::setTouchAllowed(bool allowed, bool refreshLook)
{
    setIsTouchEnabled(allowed);
    if (allowed)
        enableTouchofChildren(refreshLook);
    else
        disableTouchofChildren(refreshLook);
}

void PlacableScrollView::disableTouchofChildren(bool refreshLook)
{
    PlacableContainer::disableTouchofChildren(this, refreshLook);
    PlacableContainer::disableTouchofChildren(contentLayer, refreshLook);
}

void PlacableScrollView::enableTouchofChildren(bool refreshLook)
{
    PlacableContainer::enableTouchofChildren(this, refreshLook);
    PlacableContainer::enableTouchofChildren(contentLayer, refreshLook);
}

void PlacableScrollView::setOpacityofChildren(std::uint8_t opacity)
{
    // Goes through hidden cells as well, so that one scrolled into view later already has the
    // opacity.
    for (ScrollCell* cell : cells_)
        cell->setOpacityOfLayouts(opacity);
}

void PlacableScrollView::setBgQuad(Quad* quad)
{
    // Taking the reference first keeps the quad alive while it leaves its old parent. Null lets go
    // of the previous quad without removing it from the content layer.
    backgroundQuad_ = quad;
    if (!quad)
        return;
    quad->removeFromParent();
    contentLayer->addChild(quad);
    quad->setScaleY(2);
    quad->setPositionY(0);
}

void PlacableScrollView::showBackgroundQuad(bool show)
{
    if (backgroundQuad_)
        backgroundQuad_->setVisible(show);
}

} // namespace velloquin
