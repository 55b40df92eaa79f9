/*
 * Flips y against the window height: 100 of 640 becomes 540.
 */
#include "Engine/Input/Touch.h"

#include "Engine/Base/Director.h"

namespace engine {

Vec2 Touch::getLocationInView() const
{
    return {location_.x, director().getWinSize().height - location_.y};
}

} // namespace engine
