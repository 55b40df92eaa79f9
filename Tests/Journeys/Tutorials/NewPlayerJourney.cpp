// A new player's welcome as the server scripts it, through the real screens: the clips, the events hub, the name,
// the gift and the tours that the gift's reply names; and the same after a relaunch once the player is named.
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <string>

namespace velloquin {
namespace {

/// A player at the start of the modern interface's tutorial.
constexpr const char* kNewPlayer = R"({"tutorial_id": 1, "tutorial_state": 1, "instruction_set_ids": [904]})";

class NewPlayerJourney : public test::Journey {
protected:
    void launch(const std::string& account) { game.launch({.account = account, .waitForFirstScene = false}); }

    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }
};

TEST_F(NewPlayerJourney, TheWelcomeLeadsThroughTheClipsTheHubAndTheNameToTheGift)
{
    launch(kNewPlayer);
    game.waitForPopup("NufLaunchPopup");
    ASSERT_NE(manager().getGuidedFlow("nuf_main"), nullptr);
    EXPECT_TRUE(GameApplication::isUserInTutorial());
    for (const char* button : {"nuf_launch_next", "nuf_launch_next", "nuf_launch_start"}) {
        game.tapText(label(button));
        game.settle();
    }
    game.waitForScene("EventsScene");
    game.waitForPopup("NufChangeNamePopup");
    game.tapText(label("nuf_name_later"));
    game.waitForPopup("NufGiftPopup");
    const int cashBefore = server.account()["cash"].GetInt();
    game.tapText(label("nuf_gift_claim"));
    game.waitUntil([] { return manager().getGuidedFlow("nuf_main") == nullptr; }, "the welcome to end");
    game.settle();

    EXPECT_EQ(server.account()["cash"].GetInt(), cashBefore + 1500);
    EXPECT_FALSE(GameApplication::isUserInTutorial());
    game.waitUntil([&] { return game.cashShown() == cashBefore + 1500; }, "the bar to show the gift");
    EXPECT_TRUE(engine::eventDispatcher().isEnabled()) << "the welcome gives touch back";
    EXPECT_NE(manager().getGuidedFlow("tour_events"), nullptr) << "the gift's reply names the tours";
}

TEST_F(NewPlayerJourney, APlayerWithoutClipsGoesStraightToTheHub)
{
    launch(R"({"tutorial_id": 1, "tutorial_state": 1, "instruction_set_ids": [904], "hide_nuf_videos": true})");
    game.waitForScene("EventsScene");
    game.waitForPopup("NufChangeNamePopup");
    const auto pixels = server.pixels("Event");
    EXPECT_FALSE(std::any_of(pixels.begin(), pixels.end(),
                             [](const auto& pixel) { return pixel["action_item"] == "video_popup"; }));
}

TEST_F(NewPlayerJourney, ANamedPlayerWhoRelaunchesResumesAtTheHubAndGoesOnToTheGift)
{
    launch(R"({"tutorial_id": 1, "tutorial_state": 3, "instruction_set_ids": [904]})");
    game.waitForScene("EventsScene");
    game.waitForPopup("NufGiftPopup");
    EXPECT_EQ(GuidedFlowManager::getUtil()->sessionData()["TUTORIAL_PROGRESS_STATUS_UPDATE"], "3");
}

TEST_F(NewPlayerJourney, TheClassicWelcomeLeadsToItsHubAndShowsNoBalanceUntilTheGift)
{
    launch(R"({"is_classic_ui": true, "is_classic_layout": true, "tutorial_id": 2, "tutorial_state": 1,
               "instruction_set_ids": [905], "hide_nuf_videos": true})");
    game.waitForScene("EventLevelOne");
    game.waitForPopup("NufChangeNamePopup");
    EXPECT_EQ(game.cashShown(), 0) << "the classic bar shows the tutorial's amounts";
    game.tapText(label("nuf_name_later"));
    game.waitForPopup("NufGiftPopup");
    game.tapText(label("nuf_gift_claim"));
    game.waitUntil([] { return manager().getGuidedFlow("nuf_main_classic") == nullptr; }, "the welcome to end");
    game.waitUntil([&] { return game.cashShown() == server.account()["cash"].GetInt(); }, "the real balance");
}

} // namespace
} // namespace velloquin
