#pragma once

#include "Controllers/Clans/RunwayRallyController.h"
#include "Layouts/Clans/ClanFrenzyLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/StandInPopups.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/TabbedLayout.h"

#include <map>
#include <string>

namespace test {

/// A stage for the rally tab alone: the clan scene with only its middle tab built, the tab bar in the first row of
/// its list, making and initializing a rally controller each time that tab is shown. Its pictures are stage pictures.
class RallyHostScene : public velloquin::ClanScene {
public:
    void setupTabBar() override
    {
        tabBar = velloquin::createLayout<velloquin::TabbedLayout>(3);
        tabBar->setButtonLabel(0, "ABOUT");
        tabBar->setButtonLabel(1, "RUNWAY RALLY");
        tabBar->setButtonLabel(2, "CHAT");
        tabBar->setButtonToggled(1, true);
        if (velloquin::PlacableScrollView* list = getScrollView())
            list->addSectionHeader(tabBar);
    }
    void onEnter() override
    {
        ClanScene::onEnter();
        setupTabBar();
    }
    void runRequests() override
    {
        LevelOne::runRequests();
        if (!controller)
            showRallyTab();
    }
    void tabActionTwo(engine::Node* = nullptr) override
    {
        ++rallyTabsShown;
        showRallyTab();
    }
    void tabActionThree(engine::Node* = nullptr) override { ++chatTabsShown; }
    void onApplicationWillEnterForeground() override
    {
        if (controller)
            controller->onApplicationWillEnterForeground();
    }
    void onExit() override
    {
        controller = nullptr;
        ClanScene::onExit();
    }

    void showRallyTab()
    {
        controller = nullptr;
        controller = engine::make<velloquin::RunwayRallyController>(this);
        controller->initialize();
    }

    engine::Ref<velloquin::RunwayRallyController> controller;
    static inline int chatTabsShown = 0;
    static inline int rallyTabsShown = 0;
};

/// A player of the sample clan, its rally driven by the server's controls.
class RallyFixture : public Journey, public StandInPopups {
protected:
    static constexpr int kClan = 1;

    /// Launches a player of the sample clan in interface version 3 or the classic one.
    void launch(bool classic = false, const desktop::DeviceProfile& device = test::kPhone)
    {
        const std::string account = classic ? R"({"clan_id": 1, "is_classic_ui": true})" : R"({"clan_id": 1})";
        game.launch({.device = {.profile = device}, .account = account});
        server.control("set_rally", R"({"clan_id": 1, "current_frenzy_id": 0, "frenzy_users": []})");
    }

    /// Makes the player a co-leader, and has the game learn of it.
    void makePlayerCoLeader()
    {
        server.control("set_clan_roles", R"({"leader": 1, "coleaders": [0]})");
        velloquin::callServer(velloquin::Owner(this), "Clan", {{"operation", "getinfo"}, {"clan_id", "1"}});
        game.settle();
    }

    void takePart(const std::string& others = "3, 4")
    {
        server.control("set_rally", R"({"clan_id": 1, "frenzy_users": [)" + others + "]}");
        velloquin::callServer(velloquin::Owner(this), "FrenzyParticipate", {{"participate", "true"}});
        game.settle();
    }

    /// Starts the clan's rally with the player in it, and claims the player's start pieces unless asked not to, so
    /// that their popup does not come over the tab.
    void startRally(const std::string& extra = "", bool claimStartPieces = true)
    {
        server.control("start_clan_rally", R"({"clan_id": 1, "user_id": 0})");
        if (!extra.empty())
            server.control("set_rally", R"({"clan_id": 1, )" + extra + "}");
        if (!claimStartPieces)
            return;
        velloquin::callServer(velloquin::Owner(this), "ClaimFrenzyPieces", {{"type", "0"}, {"frenzy_board_id", "1"}});
        game.settle();
    }

    /// Opens the rally tab in the stand-in for the clan scene, and waits for its reply.
    void openRallyTab()
    {
        (*velloquin::getClassMap())["RallyHostScene"] = &velloquin::createT<RallyHostScene>;
        const bool modern = velloquin::HudTopLayout::getUserUIVersion() == velloquin::HudTopLayout::kModernVersion;
        velloquin::sceneStack().pushScene("RallyHostScene", modern ? "base" : "level_1");
        game.waitForScene("RallyHostScene");
        game.settle();
    }

    static RallyHostScene& host() { return dynamic_cast<RallyHostScene&>(*velloquin::sceneStack().currentScene); }
    static velloquin::RunwayRallyController& controller() { return *host().controller; }
    static velloquin::ClanFrenzyLayout& page() { return *controller().getRallyPage(); }
};

} // namespace test
