#include "Platform/Services/Facebook.h"

#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformHost.h"
#include "Utilities/Guarded.h"

#include <atomic>

namespace velloquin {
namespace {

Guarded<std::string> shareName;
Guarded<std::string> accessToken;
Guarded<std::string> userId;
Guarded<std::string> userName;
std::atomic<FacebookSessionState> lastState = FacebookSessionState::TokenUpdated;

Guarded<FastDelegate0> requestSentDelegate;
Guarded<FastDelegate0> loginDelegate;
Guarded<FastDelegate0> loginFailDelegate;
Guarded<FastDelegate0> customDelegate;

std::string orInvitation(const std::string& message)
{
    return message.empty() ? localized("default_viral_invite_text") : message;
}

void logInWhenNeeded()
{
    if (!isLoggedIntoFacebook())
        loginToFacebook();
}

} // namespace

void setFBLoginCallback(FastDelegate0 onLogin)
{
    loginDelegate.set(std::move(onLogin));
}

void setFBLoginFailCallback(FastDelegate0 onFailure)
{
    loginFailDelegate.set(std::move(onFailure));
}

void loginToFacebook()
{
    android_facebookLogIn();
}

void logoutFromFacebook()
{
    if (android_facebookLogOut())
        lastState = FacebookSessionState::Closed;
    accessToken.set({});
    userName.set({});
    userId.set({});
}

bool isLoggedIntoFacebook()
{
    return android_facebookIsLoggedIn();
}

void refreshAccessToken()
{
    android_refreshAccessToken();
}

bool isFacebookPermissionGranted(const std::string& permission)
{
    return android_isFacebookPermissionGranted(permission);
}

void requestFacebookPermission(const std::string& permission)
{
    android_requestFacebookPermission(permission);
}

std::string getFBId()
{
    return userId.get();
}

std::string getFBUserName()
{
    return userName.get();
}

std::string getFBUserAccessToken()
{
    return accessToken.get();
}

void setRequestSentCallback(FastDelegate0 onSent)
{
    requestSentDelegate.set(std::move(onSent));
}

void sendFacebookRequest(const std::string& message, int64_t friendId)
{
    if (isLoggedIntoFacebook())
        android_facebookSendRequestDialog(orInvitation(message), friendId);
}

void openFacebookInviteDialog(const std::string& message, const std::string& data)
{
    if (isLoggedIntoFacebook())
        android_facebookSendInviteDialog(orInvitation(message), data);
}

void setFacebookString(const std::string& name)
{
    shareName.set(name);
}

void sendFBImageShareRequestWithURL(const std::string& message, const std::string& picture, const std::string& link)
{
    if (shareName.get().empty())
        shareName.set("Tivro Fashion");
    std::string address = link.empty() ? localized("facebook_url_to_share") : link;
    if (!address.starts_with("http"))
        address.insert(0, "http://");
    android_facebookPublishFeedDialog(shareName.get(), orInvitation(message), "", address, picture);
}

void shareWithFB(const std::string& picture)
{
    logInWhenNeeded();
    sendFBImageShareRequestWithURL("", picture, "");
}

void shareFBiOS6(const std::string& message, const engine::Image* image, const std::string&)
{
    if (!image) {
        shareWithFB("");
        return;
    }
    logInWhenNeeded();
    android_facebookPublishFeedDialogImage(*image, message);
}

void shareNonNativeiOS6(const std::string& message, const engine::Image* image)
{
    shareFBiOS6(message, image);
}

void trackEventFacebook(const std::string& name, double value, const std::string& contentType,
                        const std::string& contentId, const std::string& currency, int32_t count)
{
    android_trackEventFacebook(name, value, contentType, contentId, currency, count);
}

void clearFacebookDelegatesOf(const void* target)
{
    for (Guarded<FastDelegate0>* slot : {&requestSentDelegate, &loginDelegate, &loginFailDelegate, &customDelegate}) {
        slot->update([target](FastDelegate0& delegate) {
            if (delegate.isBoundTo(target))
                delegate.clear();
        });
    }
}

void setFBCustomDelegate(FastDelegate0 delegate)
{
    customDelegate.set(std::move(delegate));
}

void fbCustomCallback()
{
    customDelegate.take()();
}

void showInviteOptions()
{
    fbCustomCallback();
}

void showInviteOptions(float, float)
{
    // This platform has no sheet of options to point from anywhere: the custom delegate runs at once.
    fbCustomCallback();
}

bool isGameLaunchedFromFacebbok()
{
    return PlatformHost::current().isLaunchedFromFacebook();
}

// A departure: a session that opens clears nothing. The flag that it would clear is the check that a return leaves
// for the next frame, which clears it itself as it runs, so the next return schedules it again whatever a session
// does; but a session that opens between a return and that frame, as one that a login outside the game brings back
// can, would call the check off: no screen would hear of the return, nor would the player's data and the catalogues
// be asked for again.
void enterFacebookForeground() {}

void setFacebookAccessToken(const std::string& token)
{
    accessToken.set(token);
}

void setFacebookUserId(const std::string& id)
{
    userId.set(id);
}

void setFacebookUserName(const std::string& name)
{
    userName.set(name);
}

void sessionStateChanged(FacebookSessionState state)
{
    lastState = state;
    if (state == FacebookSessionState::Closed || state == FacebookSessionState::Failed) {
        loginFailDelegate.take()();
        logoutFromFacebook();
    } else if (state == FacebookSessionState::Open) {
        populateUserDetails();
        enterFacebookForeground();
    }
}

void populateUserDetails()
{
    if (lastState != FacebookSessionState::Open)
        return;
    loginFailDelegate.set({});
    loginDelegate.get()();
}

void facebookRequestSent()
{
    requestSentDelegate.get()();
}

} // namespace velloquin
