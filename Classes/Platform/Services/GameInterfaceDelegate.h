#pragma once

#include "Platform/PlatformScreenHost.h"

namespace velloquin {

/// A target for a button that only has to close its popup.
class GameInterfaceDelegate {
public:
    void closePopup(engine::Node* /*sender*/) { PlatformScreenHost::current().popPopup(); }
};

} // namespace velloquin
