// A celebrity's front-row link that came with the install: its code waits on the device through the tutorial, the
// offer's set sleeps until the gift is given, then offers the look and claims it; without a code the set ends quietly.
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <string>

namespace velloquin {
namespace {

constexpr const char* kOffer = "promo_front_row";

/// The gift at the end of the tutorial, as the main set opens it.
constexpr const char* kGiftFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufGiftPopup",
    "layout": "generic",
    "scene_data": {"type": "NufGiftPopupSceneData", "title": "nuf_gift_title", "text": "nuf_gift_body",
                   "btn_text_1": "nuf_gift_claim"},
    "btn_1_action_indecies": [1],
    "observe": [{"event": "GIFT", "eval": "*", "action_indecies": [0]}],
    "actions": [{"type": "ENTER_STATE"}, {"type": "ENABLE_TOUCH"}]}]})";

struct Setting {
    const char* name;
    bool classic;
    const char* hub;
    desktop::DeviceProfile profile;
};

class FrontRowOfferJourney : public test::Journey, public testing::WithParamInterface<Setting> {
protected:
    static GuidedFlowManager& manager() { return *GuidedFlowManager::singleton(); }
    static std::string label(const std::string& key) { return StringUtil::getUpperString(localized(key)); }

    /// A player who has named herself and has the second event to go, launched from the link when there is one.
    void launch(const std::string& link)
    {
        const std::string classic = R"("is_classic_ui": true, "is_classic_layout": true, "is_classic_style": true,
                                       "style_screen_version": 2, "multiple_persons_enabled": false, )";
        const std::string account =
            fmt::format(R"({{{}"tutorial_id": {}, "tutorial_state": 3, "instruction_set_ids": [908]}})",
                        GetParam().classic ? classic : "", GetParam().classic ? 2 : 1);
        // The tutorial's own set, which leads a player in it from hub to hub, is not named here: the hub is opened.
        game.launch(
            {.device = {.profile = GetParam().profile}, .account = account, .link = link, .waitForFirstScene = false});
        game.waitUntil([] { return manager().getGuidedFlow(kOffer) != nullptr; }, "the offer's set");
        SwitchSceneManager::switchScene(SceneType::Events);
        game.waitForScene(GetParam().hub);
        ASSERT_NE(manager().getGuidedFlow(kOffer), nullptr);
        EXPECT_FALSE(manager().getGuidedFlow(kOffer)->isEnabled()) << "the offer sleeps through the tutorial";
    }

    void claimTheGift()
    {
        manager().initGuidedFlow(990, "gift", kGiftFlow, 0);
        GuidedFlowManager::fireEvent("GIFT", "*");
        game.waitForPopup("NufGiftPopup");
        game.tapText(label("nuf_gift_claim"));
        game.waitUntil([&] { return server.calls("FinalizeUser").size() == 1; }, "the tutorial's end");
    }
};

TEST_P(FrontRowOfferJourney, TheCodeWaitsForTheTutorialsEndAndIsClaimedFromTheOffer)
{
    launch("Scene=quenbryKey&GoToId=FRONTROW");
    game.settle();
    EXPECT_TRUE(server.calls("ClaimPromo").empty()) << "a player in the tutorial keeps the code";
    EXPECT_EQ(hud().userVariableMap[HudTopLayout::quenbryKey], "FRONTROW");

    claimTheGift();
    game.waitForPopup("NufQuenbryPopup");
    game.settle();
    game.screenshot(std::string("NufQuenbryPopup.front_row.") + (GetParam().classic ? "classic" : "modern"));
    EXPECT_TRUE(manager().getGuidedFlow(kOffer)->isEnabled());
    EXPECT_TRUE(server.calls("ClaimPromo").empty());

    const int cashBefore = server.account()["cash"].GetInt();
    game.tapText(label("nuf_front_row_claim"));
    game.waitForPopup("TourPopup");
    ASSERT_EQ(server.calls("ClaimPromo").size(), 1u);
    EXPECT_EQ(server.calls("ClaimPromo").back()["vq_code"], "FRONTROW");
    EXPECT_EQ(server.account()["cash"].GetInt(), cashBefore + 2500);
    EXPECT_TRUE(game.showsText(localized("nuf_front_row_claimed_body")));
    game.screenshot(std::string("TourPopup.front_row_claimed.") + (GetParam().classic ? "classic" : "modern"));

    game.tapText(label("continue"));
    game.waitUntil([] { return manager().getGuidedFlow(kOffer) == nullptr; }, "the offer to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "908");
    game.waitForNoPopup();
}

TEST_P(FrontRowOfferJourney, LaterLeavesTheCodeOnTheDeviceAndEndsTheOffer)
{
    launch("Scene=quenbryKey&GoToId=FRONTROW");
    claimTheGift();
    game.waitForPopup("NufQuenbryPopup");
    game.tapText(label("nuf_front_row_later"));
    game.waitUntil([] { return manager().getGuidedFlow(kOffer) == nullptr; }, "the offer to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "908");
    EXPECT_TRUE(server.calls("ClaimPromo").empty());
    EXPECT_EQ(hud().userVariableMap[HudTopLayout::quenbryKey], "FRONTROW") << "the next launch claims it";
    game.waitForNoPopup();
}

TEST_P(FrontRowOfferJourney, WithoutACodeTheOfferEndsQuietly)
{
    launch("");
    claimTheGift();
    game.waitUntil([] { return manager().getGuidedFlow(kOffer) == nullptr; }, "the offer to end");
    EXPECT_EQ(server.calls("UpdateTacticalTutorial").back()["instruction_set_id"], "908");
    EXPECT_TRUE(server.calls("ClaimPromo").empty());
    game.waitForNoPopup();
}

INSTANTIATE_TEST_SUITE_P(Interfaces, FrontRowOfferJourney,
                         testing::Values(Setting{"Phone", false, "EventsScene", test::kPhone},
                                         Setting{"Tablet", false, "EventsScene", test::kTablet},
                                         Setting{"ClassicPhone", true, "EventLevelOne", test::kPhone}),
                         [](const auto& setting) { return setting.param.name; });

} // namespace
} // namespace velloquin
