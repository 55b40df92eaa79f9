#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Utilities/Delegate.h"

#include <cstdint>

namespace velloquin {

/// What the sign-up popup is opened with: which of its seven jobs it does. Built in code only.
class SignUpPopupSceneData : public SceneDataBase {
public:
    enum class Mode : int {
        AddEmail = 0,
        ChangeEmail = 1,
        PendingActivation = 2,
        EventSignUp = 3,
        ChooseUserName = 4,
        ChangeUserName = 5,
        Newsletter = 6,
    };

    Mode mode = Mode::AddEmail;
    /// The newsletter's event, whose texts it shows; the pixel names it as the store. The article passes its story's
    /// id negated.
    std::int64_t eventId = 0;
    /// After a "SetUserDetails" that the server took.
    FastDelegate0 onSuccess;
    /// With `Mode::AddEmail`: the promotions are granted with the address.
    bool sendEmailPermission = false;
};

} // namespace velloquin
