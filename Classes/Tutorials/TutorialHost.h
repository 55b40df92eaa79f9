#pragma once

#include "Utilities/Installable.h"

namespace velloquin {

/// What the tutorials need of the scene stack above them: to switch touch while a step holds the screen. The stack
/// keeps its touch lock set around both, so that no screen switches touch back behind the tutorial's back. The defaults
/// do nothing. Main thread only.
class TutorialHost : public Installable<TutorialHost> {
public:
    /// Touch comes back after the stack's usual short delay.
    virtual void enableTouchUnderLock() {}
    virtual void disableTouchUnderLock() {}
};

} // namespace velloquin
