#include "Platform/PlatformHost.h"

#include "Engine/Base/Director.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"

namespace velloquin {
namespace {

class ShellPlatformHost : public PlatformHost {
public:
    int32_t cachedUserID() const override { return HudTopLayout::getCachedUserID(); }
    Language selectedLanguage() const override { return HudTopLayout::getSelectedLanguage(); }
    std::string fontSymbol(const std::string& name) const override { return HudTopLayout::getFontSymbol(name); }
    int userAvatarVersion() const override { return HudTopLayout::getUserAvatarVersion(); }
    std::string cachedBundleVersion() const override { return hud().cachedBundleVersion; }
    void setCachedBundleVersion(const std::string& version) override { hud().cachedBundleVersion = version; }

    void setDidReceiveResultFromActivity(bool received) override
    {
        GameApplication::getInstance()->setDidReceiveResultFromActivity(received);
    }
    void setLaunchedFromFacebook() override { GameApplication::getInstance()->launchedFromFacebook = true; }
    bool isLaunchedFromFacebook() const override { return GameApplication::getInstance()->launchedFromFacebook; }
    // A departure: the flag to clear is the check that a return leaves for the next frame. The check clears it itself
    // as it runs, so the next return schedules it again whatever a Facebook session does; but a session that opens
    // between a return and that frame, as one that a login outside the game brings back can, would call the check off:
    // no screen would hear of the return, nor would the player's data and the catalogues be asked for again. So a
    // pending check stays, and at any other moment there is nothing to clear.
    void clearForegroundHandled() override {}
    void internetConectivityChange() override
    {
        engine::scheduler().runOnMainThread([] { hud().internetConectivityChange(); });
    }

    void addToUpdatePremiumModuleQueue(const std::string& productId) override
    {
        HudTopLayout::addToUpdatePremiumModuleQueue(productId);
    }
    void setShouldUpdatePremiumModule(bool should) override { HudTopLayout::setShouldUpdatePremiumModule(should); }
    void setShouldShowDiamondAlert(bool should) override { HudTopLayout::setShouldShowDiamondAlert(should); }
    void setShouldUpdateDiamondAlert(bool should) override { HudTopLayout::setShouldUpdateDiamondAlert(should); }
    void setShouldOpenEmailPermissionPopup(bool should) override
    {
        HudTopLayout::setShouldOpenEmailPermissionPopup(should);
    }
    void addToNativePixlogQueue(PixelFields fields) override
    {
        HudTopLayout::addToNativePixlogQueue(std::move(fields));
    }
    void setShouldProcessNativePixlogQueue(bool should) override
    {
        HudTopLayout::setShouldProcessNativePixlogQueue(should);
    }

    bool isEmailPromotionSuppressed() const override { return hud().facts.emailPermissions; }
    std::vector<std::string> rateMeTexts() const override { return hud().facts.rateMeTexts; }
    void ratePopupClicked(int button) override { hud().ratePopupClicked(button); }
    void hudVideoUpsell() override { hud().hudVideoUpsell(); }
    void clearVideoUpsell() override { hud().clearVideoUpsell(); }
};

} // namespace

void installPlatformHost()
{
    static auto* const host = new ShellPlatformHost;
    PlatformHost::install(host);
}

} // namespace velloquin
