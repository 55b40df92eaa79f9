#pragma once

#include "Layouts/Framework/FrameworkHost.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/StackHosts.h"

#include <string>
#include <vector>

namespace test {

/// Runs the scene framework on a started device, without the application: the main scene, and a session and bars whose
/// answers the test sets.
class FrameworkRig {
public:
    struct Session : velloquin::FrameworkSessionHost {
        static constexpr std::int64_t kUserId = 7;

        std::int64_t getCachedUserID() override { return kUserId; }
        int getUserUIVersion() override { return uiVersion; }
        bool getUseOldLoginFlow() override { return oldLoginFlow; }
        Landing getLanding() override { return landing; }
        bool isLoadingPaused() override { return loadingPaused; }
        void acceptQuenbryCode(const std::string& code) override { promoCodes.push_back(code); }
        /// As the shell does, through the link router.
        bool openPopupQueuedByLink() override;

        int uiVersion = 3;
        bool oldLoginFlow = false;
        Landing landing;
        bool loadingPaused = false;
        std::vector<std::string> promoCodes;
    };

    struct Hud : velloquin::FrameworkHudHost {
        void setIsHudVisible(bool shown) override { visible = shown; }
        void showBackBtn(bool shown) override { backButtonShown = shown; }
        bool isMenuSliding() override { return menuSliding; }
        std::optional<float> getMenuWidth() override { return 500; }
        void openSettingsButton(float step) override { menuDrag -= step; }
        void playSlideEffect(MenuSlide slide) override { slides.push_back(slide); }
        void toggleBottomButtonOn(velloquin::BottomButton button) override { bottomButtons.push_back(button); }
        bool hasInboxAlert() override { return inboxAlert; }
        bool getIsSaleActive() override { return saleActive; }

        bool visible = true;
        bool backButtonShown = false;
        bool menuSliding = false;
        float menuDrag = 0;
        std::vector<MenuSlide> slides;
        std::vector<velloquin::BottomButton> bottomButtons;
        bool inboxAlert = false;
        bool saleActive = false;
    };

    FrameworkRig();
    ~FrameworkRig();

    /// Makes the registry create a `Screen` for each of these names, in place of the game's own class.
    template <class Screen>
    static void standIn(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            (*velloquin::getClassMap())[name] = &velloquin::createT<Screen>;
    }

    /// Stores models, given as the JSON array of a reply.
    static void storeModels(const std::string& json);

    Session session;
    Hud hud;

private:
    struct Toolkit : velloquin::StackUIHost {
        std::string fontSymbol(std::string_view name) const override;
    };

    /// Hands the links that the platform opens to the router, as the shell does.
    struct Platform : velloquin::StackPlatformScreenHost {
        void setLaunchLinkParams(const LinkParams& params) override;
        void addCachedPixlog(const LinkParams& fields) override;
    };

    Toolkit toolkit_;
    velloquin::StackNetworkScreenHost network_;
    Platform platform_;
    velloquin::StackTutorialHost tutorials_;
};

} // namespace test
