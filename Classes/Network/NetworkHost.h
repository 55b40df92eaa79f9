#pragma once

#include "Network/SessionFields.h"
#include "Utilities/Installable.h"

#include <string>

namespace velloquin {

/// What the server channel asks of the application and its session. The shell installs an implementation; the
/// defaults describe a game in which nobody is logged in and nothing listens. Called on the main thread only.
class NetworkHost : public Installable<NetworkHost> {
public:
    virtual SessionFields session() const { return {}; }
    virtual void setUserUTK(const std::string& /*token*/, bool /*persist*/) {}
    /// Sends "GetUserData" again; the reply handler resumes the channel.
    virtual void updateUserData() {}
    /// The same on the return from the background, when replies that the background dropped may have changed more
    /// than the user data.
    virtual void updateUserDataAfterBackground() { updateUserData(); }

    /// True from the return to the foreground until it has been dealt with.
    virtual bool isComingFromBackground() const { return false; }
    /// Checks the connectivity again, and shows or hides its alert.
    virtual void internetConnectivity() {}
    virtual void internetConnectivityShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}
    virtual void handleException(const std::string& /*text*/) {}
    virtual void reloadGame() {}

    /// Shows the welcome scene to a banned player, unless the old login flow is in use.
    virtual void returnToWelcomeScene() {}
    virtual void logoutUserAddWelcomeScene() {}
    virtual void facebookNewUserLoginFlow() {}
    virtual void emailNewUserLoginFlow() {}

    virtual void fireGuidedFlowEvent(const std::string& /*event*/, const std::string& /*actionName*/) {}

    /// The suffix of this device's garment art, such as "_hd.png".
    virtual std::string garmentDeviceSuffix() const { return "_hd.png"; }
};

} // namespace velloquin
