// Turns the mouse wheel into the drags of a finger, which is all that the game's lists understand.
#pragma once

#include "Engine/Math/Geometry.h"

#include <optional>

namespace desktop {

/// The finger comes down under the pointer, leaps far enough that no button takes it for a tap, covers the distance
/// over a few frames, and rests before it lifts so that the list does not fling.
class WheelFinger {
public:
    /// `distance` is how far the content should move, in points.
    void scroll(engine::Vec2 pointer, engine::Vec2 distance);
    /// Sends this frame's touch, if any.
    void update(engine::Size screen);
    /// Ends the gesture at once.
    void stop();

private:
    void press();
    void move(engine::Vec2 step);
    void lift();

    engine::Vec2 pointer_;
    engine::Vec2 remaining_;
    std::optional<engine::Vec2> finger_;
    int restingFrames_ = 0;
};

} // namespace desktop
