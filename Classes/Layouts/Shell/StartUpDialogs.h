#pragma once

#include "Engine/Forward.h"

#include <string>
#include <vector>

// What the loading screens, the welcome scene and the login controller all show or do.
namespace velloquin {

/// The platform's alert for a sign-up that was tried offline.
void showOfflineAlert();
void showAccountFailedAlert(const std::string& message);
/// Opens the newer flow's sign-in popup with footer buttons of these labels, and holds the loading steps back.
/// With `newUserInstall`, the popup's header starts a new account instead of closing it: after a sign-out.
void showSignInPopup(const std::string& title, const std::vector<std::string>& buttonLabels,
                     bool newUserInstall = false);
/// From now on the device's back key quits the game while `screen` shows with no popup over it.
void quitOnBackKey(engine::Node& screen);

} // namespace velloquin
