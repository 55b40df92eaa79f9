// The player's finger.

#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

#include <algorithm>

namespace test {
namespace {

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;
using velloquin::PlacableScrollView;

// A drag moves for 15 frames and then holds still for 20, so the finger is at rest when it lifts.
// A fling covers its way in 4 and lifts while moving.
constexpr int kDragFrames = 15;
constexpr int kRestFrames = 20;
constexpr int kFlingFrames = 4;
/// A shorter stroke would count as a tap.
constexpr float kShortestDrag = 100;
constexpr int kMostDrags = 100;

void touch(TouchPhase phase, Vec2 point)
{
    engine::eventDispatcher().dispatchTouch(phase, point);
}

/// How far to drag to bring `target` towards the middle of `window`, along one axis; 0 once it is well inside.
float dragNeeded(float target, float windowMiddle, float windowLength)
{
    // Positive when the target has to move up the axis. In a window of 1000 with its middle at
    // 500, a target at 900 is 400 off, beyond the reach of 350, and gives -400.
    const float distance = windowMiddle - target;
    const float reach = 0.35f * windowLength;
    if (std::abs(distance) <= reach)
        return 0;
    // One drag covers at most 0.7 of the window, so a target 1500 off gives 700 and takes further
    // drags. A short distance is raised to the least stroke.
    return std::copysign(std::max(std::min(std::abs(distance), 2 * reach), kShortestDrag), distance);
}

} // namespace

void GameDriver::waitForTouches()
{
    waitUntil([] { return engine::eventDispatcher().isEnabled(); }, "the game to take touches");
    // An open alert would take the touch meant for the game, so it ends the test with a message
    // that names it.
    if (const std::optional<desktop::Alert> open = alert())
        fail("The alert \"" + open->title + "\" is in the way: " + open->message);
}

Vec2 GameDriver::reach(std::string_view path)
{
    waitFor(path);
    waitForTouches();
    // Looked up a second time because the screen may have changed while waiting for touches.
    const Rect area = widgets::visibleArea(waitFor(path));
    if (!area.size.hasArea())
        fail(std::string(path) + " has no size to touch");
    return area.center();
}

void GameDriver::tap(std::string_view path)
{
    tapAt(reach(path));
}

void GameDriver::tap(const engine::Node& node)
{
    // Keeps the node alive through the wait, which may see it leave the scene; isRunning() can
    // then still be asked.
    const engine::Ref<const engine::Node> kept = &node;
    waitForTouches();
    if (!node.isRunning() || !widgets::visibleArea(node).size.hasArea())
        fail("The node to tap is not on screen");
    tapAt(widgets::visibleArea(node).center());
}

// The step between press and release lets the game draw a frame with the finger down. It checks
// nothing first, so callers do their own waiting.
void GameDriver::tapAt(Vec2 point)
{
    touch(TouchPhase::Began, point);
    step();
    touch(TouchPhase::Ended, point);
    step();
}

void GameDriver::doubleTap(std::string_view path)
{
    const Vec2 point = reach(path);
    touch(TouchPhase::Began, point);
    touch(TouchPhase::Ended, point);
    // Before the next frame, so that no reply to the first tap can have come.
    touch(TouchPhase::Began, point);
    touch(TouchPhase::Ended, point);
    step();
}

void GameDriver::longPress(std::string_view path, double seconds)
{
    const Vec2 point = reach(path);
    touch(TouchPhase::Began, point);
    advance(seconds);
    touch(TouchPhase::Ended, point);
    step();
}

void GameDriver::drag(std::string_view path, Vec2 offset)
{
    const Vec2 from = reach(path);
    stroke(from, from + offset, kDragFrames, kRestFrames);
}

void GameDriver::fling(std::string_view path, Vec2 offset)
{
    const Vec2 from = reach(path);
    stroke(from, from + offset, kFlingFrames, 0);
}

void GameDriver::dragBetween(Vec2 from, Vec2 to)
{
    waitForTouches();
    stroke(from, to, kDragFrames, kRestFrames);
}

void GameDriver::flingBetween(Vec2 from, Vec2 to)
{
    waitForTouches();
    stroke(from, to, kFlingFrames, 0);
}

void GameDriver::stroke(Vec2 from, Vec2 to, int movingFrames, int restingFrames)
{
    touch(TouchPhase::Began, from);
    for (int frame = 1; frame <= movingFrames + restingFrames; ++frame) {
        step();
        // Progress stops at 1 once the moving frames are over: with 15 moving and 20 resting,
        // frame 3 is at 0.2 and frames 15 to 35 stay at the end point.
        const float progress = static_cast<float>(std::min(frame, movingFrames)) / static_cast<float>(movingFrames);
        touch(TouchPhase::Moved, from + (to - from) * progress);
    }
    touch(TouchPhase::Ended, to);
    step();
}

void GameDriver::scrollTo(std::string_view path)
{
    // A cell that is out of view may still be empty, so its content cannot be aimed at.
    const std::string_view cellPath =
        path.substr(0, path.rfind(']') == std::string_view::npos ? path.size() : path.rfind(']') + 1);
    // Falls back to the cell, the path up to its last "]", until the content inside exists:
    // "list[3]/buy" is then aimed at as "list[3]".
    const auto locate = [&] { return find(path) ? find(path) : find(cellPath); };
    waitUntil(locate, std::string(path));

    std::optional<Vec2> previous;
    for (int drags = 0; drags < kMostDrags; ++drags) {
        // Looked up anew each round, as the list may have filled or replaced the cell since the
        // last drag.
        const engine::Node* target = locate();
        const auto* list = target ? target->findAncestor<PlacableScrollView>() : nullptr;
        if (!list)
            fail(std::string(path) + " is in no list");
        const Rect window = widgets::visibleArea(*list);
        const Vec2 center = target->getWorldBoundingBox().center();
        const Vec2 offset = list->isVertical() ? Vec2(0, dragNeeded(center.y, window.center().y, window.size.height))
                                               : Vec2(dragNeeded(center.x, window.center().x, window.size.width), 0);
        // A target that moved by less than 1 since the last drag shows that the list can go no
        // further, as with the first and last cells, which cannot reach the middle.
        const bool reachedEnd = previous && previous->distance(center) < 1;
        if (offset.isZero() || reachedEnd)
            break;
        previous = center;
        // The stroke is centred on the window: an offset of 700 runs from 350 on one side of the
        // middle to 350 on the other.
        dragBetween(window.center() - offset / 2, window.center() + offset / 2);
        settle();
    }
    // The loop may also end with the target out of view, after the last drag or at the list's end;
    // this wait then decides.
    waitFor(path);
}

void GameDriver::type(const std::string& text)
{
    engine().type(text);
    step();
}

void GameDriver::back()
{
    // With an alert open the key is sent at once, since waitForTouches() would fail.
    if (!alert())
        waitForTouches();
    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, true);
    engine::eventDispatcher().dispatchKey(engine::KeyCode::Back, false);
    step();
}

} // namespace test
