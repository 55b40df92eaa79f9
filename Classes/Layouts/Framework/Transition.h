#pragma once

#include "Engine/Forward.h"
#include "Utilities/Delegate.h"

#include <cstdint>
#include <functional>

namespace velloquin {

class PopupScene;

/// Tells the end of an entrance from the end of an exit.
enum class Transition : std::uint32_t { In = 0xDEADBEEF, Out = 0xBEEFCAFE };

/// Called with the screen whose transition has ended.
using TransitionCallback = FastDelegate2<engine::Node*, Transition>;

/// Plays a transition on a popup and reports its end. Any member of that shape will do, such as
/// `&PushedSceneBase::transitionSlideContainerLeft`.
using TransitionFunc = std::function<void(PopupScene&, const TransitionCallback&)>;

} // namespace velloquin
