#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>

namespace velloquin {

/// What the sign-up popup is opened with: the newsletter sign-up, or the choice of a user name.
// TODO: not built yet. No popup reads it, and "SignUpPopupScene" is not registered, so it never opens.
class SignUpPopupSceneData : public SceneDataBase {
public:
    enum class Mode : int { ChooseUserName = 5, Newsletter = 6 };

    Mode mode = Mode::Newsletter;
    /// The event whose newsletter the player signs up for.
    std::int64_t eventId = 0;
    /// The article scene passes the story's id negated.
    std::int64_t storeId = 0;
    /// Called once the user name has been changed.
    TapHandler successDelegate;
    engine::Ref<engine::Node> ownerNode;
};

} // namespace velloquin
