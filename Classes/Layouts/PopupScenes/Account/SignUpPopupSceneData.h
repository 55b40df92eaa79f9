#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the sign-up popup is opened with.
// TODO: not built yet. No popup reads it, and "SignUpPopupScene" is not registered, so it never opens.
class SignUpPopupSceneData : public SceneDataBase {
public:
    enum class Mode : int { Newsletter = 6 };

    Mode mode = Mode::Newsletter;
    /// The event whose newsletter the player signs up for.
    std::int64_t eventId = 0;
};

} // namespace velloquin
