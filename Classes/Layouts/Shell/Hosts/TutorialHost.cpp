/*
 * Lets guided flows find and operate the real interface: it supplies root nodes to search, presses
 * buttons through their own handlers, and reads the user's state. What the popup and scene stack
 * can answer is left to the base class. The garment, share and rally actions depend on the node or
 * current scene being of the expected type, and otherwise do nothing.
 */
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/StackHosts.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Layouts/PushedScenes/Events/EventStyle/EventStyle.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Layouts/Shop/GarmentIconLayout.h"

namespace velloquin {
namespace {

/// The stack's answers, and what the bars, the session and the screens add to them.
class ShellTutorialHost : public StackTutorialHost {
public:
    engine::Node* rootNode(Root root) const override
    {
        // The bars and the menu lie outside the scene stack, so they are answered here. Scene and
        // Popup leave the switch and reach the base class.
        switch (root) {
        case Root::Hud:
            return HudTopLayout::getInstance();
        case Root::Nav:
            return HudBottomLayout::getInstance();
        case Root::Menu:
            return hud().getSettingsLayout();
        case Root::Scene:
        case Root::Popup:
            break;
        }
        return StackTutorialHost::rootNode(root);
    }

    void setHudButtonsEnabled(bool enabled) override { hud().setIsHudButtonsEnabled(enabled); }
    void setBottomNavEnabled(bool enabled) override { HudBottomLayout::getInstance()->setButtonsEnabled(enabled); }
    // Runs the button's own handler with no sender, so a guided tap takes the same path as a real
    // one.
    void tapMenuButton() override { hud().settingsBtnPressed(nullptr); }
    void refreshUserInbox() override { hud().refreshUserInbox(true); }
    void setFakeCashValue(int value) override { hud().setFakeCashValue(value); }
    void setFakeDiamondValue(int value) override { hud().setFakeDiamondValue(value); }

    // The pause and its lock, rather than the banner-showing flag: that flag would also hold the back key.
    void pauseNotifications() override
    {
        NotificationManager& banners = *NotificationManager::getInstance();
        // The lock is opened before the pause changes and closed after it, so a second call in a
        // row goes through the same steps and again ends paused and locked.
        banners.setLockPause(false);
        banners.setPaused(true);
        banners.setLockPause(true);
    }
    void unpauseNotifications() override
    {
        NotificationManager& banners = *NotificationManager::getInstance();
        // Opens the lock that pauseNotifications left closed before lifting the pause, and leaves
        // it open.
        banners.setLockPause(false);
        banners.setPaused(false);
    }

    void reloadGame() override { GameApplication::getInstance()->reloadGame(); }
    bool isReloading() const override { return GameApplication::getInstance()->isReloading; }
    // The same application call that the session host makes after storing a code.
    void redeemPromoCode() override { GameApplication::getInstance()->redeemQuenbryCode(); }
    std::int64_t userId() const override { return HudTopLayout::getCachedUserID(); }
    int userTutorialState() const override { return GameApplication::getInstance()->getUserTutorialState(); }
    int userAvatarVersion() const override { return HudTopLayout::getUserAvatarVersion(); }
    int userInterfaceVersion() const override { return HudTopLayout::getUserUIVersion(); }
    std::map<std::string, std::string> userVariables() const override
    {
        const HudTopLayout* top = HudTopLayout::getInstance();
        // Without a HUD the result is an empty map. Otherwise it is a copy, so changes to it don't
        // reach the HUD.
        return top ? top->userVariableMap : std::map<std::string, std::string>();
    }
    void guidedFlowsRemoved() override
    {
        HudTopLayout* top = HudTopLayout::getInstance();
        if (!top)
            return;
        // At most one linking step follows: if both flags are set, facebook goes first and email
        // is not tried.
        if (top->linkChosen.facebook)
            top->facebookLoggedIn();
        else if (top->linkChosen.email)
            top->emailLinking();
    }

    void selectGarment(engine::Node* garmentTile) override
    {
        // The cast gives null for a null node as well as for one of another type, so both are
        // ignored.
        auto* tile = dynamic_cast<GarmentIconLayout*>(garmentTile);
        if (auto* scene = sceneStack().currentSceneAs<EventStyle>(); tile && scene)
            scene->activateBtnTapIcon(tile);
    }
    void buyGarment(engine::Node* garmentTile) override
    {
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(garmentTile))
            tile->activateBuyGarment(nullptr);
    }
    void confirmBuyGarment(engine::Node* garmentTile) override
    {
        // Goes straight to the tile's yes handler; no confirmation dialog is looked up or closed
        // here.
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(garmentTile))
            tile->buyYesHandler(nullptr);
    }
    void shareEvent() override
    {
        if (auto* scene = sceneStack().currentSceneAs<EventStyle>())
            scene->sharePressed();
    }
    void setRallyParticipationOn() override
    {
        // Works only while a ClanScene is current; the request is not kept for a later one.
        if (auto* scene = sceneStack().currentSceneAs<ClanScene>())
            scene->setRallyParticipationOn();
    }
};

} // namespace

void installTutorialHost()
{
    static auto* const host = new ShellTutorialHost;
    TutorialHost::install(host);
}

} // namespace velloquin
