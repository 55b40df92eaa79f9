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

/// The last step of the tutorial's own set: the gift, after which the set ends.
constexpr const char* kGiftFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufGiftPopup",
    "layout": "generic",
    "scene_data": {"type": "NufGiftPopupSceneData", "title": "nuf_gift_title", "text": "nuf_gift_body",
                   "btn_text_1": "nuf_gift_claim"},
    "btn_1_action_indecies": [1],
    "observe": [{"event": "GIFT", "eval": "*", "action_indecies": [0]},
                {"event": "REMOVE_POPUP", "eval": "NufGiftPopup", "eval_state": "ACTIVE", "action_indecies": [1, 2]}],
    "actions": [{"type": "ENTER_STATE"}, {"type": "ENABLE_TOUCH"}, {"type": "EXIT_STATE"}]}]})";

struct Setting {
    const char* name;
    bool classic;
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
        // The tutorial's own set, which leads a player in it from hub to hub, is not named here: the shop is opened.
        game.launch(
            {.device = {.profile = GetParam().profile}, .account = account, .link = link, .waitForFirstScene = false});
        game.waitUntil([] { return manager().getGuidedFlow(kOffer) != nullptr; }, "the offer's set");
        game.settle();
        SwitchSceneManager::switchScene(SceneType::Shop);
        game.waitForScene("ShopLevelOne");
        ASSERT_TRUE(sceneStack().currentScene);
        ASSERT_NE(manager().getGuidedFlow(kOffer), nullptr);
        EXPECT_FALSE(manager().getGuidedFlow(kOffer)->isEnabled()) << "the offer sleeps through the tutorial";
    }

    void claimTheGift()
    {
        // Under the name of the modern tutorial's set, whose end the offer waits for.
        manager().initGuidedFlow(904, "nuf_main", kGiftFlow, 0);
        GuidedFlowManager::fireEvent("GIFT", "*");
        game.waitForPopup("NufGiftPopup");
        EXPECT_TRUE(sceneStack().currentScene) << "the gift opens over the shop";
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
                         testing::Values(Setting{"Phone", false, test::kPhone}, Setting{"Tablet", false, test::kTablet},
                                         Setting{"ClassicPhone", true, test::kPhone}),
                         [](const auto& setting) { return setting.param.name; });

} // namespace
} // namespace velloquin
