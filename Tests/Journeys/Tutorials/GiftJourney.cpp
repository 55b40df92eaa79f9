// The gift at the end of the new player's tutorial, as its guided flow opens it: the starting amounts in its message,
// "FinalizeUser" once for a tap or the back key, the reward banners and the tours that the reply names.
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/PopupScenes/Tutorials/NufGiftPopup.h"
#include "Network/ActionDataManager.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/OfflineTrip.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/GuidedFlowUtil.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <string>

namespace velloquin {
namespace {

/// A player of the tutorial whose gift is 1500 cash and 25 diamonds.
constexpr const char* kLastStep = R"({"tutorial_id": 1})";

constexpr const char* kGiftFlow = R"({"mandatory_steps": [{"type": "NAVIGATE", "popup": "NufGiftPopup",
    "layout": "generic",
    "scene_data": {"type": "NufGiftPopupSceneData", "title": "nuf_gift_title", "text": "nuf_gift_body",
                   "btn_text_1": "nuf_gift_claim"},
    "btn_1_action_indecies": [1, 2],
    "observe": [{"event": "GIFT", "eval": "*", "action_indecies": [0]}],
    "actions": [{"type": "ENTER_STATE"},
                {"type": "WRITE_DATA", "data_write_path": "sessionData.claimed", "data_type": "long", "increment": true},
                {"type": "ENABLE_TOUCH"}]}]})";

class GiftJourney : public test::Journey {
protected:
    NufGiftPopup& open(desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = kLastStep});
        GuidedFlowManager::singleton()->initGuidedFlow(990, "gift", kGiftFlow, 0);
        GuidedFlowManager::fireEvent("GIFT", "*");
        game.waitForPopup("NufGiftPopup");
        return *sceneStack().currentPopupAs<NufGiftPopup>();
    }

    static std::string stored(const std::string& key) { return GuidedFlowManager::getUtil()->sessionData()[key]; }
    static std::string claimLabel() { return StringUtil::getUpperString(localized("nuf_gift_claim")); }
};

struct Device {
    const char* name;
    desktop::DeviceProfile profile;
};

class GiftOnDevices : public GiftJourney, public testing::WithParamInterface<Device> {};

TEST_P(GiftOnDevices, TheClaimFinalizesThePlayerOnceAndTheRewardsShowAsBanners)
{
    NufGiftPopup& gift = open(GetParam().profile);
    EXPECT_EQ(gift.getStartingCash(), 1500);
    EXPECT_EQ(gift.getStartingDiamonds(), 25);
    EXPECT_TRUE(game.showsText(localized("nuf_gift_body", NufGiftPopup::amountsText(1500, 25))));
    game.waitUntil([&] { return gift.isGiftImageLoaded(); }, "the gift's picture");
    game.settle();
    game.screenshot("NufGiftPopup.loaded");
    const int cashBefore = server.account()["cash"].GetInt();

    game.tapText(claimLabel());
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 1u);
    EXPECT_EQ(stored("claimed"), "1");
    EXPECT_EQ(server.account()["cash"].GetInt(), cashBefore + 1500);
    EXPECT_EQ(server.account()["tutorial_state"].GetInt(), 6);
    game.waitUntil([] { return NotificationManager::getInstance()->isShowing(); }, "the reward banners");
    EXPECT_EQ(game.text("notify.reward.txt_title"), "Your cash has gone up");
    // The banner counts on from the wallet that the bar showed before the gift, not from nought.
    EXPECT_EQ(game.text("notify.reward.txt_num_old"), "was " + StringUtil::FormatWithCommas(cashBefore));
    game.screenshot("NufGiftPopup.banner");
    EXPECT_TRUE(game.showsText("Your diamonds have gone up"));
}

INSTANTIATE_TEST_SUITE_P(Devices, GiftOnDevices,
                         testing::Values(Device{"Phone", test::kPhone}, Device{"Tablet", test::kTablet}),
                         [](const auto& device) { return device.param.name; });

TEST_F(GiftJourney, ARefusedFinalizationShowsNoBannerAndLetsThePlayerTryAgain)
{
    open();
    server.reply("FinalizeUser", R"({"ResponseMetadata": {"status": 1}})");
    game.tapText(claimLabel());
    game.waitUntil([&] { return server.calls("FinalizeUser").size() == 1; }, "the finalization");
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("NufGiftPopup"));
    EXPECT_FALSE(NotificationManager::getInstance()->isShowing());
    EXPECT_TRUE(game.find<PlacableButton>("btn_set_1.btn_1")->isEnabled()) << "the claim can be tried again";

    game.tapText(claimLabel());
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 2u);
    EXPECT_EQ(stored("claimed"), "1") << "the retry sends the claim alone, without the button's flow actions";
}

