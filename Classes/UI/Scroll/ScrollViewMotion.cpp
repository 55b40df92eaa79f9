// A list's movement without a finger: inertia, bouncing at the ends, and scrolling by program.
#include "Engine/Actions/Actions.h"
#include "UI/Scroll/PlacableScrollView.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velloquin {

using engine::Vec2;
namespace actions = engine::actions;

namespace {

// Speeds are in points per frame.
constexpr float kTopSpeed = 400;
constexpr float kRestingSpeed = 3;
constexpr float kSlowestStartBounce = 6;
constexpr float kProgrammedSpeed = 200;

// What is left of a speed after one frame.
constexpr float kFrictionUnderFinger = 0.7f;
constexpr float kFriction = 0.98f;
constexpr float kOvershootFriction = 7.0f / 13;

constexpr float kSpringBackSeconds = 0.25f;
constexpr float kSpringBackRate = 0.25f;
/// The room made beyond the end for the load-more wheel.
constexpr float kLoadMoreHold = 100;

} // namespace

void PlacableScrollView::stopScroll()
{
    velocity_ = 0;
    drag_.moveDelta = 0;
    isScrolling = false;
}

void PlacableScrollView::stepInertia()
{
    if (isTouching()) {
        velocity_ *= kFrictionUnderFinger;
        return;
    }
    if (velocity_ != 0)
        coast();
    if (velocity_ == 0)
        isScrolling = false;
}

void PlacableScrollView::coast()
{
    velocity_ = std::clamp(velocity_, -kTopSpeed, kTopSpeed);
    const float speed = towardsStart(velocity_);
    const float next = offset() - speed;

    if (speed > 0 ? next < 0 : viewLength() + next >= contentExtent) {
        const bool tooSlowToSee = isVertical() && speed > 0 && speed <= kRestingSpeed;
        startBounce(tooSlowToSee ? kSlowestStartBounce : speed);
        velocity_ = 0;
        callStoppedCallback();
        return;
    }

    setOffset(next);
    velocity_ *= kFriction;
    if (std::abs(velocity_) < kRestingSpeed) {
        velocity_ = 0;
        callStoppedCallback();
        bounceIfOutOfBounds();
    }
}

void PlacableScrollView::bounceIfOutOfBounds()
{
    if (offset() < 0 || (offset() > 0 && isPastEnd(offset())))
        startBounce(0);
}

/// The offset at which the last cell touches the far edge; negative when the content does not fill the list.
float PlacableScrollView::endOffset() const
{
    return contentExtent - (isVertical() ? start_ : viewLength());
}

/// `speed` is towards the start. Content that is still within its bounds overshoots them first.
void PlacableScrollView::startBounce(float speed)
{
    const bool atStart = speed > 0 || (speed == 0 && offset() <= 0);
    bounce_.target = atStart || contentExtent < viewLength() ? 0 : endOffset();
    bounce_.velocity = -speed;
    bounce_.pulled = atStart ? offset() < 0 : isPastEnd(offset());
    bounce_.phase = bounce_.pulled ? Bounce::Phase::Settle : Bounce::Phase::Overshoot;
}

void PlacableScrollView::stopBouncing()
{
    contentLayer->stopAllActions();
    bounce_.phase = Bounce::Phase::Idle;
    bounce_.springBackRunning = false;
}

void PlacableScrollView::stepBounce()
{
    if (bounce_.phase == Bounce::Phase::Overshoot)
        stepOvershoot();
    if (bounce_.phase != Bounce::Phase::Settle)
        return;

    bounce_.phase = Bounce::Phase::Idle;
    if (bounce_.pulled && isPulledFarEnough())
        holdForRefresh();
    else
        springBack();
}

void PlacableScrollView::stepOvershoot()
{
    showRefreshPrompt(offset() <= 0);
    if (std::abs(bounce_.velocity) < kRestingSpeed) {
        bounce_.phase = Bounce::Phase::Settle;
        return;
    }
    setOffset(offset() + bounce_.velocity);
    bounce_.velocity *= kOvershootFriction;
}

void PlacableScrollView::springBack()
{
    float target = bounce_.target.value_or(0);
    if (loadMoreDelegate && offset() - endOffset() > kLoadMoreHold && offset() > 0)
        target += kLoadMoreHold;
    if (target < offset())
        lastMoveDirection_ = MoveDirection::Forward;

    bounce_.springBackRunning = true;
    const auto move = actions::moveTo(kSpringBackSeconds, positionAtOffset(target));
    contentLayer->runAction(actions::sequence({actions::ease(engine::Easing::In, move, kSpringBackRate),
                                               actions::call([this, target] { springBackEnded(target); })}));
}

