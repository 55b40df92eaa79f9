// The tactical tours that the server names, played through the real screens in both interfaces, on phone and tablet:
// the higher of the two goes first, from the runway's welcome through the style tour, the event's timing and the video
// tour; then the lower one takes over, starts over once where its first target is missing, and ends with its tip.
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/Texture.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <string>

namespace velloquin {
namespace {

struct Setting {
    const char* name;
    bool classic;
    const char* hub;
    desktop::DeviceProfile profile;
};

class TacticalToursJourney : public test::Journey, public testing::WithParamInterface<Setting> {
protected:
    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    void launch()
    {
        const std::string classic = R"("is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true,
                                       "style_screen_version": 2, "multiple_persons_enabled": false, )";
        game.launch(
            {.device = {.profile = GetParam().profile},
             .account = fmt::format(R"({{{}"instruction_set_ids": [902, 903]}})", GetParam().classic ? classic : "")});
    }

    void openEvents()
    {
        SwitchSceneManager::switchScene(SceneType::Events);
        game.waitForScene(GetParam().hub);
    }

    /// Each interface leaves its own picture of the popup, as the classic one looks unlike the other.
    void photograph(const std::string& popup)
    {
        game.settle();
        game.screenshot(popup + "." + (GetParam().classic ? "classic" : "modern"));
    }

    /// From the hub's first visit through the higher tour's popups to its question of notifications.
    void playTheHigherTourToItsQuestion()
    {
        openEvents();
        game.waitForPopup("NufQuenbryPopup");
        photograph("NufQuenbryPopup.runway");
        EXPECT_FALSE(game.isShown("HudTopLayout3.btn_help")) << "the tour is the hub's help while it runs";
        game.tapText(label("tour_runway_continue"));
        game.waitForPopup("TourPopup");
        photograph("TourPopup.style");
        expectTheHubKeptThroughALinkToTheShop();
        game.tapText(label("tour_style_show_me"));
        game.waitForPopup("TipPopup");
        expectTheTipsPictureWhole();
        photograph("TipPopup.timing");
        game.tap("tip_btn");
        game.waitForPopup("TourVideoPopup");
        photograph("TourVideoPopup.first");
        for (int page = 0; page < 4; ++page) {
            game.tap("footer.btn");
            game.settle();
        }
        game.waitForPopup("TourPopup");
        EXPECT_TRUE(game.showsText(localized("tour_notify_body")));
    }

    /// The tip crops its picture to cover its frame, so only a picture of the frame's own shape keeps the whole
    /// figure: the new player's pictures, of another shape, lost the head and the feet to the crop.
    void expectTheTipsPictureWhole()
    {
        auto* picture = game.find<DynamicButton>("info.img");
        const engine::Node* frame = game.find("info");
        ASSERT_TRUE(picture && frame);
        game.waitUntil([picture] { return picture->getTexture() != nullptr; }, "the tip's picture");
        const engine::Texture& texture = *picture->getTexture();
        const float shape = static_cast<float>(texture.getPixelsWide()) / static_cast<float>(texture.getPixelsHigh());
        EXPECT_NEAR(shape, frame->getContentSize().width / frame->getContentSize().height, 0.02f)
            << texture.getPixelsWide() << "x" << texture.getPixelsHigh() << " in a frame of "
            << frame->getContentSize().width << "x" << frame->getContentSize().height;
    }

    /// While the tour runs, a way to another of the bar's scenes leads nowhere: the hub, its popup and the bar's
    /// mark stay as they were.
    void expectTheHubKeptThroughALinkToTheShop()
    {
        SwitchSceneManager::switchScene(SceneType::Shop);
        game.settle();
        EXPECT_EQ(sceneStack().currentSceneName, GetParam().hub);
        EXPECT_TRUE(sceneStack().isCurrentPopup("TourPopup"));
        if (!GetParam().classic) {
            const auto* events = game.find<PlacableButton>("HudBottomLayout.nav_3.btn");
            ASSERT_NE(events, nullptr);
            EXPECT_FALSE(events->isEnabled()) << "the bar still marks the hub";
        }
    }

