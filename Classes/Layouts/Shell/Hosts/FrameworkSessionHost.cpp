/*
 * Answers the framework layer's questions about the session by passing each call on to the HUD,
 * the application, the filter data or the deep link manager. The adapter keeps no state, so
 * answers are read from their owners at the time of the call.
 */
#include "Layouts/Filters/Model/FilterData.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"

namespace velloquin {
namespace {

class ShellFrameworkSessionHost : public FrameworkSessionHost {
public:
    std::int64_t getCachedUserID() override { return HudTopLayout::getCachedUserID(); }
    int getUserUIVersion() override { return HudTopLayout::getUserUIVersion(); }
    bool getUseOldLoginFlow() override { return GameApplication::getInstance()->getUseOldLoginFlow(); }

    Landing getLanding() override
    {
        const LandingData& landing = hud().landing;
        return {landing.sceneType, landing.layoutName, landing.tabId, landing.eventId};
    }

    bool isLoadingPaused() override { return GameApplication::getInstance()->getLoadingState() == LoadingState::Idle; }
    void removeGameLayerSprites() override { GameApplication::removeGameLayerSprites(); }

    void acceptQuenbryCode(const std::string& code) override
    {
        // The redeem call takes no argument, so the code is stored before it. While the user data
        // is not ready, the code only stays in the map.
        hud().userVariableMap[HudTopLayout::quenbryKey] = code;
        if (GameApplication::getInstance()->userDataReady)
            GameApplication::getInstance()->redeemQuenbryCode();
    }

    void resetFilterData() override { filterData().clearFilterData(); }
    bool openPopupQueuedByLink() override { return DeepLinkManager::singleton()->checkAndLaunchQueuedPopup(); }
};

} // namespace

void installFrameworkSessionHost()
{
    // Created by the first call and never deleted; a repeated call installs the same object.
    static auto* const host = new ShellFrameworkSessionHost;
    FrameworkSessionHost::install(host);
}

} // namespace velloquin
