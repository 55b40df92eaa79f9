#pragma once

#include "Layouts/Framework/SceneType.h"
#include "Utilities/Installable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velloquin {

class PushedSceneBase;

/// What the scene framework reads of the session and asks of the application. The shell installs its own; the
/// defaults stand for a game with nobody signed in.
class FrameworkSessionHost : public Installable<FrameworkSessionHost> {
public:
    /// Where the game opens when no link says otherwise.
    struct Landing {
        SceneType sceneType = SceneType::Home;
        std::string layoutName = "level_1";
        int tabId = 0;
        std::int64_t eventId = -1;
    };

    virtual std::int64_t getCachedUserID() { return 0; }
    virtual int getUserUIVersion() { return 3; }
    virtual bool getUseOldLoginFlow() { return false; }
    virtual Landing getLanding() { return {}; }

    /// The loading steps stand still (loading state 0) because a dialog of the loading screen is open.
    virtual bool isLoadingPaused() { return false; }
    /// A scene has taken the screen, so the loading background can go.
    virtual void removeGameLayerSprites() {}

    /// Keeps a celebrity promo code in the user variable map and redeems it if the user's data is ready.
    virtual void acceptQuenbryCode(const std::string& /*code*/) {}

    /// Every tab scene starts with the garment filters cleared.
    virtual void resetFilterData() {}

    /// As a tab scene enters, opens the popup that a link asked for while the game was loading; false when none
    /// waited, and the scene may offer a sale of its own.
    virtual bool openPopupQueuedByLink() { return false; }

    bool usesBottomBar() { return getUserUIVersion() == 3; }
};

/// What the scene framework asks of the top bar, the bottom bar and the slide-out menu. The HUD installs its own; the
/// defaults stand for a screen without any of them.
class FrameworkHudHost : public Installable<FrameworkHudHost> {
public:
    /// The argument of the top bar's slide effect.
    enum class MenuSlide : int { Open = 0, Close = 1, SettleByPosition = 2 };

    virtual void setIsHudVisible(bool /*visible*/) {}
    virtual void notifySceneChange() {}
    virtual void showBackBtn(bool /*shown*/) {}
    /// Enables "btn_back" and its touch handling, if it is visible.
    virtual void enableVisibleBackBtn() {}
    /// The scene that slides aside with the bar; null when it leaves.
    virtual void setCurrentLevelOne(PushedSceneBase* /*scene*/) {}

    virtual bool isMenuSliding() { return false; }
    virtual bool isMenuOpen() { return false; }
    /// Opens the slide-out menu, or closes it when it is open.
    virtual void settingsBtnPressed() {}
    /// Nothing while the main menu has not been built.
    virtual std::optional<float> getMenuWidth() { return std::nullopt; }
    /// Moves the bar and the scene with the finger.
    virtual void openSettingsButton(float /*step*/) {}
    virtual void playSlideEffect(MenuSlide /*slide*/) {}

    virtual void toggleBottomButtonOn(BottomButton /*button*/) {}
    /// The bottom bar shows the alert for new inbox messages (index 3).
    virtual bool hasInboxAlert() { return false; }

    virtual bool getIsSaleActive() { return false; }
    virtual void updateSaleData() {}
    virtual void resetPopupWatchCount() {}
};

} // namespace velloquin
