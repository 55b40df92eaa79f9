#include "Avatar/GarmentManager.h"
#include "Layouts/Framework/StackHosts.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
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
    // TODO(bar): topBarHeight, topBarScaleY, bottomBarSize.
};

class ShellPlatformScreenHost : public StackPlatformScreenHost {
    // TODO(bar): isNotificationBannerShowing.
};

} // namespace

void installBarHosts()
{
    static auto* const uiHost = new ShellUIHost;
    static auto* const screenHost = new ShellPlatformScreenHost;
    UIHost::install(uiHost);
    PlatformScreenHost::install(screenHost);
    // TODO(bar): FrameworkHudHost.
}

} // namespace velloquin