/// A server notice in place of the finalization's reply ends the claim as a refusal does: the buttons and the back key
/// come back, where the popup stayed over the game with every button off and the back key refused.
TEST_F(GiftJourney, ANoticeInPlaceOfTheFinalizationLetsThePlayerTryAgain)
{
    open();
    server.order("FinalizeUser", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tapText(claimLabel());
    game.answerAlert("OK");
    game.settle();
    ASSERT_TRUE(sceneStack().isCurrentPopup("NufGiftPopup"));
    EXPECT_TRUE(game.find<PlacableButton>("btn_set_1.btn_1")->isEnabled()) << "the claim can be tried again";
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 2u) << "the back key claims";
}

TEST_F(GiftJourney, TheBackKeyClaimsOnceAndARetryOfTheServerGivesNothingMore)
{
    open();
    const int cashBefore = server.account()["cash"].GetInt();
    game.back();
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 1u);
    EXPECT_EQ(stored("claimed"), "1");

    // The tutorial's last step, seen again after a relaunch, asks again: the server gives nothing twice.
    GuidedFlowManager::singleton()->removeAllGuidedFlows();
    GuidedFlowManager::singleton()->initGuidedFlow(991, "gift", kGiftFlow, 0);
    GuidedFlowManager::fireEvent("GIFT", "*");
    game.waitForPopup("NufGiftPopup");
    game.tapText(claimLabel());
    game.waitForNoPopup();
    EXPECT_EQ(server.account()["cash"].GetInt(), cashBefore + 1500);
}

TEST_F(GiftJourney, TheBackKeyWhileTheClaimIsOutClaimsNothingMore)
{
    open();
    game.holdReply("FinalizeUser");
    game.tapText(claimLabel());
    game.waitUntil([&] { return !server.calls("FinalizeUser").empty(); }, "the finalization");
    game.back();
    game.releaseReplies();
    game.waitForNoPopup();
    game.settle();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 1u);
    EXPECT_EQ(stored("claimed"), "1");
}

TEST_F(GiftJourney, AClaimThatTheReturnFromTheBackgroundDropsCanBeMadeAgain)
{
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "by the back key" : "by a tap");
        if (byBackKey) {
            GuidedFlowManager::singleton()->removeAllGuidedFlows();
            GuidedFlowManager::singleton()->initGuidedFlow(991, "gift", kGiftFlow, 0);
            GuidedFlowManager::fireEvent("GIFT", "*");
            game.waitForPopup("NufGiftPopup");
        } else {
            open();
        }
        game.holdReply("FinalizeUser");
        if (byBackKey)
            game.back();
        else
            game.tapText(claimLabel());
        game.waitUntil([&] { return server.calls("FinalizeUser").size() == (byBackKey ? 1u : 0u) + 1; },
                       "the finalization");

        // The player leaves with the claim on its way and comes back offline: the calls still out are given up.
        test::leaveAndComeBackOffline(game);

        ASSERT_EQ(game.popupName(), "NufGiftPopup");
        EXPECT_TRUE(game.find<PlacableButton>("btn_set_1.btn_1")->isEnabled());
        game.tapText(claimLabel());
        game.waitForNoPopup();
        EXPECT_EQ(stored("claimed"), "1") << "the retry sends the claim alone, without the button's flow actions";
    }
}

/// A second trip to the background soon after the first keeps the first poll of the first return, which is still out,
/// and gives up the claim that waits for it: the popup hears of it as of any dropped call.
TEST_F(GiftJourney, AClaimThatAReturnDropsWhileTheFirstPollIsOutCanBeMadeAgain)
{
    open();
    const std::size_t polls = server.calls("Poll").size();
    game.holdReply("Poll");
    game.background();
    game.foreground();
    game.waitUntil([&] { return server.calls("Poll").size() > polls; }, "the first poll of the return");
    ASSERT_TRUE(ActionDataManager::singleton()->isPaused()) << "calls wait for the first poll";

    game.tapText(claimLabel());
    game.step(5);
    EXPECT_TRUE(server.calls("FinalizeUser").empty()) << "the claim waits for the first poll";
    game.background();
    game.foreground();
    game.releaseReplies();
    game.settle();

    ASSERT_EQ(game.popupName(), "NufGiftPopup");
    EXPECT_TRUE(server.calls("FinalizeUser").empty()) << "the dropped claim is not sent";
    EXPECT_TRUE(game.find<PlacableButton>("btn_set_1.btn_1")->isEnabled());
    game.tapText(claimLabel());
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("FinalizeUser").size(), 1u);
}

} // namespace
} // namespace velloquin
