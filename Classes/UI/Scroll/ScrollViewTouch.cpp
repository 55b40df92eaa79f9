// Dragging a list: who owns the drag, following the finger, and snapping to pages.
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/Touch.h"
#include "Network/WorkQueue.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/ActiveSlider.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"

#include <cmath>

namespace velloquin {

using engine::Easing;
using engine::Touch;
using engine::Vec2;
namespace actions = engine::actions;

namespace {

/// A drag that starts this close to the left edge of a tab scene opens the main menu.
constexpr float kMenuEdgeWidth = 150;
/// The share of the finger's movement that the content follows beyond its ends.
constexpr float kVerticalRubberBand = 0.3f;
constexpr float kHorizontalRubberBand = 0.2f;
constexpr float kVelocityPerPoint = 0.5f;
constexpr std::int64_t kFlickMilliseconds = 200;

} // namespace

void PlacableScrollView::setCurrentScrollingView(Node* node, ScrollDirection direction)
{
    currentScrollingView = node;
    currentScrollingViewDirection = direction;
}

void PlacableScrollView::releaseDrag()
{
    if (currentScrollingView == this)
        setCurrentScrollingView(nullptr);
}

bool PlacableScrollView::isDragBlocked() const
{
    if (!currentScrollingView || currentScrollingView == this)
        return false;
    const auto* layout = dynamic_cast<PlacableLayout*>(currentScrollingView);
    return !layout || !layout->isTabScene();
}

// A list that loses touch in mid-drag never hears of the end, and would hold on to the drag for good.
void PlacableScrollView::setIsTouchEnabled(bool enabled)
{
    PlacableSprite::setIsTouchEnabled(enabled);
    if (!enabled) {
        tapStillPossible = false;
        releaseDrag();
    }
}

void PlacableScrollView::touchBegan(Touch* touch, engine::Event*)
{
    addDelayedRelease();
    tapStillPossible = true;
    drag_.tracking = false;
    if (snapping)
        return;

    drag_.needsSettling = contentLayer->getNumberOfRunningActions() > 0 || bounce_.phase != Bounce::Phase::Idle;
    stopBouncing();
    startTracking(touch->getLocation());
    isScrolling = false;
    resetRefreshPrompt();
    touchBeganDelegate();
}

void PlacableScrollView::startTracking(Vec2 location)
{
    drag_.tracking = true;
    drag_.beganAt = drag_.lastAt = location;
    drag_.beganTime = engine::Clock::milliseconds();
    drag_.contentAtBegin = contentLayer->getPosition();
}

bool PlacableScrollView::mayFollowFinger() const
{
    if (ActiveSlider::currentActiveSlider || !scrollEnabled || !owningLayout_)
        return false;
    const bool nothingToScroll = !isVertical() && contentExtent <= viewLength();
    return forceDragOwnership || (!isDragBlocked() && !nothingToScroll);
}

void PlacableScrollView::touchMoved(Touch* touch, engine::Event*)
{
    if (!mayFollowFinger() || !isTouching())
        return;
    if (snapping || forceDragOwnership)
        setCurrentScrollingView(this, direction_);
    if (snapping)
        return;

    const Vec2 location = touch->getLocation();
    // A finger that came down during a snap starts its drag where the snap left it.
    if (!drag_.tracking)
        startTracking(location);
    isScrolling = true;
    if (!(isVertical() ? followsVerticalDrag(location) : followsHorizontalDrag(location)))
        return;

    moveWithFinger(location);
    scrollDelegate(contentLayer->getPositionX() - drag_.contentAtBegin.x);
    if (pagingEnabled)
        updateCurrentPage();
    if (stickySectionHeaders)
        updateSectionHeaders(drag_.moveDelta);
}

bool PlacableScrollView::followsVerticalDrag(Vec2 location)
{
    const Vec2 travel = location - drag_.beganAt;
    if (std::abs(travel.y) > Placer::winHeight / 100 && std::abs(travel.y) > std::abs(travel.x))
        setCurrentScrollingView(this, direction_);
    if (currentScrollingView != this)
        return false;
    userScrolled = true;
    return true;
}

// A horizontal list moves even before the drag is its own, so that it answers the finger at once. The left edge of a
// tab scene is the tab scene's, for opening the main menu: a list there takes the drag only from a finger that goes
// left, so that the menu stays shut, and moves for nobody.
bool PlacableScrollView::followsHorizontalDrag(Vec2 location)
{
    const Vec2 travel = location - drag_.beganAt;
    const bool onTabScene = UIHost::current().isTabScenePageShowing();
    const bool isSideways = std::abs(travel.x) > Placer::winWidth / 400 && std::abs(travel.y) <= std::abs(travel.x);
    if (isSideways && (!onTabScene || drag_.beganAt.x > kMenuEdgeWidth || travel.x < 0))
        setCurrentScrollingView(this, direction_);
    return !(onTabScene && drag_.beganAt.x < kMenuEdgeWidth && !isDragBlocked());
}

void PlacableScrollView::moveWithFinger(Vec2 location)
{
    float delta = along(drag_.lastAt - location);
    const float next = offset() - towardsStart(delta);
    const bool stretches = towardsStart(delta) >= 0 ? next < 0 : isPastEnd(next);
    if (stretches)
        delta *= isVertical() ? kVerticalRubberBand : kHorizontalRubberBand;

    setOffset(offset() - towardsStart(delta));
    if (isVertical())
        showPullProgress();
    velocity_ += delta * kVelocityPerPoint;

    const bool forward = isVertical() ? location.y < drag_.lastAt.y : location.x >= drag_.lastAt.x;
    lastMoveDirection_ = forward ? MoveDirection::Forward : MoveDirection::Backward;
    drag_.moveDelta = delta;
    drag_.lastAt = location;
    drag_.needsSettling = true;
}

void PlacableScrollView::touchEnded(Touch* touch, engine::Event*)
{
    if (!std::exchange(tapStillPossible, false))
        return;
    addDelayedRelease();
    releaseDrag();
    if (snapping)
        return;

    if (!drag_.tracking)
        startTracking(touch->getLocation());
    if (pagingEnabled && pageWidth > 0)
        snapToPage(touch->getLocation());
    else if (velocity_ == 0 && drag_.needsSettling)
        bounceIfOutOfBounds();
    drag_.needsSettling = false;

    touchEndedDelegate();
    drag_.contentAtBegin = {};
    updateScrollerPosition();
}

void PlacableScrollView::snapToPage(Vec2 liftedAt)
{
    velocity_ = 0;
    callStoppedCallback();

    const float x = contentLayer->getPositionX();
    const float travel = x - drag_.contentAtBegin.x;
    const auto snapToEdge = [this](float edge) {
        runSnap(actions::ease(Easing::In, actions::moveTo(0.05f, {edge, 0}), 5));
    };

    if (x > start_) {
        snapToEdge(0);
    } else if (contentExtent < getContentSize().width - x - start_) {
        snapToEdge(static_cast<float>(pageWidth) - contentExtent);
    } else if (travel != 0) {
        const int distance = static_cast<int>(std::abs(travel));
        const bool isFlick =
            distance > pageWidth / 10 && engine::Clock::milliseconds() - drag_.beganTime < kFlickMilliseconds;
        const int step = distanceToPage(travel, isFlick, liftedAt.x < drag_.beganAt.x);
        runSnap(actions::ease(Easing::Out, actions::moveBy(isFlick ? 0.4f : 0.2f, {step, 0}), 2));
    }
}

/// How far the content has to move: to the nearest page, or after a flick to the next one in its direction.
int PlacableScrollView::distanceToPage(float travel, bool isFlick, bool flickedLeft) const
{
    int intoPage = static_cast<int>(std::abs(travel)) % pageWidth;
    if (isFlick)
        intoPage += flickedLeft ? -pageWidth : pageWidth;

    const bool fallsBack = intoPage < pageWidth / 2;
    if (travel < 0)
        return fallsBack ? intoPage : intoPage - pageWidth;
    return fallsBack ? -intoPage : pageWidth - intoPage + (isFlick ? pageWidth : 0);
}

void PlacableScrollView::runSnap(engine::Action* move)
{
    snapping = true;
    const auto report = [this] { postWork(this, "snap_ended_worker", &PlacableScrollView::snapEnded); };
    contentLayer->runAction(actions::sequence({move, actions::call(report)}));
}

void PlacableScrollView::snapEnded()
{
    updateCurrentPage();
    snapping = false;
    pageChangedDelegate();
}

void PlacableScrollView::updateCurrentPage()
{
    if (pageWidth > 0)
        currentPage = static_cast<int>(static_cast<float>(pageWidth) / 2 - contentLayer->getPositionX()) / pageWidth;
}

} // namespace velloquin
