#pragma once

#include "Layouts/Framework/PopupScene.h"

namespace velloquin {

/// The older flow's sign-in to an existing account.
// TODO: not built yet. It is not registered, so it never opens.
class LoginPopupScene : public PopupScene {
public:
    void enableButtons() {}
};

} // namespace velloquin
