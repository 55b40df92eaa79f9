/*
 * Spends the distance that the wheel has asked for as touch events. scroll() only adds to the
 * remaining distance; update(), called once a frame, chooses between pressing, moving, resting and
 * starting a new stroke, and each move takes its step off what remains.
 */
#include "Desktop/Window/WheelFinger.h"

#include "Engine/Input/EventDispatcher.h"

namespace desktop {

using engine::TouchPhase;
using engine::Vec2;

namespace {

/// More than the drift that a tap may have.
constexpr float kFirstStep = 50;
constexpr float kShareOfRemainingPerFrame = 0.3f;
constexpr int kRestingFrames = 8;
/// The longest stroke, as a share of the screen's width; a longer one might leave the list.
constexpr float kLongestStroke = 0.3f;

} // namespace

void WheelFinger::scroll(Vec2 pointer, Vec2 distance)
{
    // The starting point stays fixed while the finger is down, because update() measures the
    // stroke from it.
    if (!finger_)
        pointer_ = pointer;
    remaining_ += distance;
}

void WheelFinger::update(engine::Size screen)
{
    const float left = remaining_.length();
    if (!finger_) {
        if (left >= kFirstStep)
            press();
    } else if (left < 1) {
        if (++restingFrames_ >= kRestingFrames)
            stop();
    } else if (left >= kFirstStep && finger_->distance(pointer_) > screen.width * kLongestStroke) {
        // On a screen 720 wide, a stroke ends once it is past 216 points and another begins at the
        // same place.
        lift();
        press();
    } else {
        // With 115 points asked for, the press takes 50, then the next frames take 19.5, 13.65 and
        // so on.
        move(remaining_ * kShareOfRemainingPerFrame);
    }
}

void WheelFinger::stop()
{
    lift();
    remaining_ = {};
}

void WheelFinger::press()
{
    finger_ = pointer_;
    engine::eventDispatcher().dispatchTouch(TouchPhase::Began, pointer_);
    move(remaining_ * (kFirstStep / remaining_.length()));
}

void WheelFinger::move(Vec2 step)
{
    *finger_ += step;
    remaining_ -= step;
    restingFrames_ = 0;
    engine::eventDispatcher().dispatchTouch(TouchPhase::Moved, *finger_);
}

void WheelFinger::lift()
{
    if (const auto finger = std::exchange(finger_, std::nullopt))
        engine::eventDispatcher().dispatchTouch(TouchPhase::Ended, *finger);
}

} // namespace desktop
