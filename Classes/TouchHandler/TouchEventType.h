#pragma once

#include "Utilities/Delegate.h"

namespace engine {
class Node;
}

namespace velloquin {

/// The phase passed to a widget's touch handlers.
enum class TouchEventType { Began = 0, Tap = 1, Cancelled = 2 };

/// Called with the tapped widget.
using TapHandler = Delegate<void(engine::Node*)>;
using TouchPhaseHandler = Delegate<void(engine::Node*, TouchEventType)>;

} // namespace velloquin
