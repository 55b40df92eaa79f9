// The card of the new player's first entered look, as a guided flow opens it: the look's picture sparkles once it
// has come, the title's band widens with the title, and each button closes the card before the flow hears it.
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Tutorials/NufEventSubmitPopup.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/Quad.h"

#include <fmt/format.h>

#include <string>

namespace velloquin {
namespace {

// Builds a one-step guided flow in JSON, fires the event that opens the card, then taps the card
// or presses the back key as a player would. What came of it is read from three places: the
// scene's nodes, the counters that the flow writes in its session data, and the pixels that the
// test server received. The game has to be launched before the fixture's helpers run, because
// entering a look needs the cached user id and opening the card needs a running flow manager.
constexpr int kEvent = 3;

class FirstLookJourney : public test::Journey {
protected:
    /// Enters a look of one dress for the player, and caches its model as the entry's reply would.
    std::int64_t enterLook()
    {
        const std::string dress = std::to_string(server.product(R"({"type": "Dresses"})").id);
        const std::int64_t look =
            server
                .control("enter_event", fmt::format(R"({{"event_id": {}, "garments": [{}], "user_id": {}}})", kEvent,
                                                    dress, HudTopLayout::getCachedUserID()))["look_id"]
                .GetInt64();
        // The look's id goes in twice, as the model's id and as the picture's file name, hence the
        // numbered placeholders: look 7 gives "id": 7 and a URL ending in /look/#/default/7.png.
        // The card names the look by id alone, so without this model it has no picture to load.
        ModelsCache::singleton()->storeModels(parseJson(fmt::format(
            R"([{{"$": "UserOutfitData", "id": {0}, "event_id": {1}, "avatar_url": "{2}/look/#/default/{0}.png"}}])",
            look, kEvent, server.url())));
        return look;
    }

    /// A flow of one step that opens the card; its buttons count their taps and give touch back.
    void openCard(std::int64_t look, const std::string& subTitle, const std::string& subSubTitle,
                  const std::string& title = "nuf_first_look_title")
    {
        // The index lists count from 0 into "actions": SHOW_CARD runs 0 and enters the state,
        // button 1 runs 1 and 3, button 2 runs 2 and 3. Each button thus raises its own counter
        // before touch comes back, which lets a test tell which one the flow heard and how often.
        const std::string flow = fmt::format(R"({{"mandatory_steps": [{{"type": "NAVIGATE",
            "popup": "NufEventSubmitPopup", "layout": "generic",
            "scene_data": {{"type": "NufEventSubmitPopupSceneData", "title": "{}",
                            "user_outfit_id": {}, "event_id": {}, "sub_title": "{}", "sub_sub_title": "{}",
                            "text": "nuf_first_look_body", "btn_text_1": "nuf_first_look_continue",
                            "btn_text_2": "nuf_first_look_share"}},
            "btn_1_action_indecies": [1, 3], "btn_2_action_indecies": [2, 3],
            "observe": [{{"event": "SHOW_CARD", "eval": "*", "action_indecies": [0]}}],
            "actions": [{{"type": "ENTER_STATE"}},
                {{"type": "WRITE_DATA", "data_write_path": "sessionData.first", "data_type": "long", "increment": true}},
                {{"type": "WRITE_DATA", "data_write_path": "sessionData.second", "data_type": "long", "increment": true}},
                {{"type": "ENABLE_TOUCH"}}]}}]}})",
                                             title, look, kEvent, subTitle, subSubTitle);
        // The flow must be registered before the event is fired, as it is the flow's own observer
        // that answers SHOW_CARD.
        GuidedFlowManager::singleton()->initGuidedFlow(980, "first_look", flow, 0);
        GuidedFlowManager::fireEvent("SHOW_CARD", "*");
        game.waitForPopup("NufEventSubmitPopup");
    }

    // Dereferences the current popup unchecked, so call it only while the card is on top, as it is
    // when openCard returns.
    static NufEventSubmitPopup& card() { return *sceneStack().currentPopupAs<NufEventSubmitPopup>(); }
    // Takes the key without its "sessionData." prefix and gives the counter as text, so one tap
    // reads "1".
    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }

    int firstLookPixels() const
    {
        int count = 0;
        // Both conditions must hold for a pixel to add 1. The item id is compared as text, "3" for
        // this event.
        for (const auto& pixel : server.pixels("Event"))
            count += pixel["action_item"] == "nuf_first_look" && pixel["item_id"] == std::to_string(kEvent);
        return count;
    }

    float bandWidth() const { return game.find<Quad>("title_bg")->getScaledWidth(); }
};

struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

// The device parameter is added here and not in the base, so the plain tests below can share the
// helpers and run once without a parameter.
class FirstLookOnDevices : public FirstLookJourney, public testing::WithParamInterface<Device> {};

TEST_P(FirstLookOnDevices, TheLooksPictureSparklesAndTheFirstButtonClosesBeforeTheFlowHearsIt)
{
    game.launch({.device = {.profile = GetParam().profile}});
    openCard(enterLook(), "nuf_first_look_card_title", "nuf_first_look_card_line");
    NufEventSubmitPopup& popup = card();
    // The picture arrives on its own time after the card opens, so the checks of the content and
    // the sparkle wait for it.
    game.waitUntil([&] { return popup.isAvatarLoaded(); }, "the look's picture");
    game.advance(1);
    game.settle();
    const auto* picture = game.find<DynamicButton>("avatar");
    // Stops the test here if the node is missing, since the next line dereferences it.
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isDisplayingContent());
    EXPECT_NE(PlacableLayout::getChildOfType<engine::ParticleSystem>(picture), nullptr) << "the sparkle";
    EXPECT_TRUE(game.isShown("info.txt_subtitle"));
    game.screenshot("NufEventSubmitPopup.loaded");

    game.tap("btn_set_2.btn_1");
    game.waitForNoPopup();
    EXPECT_EQ(stored("first"), "1");
    EXPECT_EQ(firstLookPixels(), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstLookOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(FirstLookJourney, ALongerTitleWidensItsBandAndAnEmptySecondLineOrTitleHides)
{
    game.launch();
    const std::int64_t look = enterLook();
    openCard(look, "nuf_first_look_card_title", "");
    // Measured while the first card is still open, to be compared with the band of the longer
    // title.
    const float shortBand = bandWidth();
    EXPECT_FALSE(game.isShown("info.txt_subtitle"));
    EXPECT_TRUE(game.isShown("header"));
    // The second button sends no pixel.
    game.tap("btn_set_2.btn_2");
    game.waitForNoPopup();
    EXPECT_EQ(stored("second"), "1");
    EXPECT_EQ(firstLookPixels(), 0);

    // openCard registers the same id and name every time, so the finished flow is cleared before
    // the card is opened again.
    GuidedFlowManager::singleton()->removeAllGuidedFlows();
    // The empty string in last place is the header's title. The band still widens, because it
    // follows the "sub_title" text shown in info.txt_title, not the header.
    openCard(look, "nuf_first_look_card_title_long", "", "");
    EXPECT_FALSE(game.isShown("header")) << "no title, no header";
    game.screenshot("NufEventSubmitPopup.untitled");
    EXPECT_GT(bandWidth(), shortBand);
    const auto* title = game.find<engine::Node>("info.txt_title");
    const auto* band = game.find<Quad>("title_bg");
    // World boxes put both nodes in the same coordinates whatever their parents; a difference of
    // up to 2 is allowed.
    EXPECT_NEAR(title->getWorldBoundingBox().center().x, band->getWorldBoundingBox().center().x, 2)
        << "the band stays centred behind the title";
}

TEST_F(FirstLookJourney, TheBackKeyActsAsTheFirstButtonOnceAndAnUncachedLookIsLookedForAgainOnReturning)
{
    game.launch();
    // No model has this id yet, so the card opens without a picture.
    openCard(424242, "nuf_first_look_card_title", "");
    NufEventSubmitPopup& popup = card();
    game.settle();
    EXPECT_FALSE(popup.isAvatarLoaded());
    // The model gets the id that the card asked for, but its picture is that of a look really
    // entered, so that the server has one to give. The trip to the background and back then makes
    // the card look in the cache again.
    ModelsCache::singleton()->storeModels(
        parseJson(fmt::format(R"([{{"$": "UserOutfitData", "id": 424242, "avatar_url": "{}/look/#/default/{}.png"}}])",
                              server.url(), enterLook())));
    game.background();
    game.foreground();
    game.waitUntil([&] { return popup.isAvatarLoaded(); }, "the look's picture after the return");

    // The second press follows at once, with no wait for the card to close. The counter and the
    // pixel must both stay at one.
    game.back();
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(stored("first"), "1");
    EXPECT_EQ(firstLookPixels(), 1);
}

} // namespace
} // namespace velloquin
