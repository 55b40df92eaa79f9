/*
 * Lets the avatar code reach the hub, the scene stack and the application through the AvatarHost
 * interface instead of depending on them. Each method forwards to the shell object that owns the
 * data, and the host keeps no state of its own.
 */
#include "Avatar/AvatarHost.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"

namespace velloquin {
namespace {

class ShellAvatarHost : public AvatarHost {
public:
    int getUserUIVersion() const override { return HudTopLayout::getUserUIVersion(); }
    int getUserAvatarVersion() const override { return HudTopLayout::getUserAvatarVersion(); }
    int getCurrentAvatarId() const override { return hud().getCurrentAvatarId(); }
    void setCurrentAvatarId(int avatarId) override { hud().setCurrentAvatarId(avatarId); }

    std::vector<int> getRecentPurchases() const override
    {
        std::vector<int> ids;
        // Only the garment ids are handed out, in the map's own order; the keys are dropped.
        for (const auto& purchase : hud().wardrobe.chosenGarments)
            ids.push_back(purchase.second);
        return ids;
    }
    void clearRecentPurchases() override { hud().wardrobe.chosenGarments.clear(); }

    engine::Node* getCurrentScene() const override { return sceneStack().currentScene; }
    void internetConnectivityShowAlert(const std::string& title, const std::string& message) override
    {
        GameApplication::getInstance()->internetConnectivityShowAlert(title, message);
    }
};

} // namespace

void installAvatarHost()
{
    // Built on the first call and never deleted, so the installed pointer stays valid until the
    // process ends.
    static auto* const host = new ShellAvatarHost;
    AvatarHost::install(host);
}

} // namespace velloquin
