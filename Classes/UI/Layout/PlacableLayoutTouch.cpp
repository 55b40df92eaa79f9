// Touches on a layout as a whole: drags and swipes.
#include "Engine/Base/Clock.h"
#include "Engine/Input/Touch.h"
#include "UI/Layout/PlacableLayout.h"

#include <cmath>

namespace velloquin {

using engine::Vec2;

namespace {

constexpr std::int64_t kSwipeMilliseconds = 200;

} // namespace

bool PlacableLayout::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    const Vec2 location = touch->getLocation();
    const auto popup = popupTraits();
    // A popup that is no overlay claims touches anywhere, even outside its own box; anything else
    // claims only those strictly inside its world box.
    const bool shieldsWholeScreen = popup && !popup->isOverlay;
    if (!shieldsWholeScreen && !isStrictlyInside(getWorldBoundingBox(), location))
        return false;

    touchStart = touchLast = location;
    touchStartTime = engine::Clock::milliseconds();
    // Such a popup still returns true, but skips the begin callback and leaves `touching` alone.
    if (!shieldsWholeScreen) {
        touching = true;
        addDelayedRelease();
        touchBeginCallback_(touch);
    }
    return true;
}

void PlacableLayout::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    const Vec2 location = touch->getLocation();
    // Both distances are positive when the finger goes left, and only the step is rounded: start
    // 100, last 90, now 87.5 gives 12.5 and 3.
    touchMovedCallback_(touchStart.x - location.x, std::round(touchLast.x - location.x));
    touchLast = location;
    touchMovedSinceBegin = true;
}

void PlacableLayout::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    addDelayedRelease();
    touching = false;
    const Vec2 location = touch->getLocation();
    const float travel = location.x - touchStart.x;
    // Just one of the two callbacks runs, so a swipe is not also reported as an ended drag.
    if (swipeCallback_ && isSwipe(location))
        swipeCallback_(std::abs(travel), travel > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    else
        touchEndCallback_(std::round(touchLast.x - location.x));
    touchMovedSinceBegin = false;
}

bool PlacableLayout::isSwipe(Vec2 end) const
{
    const Vec2 travel = end - touchStart;
    // A touch that ends where it began, or went equally far on both axes, is no swipe.
    return std::abs(travel.y) < std::abs(travel.x) &&
           engine::Clock::milliseconds() - touchStartTime < kSwipeMilliseconds;
}

} // namespace velloquin
