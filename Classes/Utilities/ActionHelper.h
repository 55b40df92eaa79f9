#pragma once

#include "Engine/Actions/Actions.h"

namespace velloquin {

/// Building blocks for sequences of actions.
class ActionHelper {
public:
    /// A step that only takes time.
    static engine::Ref<engine::Action> createActionInterval(float seconds) { return engine::actions::delay(seconds); }
};

} // namespace velloquin