void PlacableScrollView::springBackEnded(float restingOffset)
{
    const engine::Ref<PlacableScrollView> held = this;
    setOffset(restingOffset);
    if (loadMoreDelegate && restingOffset != 0)
        requestMore();
    else
        bounce_.target.reset();

    lastMoveDirection_ = MoveDirection::None;
    bounce_.springBackRunning = false;
    bounce_.phase = Bounce::Phase::Idle;
    isScrolling = true;
    updateCells();
}

void PlacableScrollView::moveScrollViewToPos(Vec2 position, bool immediate)
{
    const float extent = std::max(contentExtent, 0.0f);
    const Vec2 current = contentLayer->getPosition();
    const Vec2 target = isVertical() ? Vec2(current.x, std::clamp(position.y, 0.0f, extent))
                                     : Vec2(std::clamp(position.x, -extent, 0.0f), current.y);
    pendingScroll_ = immediate ? Vec2() : current - target;
    if (immediate) {
        contentLayer->setPosition(target);
        updateCells();
    }
}

/// Whether the content moved.
bool PlacableScrollView::stepPendingScroll()
{
    float& pending = isVertical() ? pendingScroll_.y : pendingScroll_.x;
    const float step = std::clamp(pending, -kProgrammedSpeed, kProgrammedSpeed);
    if (step == 0)
        return false;
    pending -= step;
    // Headers pin and unpin by the direction of the last move, which this is.
    drag_.moveDelta = towardsStart(step);
    setOffset(offset() - towardsStart(step));
    return true;
}

void PlacableScrollView::moveCellToVisibility(int index, bool move, bool alignToStart)
{
    moveCellToVisibility(getCellAtIndex(index), move, alignToStart);
}

void PlacableScrollView::moveCellToVisibility(ScrollCell* cell, bool move, bool alignToStart)
{
    if (getIndexAtCell(cell) < 0)
        return;
    const float distance = distanceToReveal(*cell, alignToStart && isVertical());
    if (!move) {
        pendingScroll_ = isVertical() ? Vec2(0, distance) : Vec2(-distance, 0);
        return;
    }

    if (isVertical()) {
        drag_.moveDelta = distance;
        lastMoveDirection_ = distance >= 0 ? MoveDirection::Forward : MoveDirection::Backward;
    }
    setOffset(offset() - distance);
    updateCells();
    updateScrollerPosition();
    stepHeaders();
    pendingScroll_ = {};
    if (stickySectionHeaders && !alignToStart)
        updateSectionHeaders(distance);
    callStoppedCallback();
    lastMoveDirection_ = MoveDirection::None;
}

/// How far the content has to move towards its start.
float PlacableScrollView::distanceToReveal(const ScrollCell& cell, bool belowHeaders) const
{
    float rowsBefore = 0;
    float headers = 0;
    // Of a group of headers that take turns, only the last one before the cell is pinned above it. A header that is
    // itself revealed pins in its place, so neither it nor the one of its group that it replaces lies above it.
    std::map<int, float> lastOfGroup;
    const int ownGroup = cell.isSectionHeader() ? cell.headerGroup : 0;
    for (int row = 0; row < cell.index; ++row) {
        const float length = lengthOf(cells_[row]->getContentSize());
        rowsBefore = std::trunc(rowsBefore + length);
        if (!cells_[row]->isSectionHeader() || (ownGroup != 0 && cells_[row]->headerGroup == ownGroup))
            continue;
        if (cells_[row]->headerGroup == 0)
            headers = std::trunc(headers + length);
        else
            lastOfGroup[cells_[row]->headerGroup] = length;
    }
    for (const auto& [group, length] : lastOfGroup)
        headers = std::trunc(headers + length);

    const float nearEdge = rowsBefore - offset();
    if (belowHeaders) {
        // The extra point takes the headers across the line at which they pin or unpin.
        const float distance = headers - nearEdge;
        return distance == 0 ? 0 : distance + std::copysign(1.0f, distance);
    }
    const float farEdge = nearEdge + lengthOf(cell.getContentSize());
    return nearEdge < 0 ? -nearEdge : std::min(viewLength() - farEdge, 0.0f);
}

} // namespace velloquin
