/*
 * Adjusts the HUD bars and the notification banners around scene changes; the bottom bar is
 * touched only when the user's interface version is the modern one.
 */
#include "Layouts/Shell/Bars.h"

#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "UI/MainScene.h"

namespace velloquin::bars {
namespace {

constexpr int kBarZOrder = 1;
constexpr int kLastTutorialStateWithoutBanners = 3;

bool hasBottomBar()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

} // namespace

void addToGameLayer()
{
    MainScene::gameLayer()->addChild(hud().getLayer(), kBarZOrder);
    if (hasBottomBar())
        MainScene::gameLayer()->addChild(HudBottomLayout::getInstance()->getLayer(), kBarZOrder);
}

void releaseOrHoldBanners()
{
    NotificationManager& banners = *NotificationManager::getInstance();
    // While the pause is locked, its present state stays as it is. Otherwise a user in the
    // tutorial at state 3 has banners paused and one at state 4 does not; the -1 of unreported
    // progress also pauses them.
    if (!banners.getLockPause()) {
        banners.setPaused(GameApplication::isUserInTutorial() &&
                          GameApplication::getInstance()->getUserTutorialState() <= kLastTutorialStateWithoutBanners);
    }
}

void clearBottomAlerts()
{
    if (hasBottomBar())
        HudBottomLayout::getInstance()->turnOffAlerts();
}

} // namespace velloquin::bars
