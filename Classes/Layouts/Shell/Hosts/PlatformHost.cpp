/*
 * Gives the platform layer its view of the HUD and the application: user and version values to
 * read, and flags and queues to fill when something happens on the device. Most calls are passed
 * straight on in the caller's thread; the connectivity change is the one that is handed to the
 * main thread.
 */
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
    // This host can only raise the flag; none of its methods lowers it again.
    void setLaunchedFromFacebook() override { GameApplication::getInstance()->launchedFromFacebook = true; }
    bool isLaunchedFromFacebook() const override { return GameApplication::getInstance()->launchedFromFacebook; }
    void internetConectivityChange() override
    {
        // The HUD is looked up inside the task, when it runs on the main thread, so the lambda
        // captures nothing. A caller must not expect the HUD to have reacted by the time this
        // returns.
        engine::scheduler().runOnMainThread([] { hud().internetConectivityChange(); });
    }

    // This and the setters that follow use static functions of HudTopLayout, so they do not go
    // through hud().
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
        // The fields arrive by value and are moved on, which spares a second copy of the list.
        HudTopLayout::addToNativePixlogQueue(std::move(fields));
    }
    void setShouldProcessNativePixlogQueue(bool should) override
    {
        HudTopLayout::setShouldProcessNativePixlogQueue(should);
    }

    // The fact is returned as it stands: true for emailPermissions means that the promotion is
    // held back.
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
