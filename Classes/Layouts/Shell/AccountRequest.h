#pragma once

#include "Network/ActionParams.h"

#include <optional>
#include <string>

/// The parameters of the requests that create, open and link accounts.
namespace velloquin::account_request {

/// The version of the garment catalogue on this device. Without that file it is first reset to the shipped one.
int currentBinaryVersion();
/// For "InitializeUser".
ActionParams initializeUser();
/// For "InstallGame".
ActionParams installGame();
/// For "FacebookUserAuth", from the platform's Facebook session.
ActionParams facebookSignIn();

/// For "SetUserDetails"; nothing without the user's model. Then `source` is named in an error pixel, and the Facebook
/// link also offers a restart.
std::optional<ActionParams> facebookLink(const std::string& source);
std::optional<ActionParams> emailLink(const std::string& email, const std::string& source);

/// Adds "device_token", when the platform has one.
void addDeviceToken(ActionParams& params);

} // namespace velloquin::account_request