    void leaveEvents()
    {
        SwitchSceneManager::switchScene(SceneType::Shop);
        game.waitForScene("ShopLevelOne");
    }
};

TEST_P(TacticalToursJourney, TheHigherTourPlaysThroughItsPopupsThenTheLowerOneTakesOver)
{
    launch();
    ASSERT_TRUE(game.isShown("HudTopLayout3.btn_help"));
    game.expectMissingTarget("->scene.header.tickets");
    ASSERT_NE(manager().getGuidedFlow("tour_events"), nullptr);
    ASSERT_NE(manager().getGuidedFlow("tour_events_tip"), nullptr);
    EXPECT_TRUE(manager().getGuidedFlow("tour_events")->isEnabled());
    EXPECT_FALSE(manager().getGuidedFlow("tour_events_tip")->isEnabled()) << "the lower tour waits";

    playTheHigherTourToItsQuestion();
    photograph("TourPopup.notify");
    game.tapText(label("tour_notify_yes"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events") == nullptr; }, "the higher tour to end");
    game.waitForNoPopup();
    game.waitUntil([] { return engine::eventDispatcher().isEnabled(); }, "the game to take touches again");
    EXPECT_EQ(server.calls("SetPushToken").back()["status"], "enabled");
    EXPECT_TRUE(game.isShown("HudTopLayout3.btn_help"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events") == nullptr; }, "the higher tour to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "902");
    EXPECT_EQ(stored("tutorial_902_finished"), "true");
    ASSERT_NE(manager().getGuidedFlow("tour_events_tip"), nullptr);
    EXPECT_TRUE(manager().getGuidedFlow("tour_events_tip")->isEnabled());

    // The lower tour's first target is missing: it starts over, once, and then goes on to the top bar.
    leaveEvents();
    openEvents();
    game.settle();
    EXPECT_EQ(stored("tour_events_tip_misses"), "1");
    EXPECT_FALSE(sceneStack().isCurrentPopup("GenericTipPopup"));
    leaveEvents();
    openEvents();
    game.waitForPopup("GenericTipPopup");
    EXPECT_EQ(stored("TARGET_NODE_NOT_FOUND"), "tickets_counter");
    photograph("GenericTipPopup.balances");

    // Back from the background the bubble is shown afresh.
    const PopupScene* before = sceneStack().currentPopup.get();
    game.background();
    game.foreground();
    game.waitForPopup("GenericTipPopup");
    EXPECT_NE(sceneStack().currentPopup.get(), before);

    // The bubble stays until the server has noted the tour: a failed note is tried again from the same button.
    server.reply("UpdateTacticalTutorial", R"({"ResponseMetadata": {"status": 1}})");
    game.tapText(label("tip_got_it"));
    game.waitUntil([&] { return server.calls("UpdateTacticalTutorial").size() == 2; }, "the failed note");
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("GenericTipPopup"));
    ASSERT_NE(manager().getGuidedFlow("tour_events_tip"), nullptr);
    game.tapText(label("tip_got_it"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events_tip") == nullptr; }, "the lower tour to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "903");
    game.waitForNoPopup();
}

TEST_P(TacticalToursJourney, NotNowToNotificationsClosesTheQuestionAndLeavesThemOff)
{
    launch();
    playTheHigherTourToItsQuestion();
    game.tapText(label("tour_notify_no"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events") == nullptr; }, "the higher tour to end");
    game.waitForNoPopup();
    game.waitUntil([] { return engine::eventDispatcher().isEnabled(); }, "the game to take touches again");
    EXPECT_TRUE(server.calls("SetPushToken").empty() || server.calls("SetPushToken").back()["status"] != "enabled");
    EXPECT_TRUE(game.isShown("HudTopLayout3.btn_help"));
    EXPECT_TRUE(manager().getGuidedFlow("tour_events_tip")->isEnabled());
}

TEST_P(TacticalToursJourney, NotNowToTheStyleTourLeavesOutItsExplanationsAndGoesStraightToTheQuestion)
{
    launch();
    openEvents();
    game.waitForPopup("NufQuenbryPopup");
    game.tapText(label("tour_runway_continue"));
    game.waitForPopup("TourPopup");
    game.tapText(label("tour_style_later"));
    bool explained = false;
    game.waitUntil(
        [&] {
            explained =
                explained || sceneStack().getPopupByName("TipPopup") || sceneStack().getPopupByName("TourVideoPopup");
            return game.showsText(localized("tour_notify_body"));
        },
        "the question of notifications");
    EXPECT_FALSE(explained) << "neither how an event runs nor the video tour after \"Not now\"";
    EXPECT_TRUE(sceneStack().isCurrentPopup("TourPopup"));

    // The question still ends the tour as it does after the explanations.
    game.tapText(label("tour_notify_yes"));
    game.waitUntil([] { return manager().getGuidedFlow("tour_events") == nullptr; }, "the higher tour to end");
    game.waitForNoPopup();
    game.waitUntil([] { return engine::eventDispatcher().isEnabled(); }, "the game to take touches again");
    EXPECT_EQ(server.calls("SetPushToken").back()["status"], "enabled");
    EXPECT_EQ(stored("tutorial_902_finished"), "true");
    EXPECT_TRUE(game.isShown("HudTopLayout3.btn_help"));
}

TEST_P(TacticalToursJourney, AWayOutOfTheHubThatTheTourAllowsStartsItAnewAndFreesTheScenesItKeptAway)
{
    launch();
    openEvents();
    game.waitForPopup("NufQuenbryPopup");

    // The fashion feed is not kept away: it opens, and the tour's page goes with the hub.
    SwitchSceneManager::switchScene(SceneType::Stories);
    game.waitForScene("StoriesLevelOne");
    game.waitForNoPopup();
    game.waitUntil([] { return engine::eventDispatcher().isEnabled(); }, "the game to take touches again");
    EXPECT_TRUE(game.isShown("HudTopLayout3.btn_help")) << "the help is back while the tour waits for the hub";

    // With no page of the tour on screen, the scenes that it kept away open again.
    SwitchSceneManager::switchScene(SceneType::Home);
    game.waitForScene("WhatsHotLevelOne");
    EXPECT_NE(manager().getGuidedFlow("tour_events"), nullptr) << "the tour is not over";

    // The next visit to the hub shows the tour from its start.
    openEvents();
    game.waitForPopup("NufQuenbryPopup");
    EXPECT_FALSE(game.isShown("HudTopLayout3.btn_help")) << "the tour is the hub's help again";
    SwitchSceneManager::switchScene(SceneType::Home);
    game.settle();
    EXPECT_EQ(sceneStack().currentSceneName, GetParam().hub) << "the tour keeps its scenes away again";
}

INSTANTIATE_TEST_SUITE_P(Interfaces, TacticalToursJourney,
                         testing::Values(Setting{"Phone", false, "EventsScene", test::kPhone},
                                         Setting{"Tablet", false, "EventsScene", test::kTablet},
                                         Setting{"ClassicPhone", true, "EventLevelOne", test::kPhone},
                                         Setting{"ClassicTablet", true, "EventLevelOne", test::kTablet}),
                         [](const auto& setting) { return setting.param.name; });

} // namespace
} // namespace velloquin
