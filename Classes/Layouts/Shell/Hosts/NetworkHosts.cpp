/*
 * Lets the network layer read the session and trigger login, reload and connectivity handling
 * without knowing the HUD or the application. Requests take their identity and timeouts from
 * session(), while the other calls are passed on to whichever owner carries them out. Calls that
 * touch screens go to a second host, installed alongside.
 */
#include "Avatar/GarmentManager.h"
#include "Layouts/Framework/StackHosts.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Network/NetworkHost.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin {
namespace {

class ShellNetworkHost : public NetworkHost {
public:
    SessionFields session() const override
    {
        // Built anew on each call from what the HUD holds. Nothing is kept here, so no second
        // token has to be brought up to date after setUserUTK.
        return {.userId = HudTopLayout::getCachedUserID(),
                .userToken = HudTopLayout::getUserUTK(),
                .season = HudTopLayout::getCurrentSeason(),
                .locale = hud().getCurrentLocale(),
                .connectTimeoutSeconds = hud().getCachedApiConnectTimeOut(),
                .readTimeoutSeconds = hud().getCachedApiReadTimeOut(),
                .logLatency = hud().getCachedShouldLogLatency()};
    }
    void setUserUTK(const std::string& token, bool persist) override { HudTopLayout::setUserUTK(token, persist); }
    void updateUserData() override { hud().updateUserData(); }
    void updateUserDataAfterBackground() override { hud().updateUserDataAfterBackground(); }

    bool isComingFromBackground() const override
    {
        // Either flag is enough: the answer stays true while the foreground check is pending, even
        // if the first flag is already down.
        return application().getComingFromBackground() || application().foregroundCheckPending;
    }
    void internetConnectivity() override { application().internetConnectivity(); }
    void internetConnectivityShowAlert(const std::string& title, const std::string& message) override
    {
        application().internetConnectivityShowAlert(title, message);
    }
    void handleException(const std::string& text) override { application().handleException(text); }
    void reloadGame() override { application().reloadGame(); }

    void returnToWelcomeScene() override
    {
        // Under the old login flow this does nothing, so a caller can't count on a scene change.
        if (!application().getUseOldLoginFlow())
            application().addWelcomeScene({.newUserInstall = true, .loggedOut = true, .showSignOutNotice = false});
    }
    void logoutUserAddWelcomeScene() override { hud().logoutUserAddWelcomeScene(); }
    void facebookNewUserLoginFlow() override { hud().facebookNewUserLoginFlow(); }
    void emailNewUserLoginFlow() override { hud().emailNewUserLoginFlow(); }

    void fireGuidedFlowEvent(const std::string& event, const std::string& actionName) override
    {
        GuidedFlowManager::fireEvent(event, actionName);
    }
    std::string garmentDeviceSuffix() const override { return GarmentManager::getScreenSuffix(); }

private:
    // Dereferences the singleton directly, so the application must exist before a call comes
    // through here.
    static GameApplication& application() { return *GameApplication::getInstance(); }
};

} // namespace

void installNetworkHosts()
{
    static auto* const host = new ShellNetworkHost;
    static auto* const screenHost = new StackNetworkScreenHost;
    NetworkHost::install(host);
    NetworkScreenHost::install(screenHost);
}

} // namespace velloquin
