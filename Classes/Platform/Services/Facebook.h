#pragma once

#include "Utilities/Delegate.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

/// The Facebook session that the platform keeps, and the dialogs that go through it. Any thread may call these; a
/// delegate runs on the thread on which the platform reports.
namespace velloquin {

enum class FacebookSessionState { TokenUpdated = 0, Closed = 1, Open = 2, Failed = 3 };

/// Set both delegates, then call loginToFacebook(): exactly one of them runs.
void setFBLoginCallback(FastDelegate0 onLogin);
void setFBLoginFailCallback(FastDelegate0 onFailure);
void loginToFacebook();
void logoutFromFacebook();
bool isLoggedIntoFacebook();
void refreshAccessToken();
bool isFacebookPermissionGranted(const std::string& permission);
void requestFacebookPermission(const std::string& permission);

/// The id of the logged-in account, in decimal.
std::string getFBId();
std::string getFBUserName();
/// Kept in memory only.
std::string getFBUserAccessToken();
// This platform never learns these three.
inline std::string getFBUserEmail()
{
    return {};
}
inline std::string getFBUserId()
{
    return {};
}
inline std::string getRequestingAppUserId()
{
    return {};
}

/// Runs each time the platform reports a sent request.
void setRequestSentCallback(FastDelegate0 onSent);
/// Both do nothing while logged out, and use the game's own invitation for an empty message.
void sendFacebookRequest(const std::string& message, int64_t friendId);
void openFacebookInviteDialog(const std::string& message, const std::string& data);

/// The application name that feed dialogs show.
void setFacebookString(const std::string& shareName);
void sendFBImageShareRequestWithURL(const std::string& message, const std::string& picture, const std::string& link);
/// These three log in first when needed. The image may be null.
void shareWithFB(const std::string& picture);
void shareFBiOS6(const std::string& message, const engine::Image* image, const std::string& unused = {});
void shareNonNativeiOS6(const std::string& message, const engine::Image* image);
// No effect on this platform.
inline void sendFBSDKShareURL(const std::string& /*url*/) {}
inline void sendFBSDKShareImage(const engine::Image* /*image*/) {}

/// An app event; see FacebookEvents.h for the standard names. An empty name sends nothing.
void trackEventFacebook(const std::string& name, double value, const std::string& contentType,
                        const std::string& contentId, const std::string& currency, int32_t count);

/// Forgets every delegate of the login, request and custom slots that is bound to `target`, which is going away.
void clearFacebookDelegatesOf(const void* target);

/// Remembers one callback, which fbCustomCallback() runs and forgets.
void setFBCustomDelegate(FastDelegate0 delegate);
void fbCustomCallback();
/// This platform has no invitation sheet: the remembered callback runs instead.
void showInviteOptions();
/// The same, with the point in window coordinates that a sheet of options would point from.
void showInviteOptions(float anchorX, float anchorY);

bool isGameLaunchedFromFacebbok();
void enterFacebookForeground();

// From the platform.
void setFacebookAccessToken(const std::string& token);
void setFacebookUserId(const std::string& id);
void setFacebookUserName(const std::string& name);
void sessionStateChanged(FacebookSessionState state);
void populateUserDetails();
void facebookRequestSent();

} // namespace velloquin
