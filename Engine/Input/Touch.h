// One finger on the screen.
#pragma once

#include "Engine/Base/Object.h"
#include "Engine/Math/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The same object follows the finger from its first phase to its last.
class Touch : public Object {
public:
    explicit Touch(Vec2 location = {}, int id = 0) : id_(id), start_(location), previous_(location), location_(location)
    {}

    void moveTo(Vec2 location)
    {
        previous_ = location_;
        location_ = location;
    }

    int getId() const { return id_; }
    /// World coordinates, y up.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    /// From the screen's top left, y down.
    Vec2 getLocationInView() const;

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

} // namespace engine
