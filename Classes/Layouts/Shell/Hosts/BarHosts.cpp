/*
 * Connects the screen framework to the bars, the settings menu, the notification banner and the
 * deep links through three host objects. The framework calls the interfaces, and each method looks
 * up the hub or a manager at the time of the call, so the hosts hold no pointers that a reload
 * could leave stale. installBarHosts must run before the framework first asks for a host.
 */
#include "Avatar/GarmentManager.h"
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/StackHosts.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"

namespace velloquin {
namespace {

class ShellUIHost : public StackUIHost {
public:
    bool isUserInTutorial() const override { return GameApplication::isUserInTutorial(); }
    int userAvatarVersion() const override { return HudTopLayout::getUserAvatarVersion(); }
    std::string fontSymbol(std::string_view name) const override { return HudTopLayout::getFontSymbol(name); }
    std::string garmentScreenSuffix() const override { return GarmentManager::getScreenSuffix(); }
    // The height counts as 0 while the hub has no placer, so layouts then leave no room for a top
    // bar.
    float topBarHeight() const override { return hud().getPlacer() ? hud().getContentSize().height : 0; }
    float topBarScaleY() const override { return hud().getScaleY(); }
    engine::Size bottomBarSize() const override
    {
        // Only the modern interface has a bottom bar. In the classic one the size is empty, and
        // this method does not ask for the HudBottomLayout instance at all.
        const bool hasBar = HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
        return hasBar ? HudBottomLayout::getInstance()->getContentSize() : engine::Size();
    }
};

class ShellPlatformScreenHost : public StackPlatformScreenHost {
public:
    bool isNotificationBannerShowing() const override { return NotificationManager::getInstance()->isShowing(); }
    void setLaunchLinkParams(const LinkParams& params) override
    {
        DeepLinkManager::singleton()->setLaunchLinkParams(params);
    }
    void addCachedPixlog(const LinkParams& fields) override { DeepLinkManager::singleton()->addCachedPixlog(fields); }
};

class ShellHudHost : public FrameworkHudHost {
public:
    void setIsHudVisible(bool visible) override { hud().setIsHudVisible(visible); }
    void notifySceneChange() override { hud().notifySceneChange(); }
    void showBackBtn(bool shown) override { hud().showBackBtn(shown); }
    void enableVisibleBackBtn() override { hud().enableVisibleBackBtn(); }
    void setCurrentLevelOne(PushedSceneBase* scene) override { hud().setCurrentLevelOne(scene); }

    bool isMenuSliding() override { return hud().isMenuSliding(); }
    bool isMenuOpen() override { return hud().isMenuOpen(); }
    void settingsBtnPressed() override { hud().settingsBtnPressed(nullptr); }
    std::optional<float> getMenuWidth() override
    {
        const SettingsLayout* menu = hud().getSettingsLayout();
        // An empty optional tells the caller that there is no settings menu, which a width of 0
        // would not.
        return menu ? std::optional(menu->getContentSize().width) : std::nullopt;
    }
    void openSettingsButton(float step) override { hud().openSettingsButton(step); }
    void playSlideEffect(MenuSlide slide) override
    {
        // The cast goes by number, so MenuSlide and animationStatus must keep the same values for
        // the same slides. A change in one enum alone would still compile but play another effect.
        hud().playSlideEffect(static_cast<HudTopLayout::animationStatus>(slide));
    }

    void toggleBottomButtonOn(BottomButton button) override { HudBottomLayout::getInstance()->toggleButtonOn(button); }
    bool hasInboxAlert() override { return HudBottomLayout::getInstance()->isAlertActive(kMenuInbox); }

    bool getIsSaleActive() override { return hud().getIsSaleActive(); }
    void updateSaleData() override { hud().updateSaleData(); }
    void resetPopupWatchCount() override { hud().resetPopupWatchCount(); }
};

} // namespace

void installBarHosts()
{
    // The hosts are created once and never deleted. A repeated call installs the same three
    // objects again.
    static auto* const uiHost = new ShellUIHost;
    static auto* const screenHost = new ShellPlatformScreenHost;
    static auto* const hudHost = new ShellHudHost;
    // The first two classes derive from StackUIHost and StackPlatformScreenHost but are installed
    // through UIHost and PlatformScreenHost, so their pointers must remain acceptable to those
    // install functions.
    UIHost::install(uiHost);
    PlatformScreenHost::install(screenHost);
    FrameworkHudHost::install(hudHost);
}

} // namespace velloquin
