#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace velloquin {

/// Whose profile, or which look, a popup shows.
class ModalProfileSceneData : public SceneDataBase {
public:
    std::int64_t outfitId = 0;
    /// The event that the look was entered in.
    std::int32_t eventId = -1;
    std::string userName;
    /// The player whose profile is shown, or the look's owner.
    std::int32_t userId = 0;
    float styleStars = 0;
    std::int32_t closetValue = 0;
    std::string userPhoto;
    std::int32_t userPhotoVersion = 0;
    bool useFacebookProfile = false;
    /// The classic popup's page: 0 about, 1 closet, 2 looks, 3 likes.
    std::int32_t profileTab = 0;
    /// The look popup shows the owner's picture, which opens the profile.
    bool showOwner = true;
    bool fromChat = false;
    std::int32_t likesGroup = -1;
    /// Called with the close button when the classic popup is closed with it.
    std::weak_ptr<TapHandler> closeHandler;
};

/// The profile popup of the active interface version.
std::string getModalProfilePopupName();
std::string getModalProfilePopupLayoutName();

} // namespace velloquin
