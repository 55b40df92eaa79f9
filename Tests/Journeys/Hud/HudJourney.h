#pragma once

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Tests/Support/Journey.h"

#include <string>

namespace test {

/// A journey that begins in the shop, between the bars.
class HudJourney : public Journey {
protected:
    static constexpr const char* kClassicPlayer = R"({"is_classic_ui": true, "cash": 1000})";

    /// Changes the player on the server, and has the game ask for the news.
    void serverChanges(const std::string& state)
    {
        server.setAccount(state);
        velloquin::hud().updateUserData();
    }

    static bool isBannerShowing() { return velloquin::NotificationManager::getInstance()->isShowing(); }

    /// Runs until a banner has dropped in.
    void waitForBanner()
    {
        game.waitUntil(isBannerShowing, "a banner");
        game.advance(1.1);
    }

    static std::string sceneName() { return velloquin::sceneStack().currentSceneName; }

    /// Registers a bare popup under a name, for a screen that only has to open.
    static void standInForPopup(const std::string& name)
    {
        (*velloquin::getClassMap())[name] = [] {
            struct StandIn : velloquin::PopupScene {
                void parseLayout() override {}
            };
            ++standInsOpened;
            return velloquin::createT<StandIn>();
        };
    }
    static inline int standInsOpened = 0;
};

} // namespace test
