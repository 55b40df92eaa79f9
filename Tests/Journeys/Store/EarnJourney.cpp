/*
 * Plays the store's earn tab from the player's side: videos, the offer wall and surveys, with the
 * server and the ad partners scripted. A test sets the store data before launch, opens the tab and
 * taps a row found by its title. It then compares what the server recorded, which platform
 * services were called and what the screen shows. Outcomes scripted for a partner must be in place
 * before the step that asks that partner.
 */
#include "Controllers/Store/EarnDiamondsController.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Advertising.h"
#include "Tests/Support/Journey.h"
#include "UI/MainScene.h"

#include <algorithm>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class EarnJourney : public test::Journey {
protected:
    // The store data goes to the server before the launch, so whatever the game reads on starting
    // already reflects it. Tests that must script a partner between the launch and the opening of
    // the tab repeat these steps by hand instead.
    void openEarnTab(const std::string& storeData = "{}", const test::GameDriver::Device& device = {})
    {
        server.control("set_store_data", storeData);
        game.launch({.device = device});
        game.tap("HudTopLayout.btn");
        game.waitForPopup("IAPPlusEarnPopup");
        game.tap("IAPPlusEarnPopup.btn_3");
        game.settle();
    }

    // Looks the controller up again on each call, through the popup now on the stack. Call it
    // afresh after the store has closed and reopened rather than keeping the reference.
    EarnDiamondsController& earn() const
    {
        auto* store = dynamic_cast<IAPPlusEarnPopup*>(sceneStack().getPopupByName("IAPPlusEarnPopup"));
        // The cast also gives null for a popup of another type. Throwing ends the test with a
        // message, where using the null pointer would be undefined behaviour.
        if (!store || !store->getEarnDiamondsController())
            throw std::runtime_error("The store has no earn rows");
        return *store->getEarnDiamondsController();
    }

    // The balance the server holds, which can be ahead of game.diamondsShown() until a reply
    // brings the new total to the client.
    int serverDiamonds() const { return server.account()["diamonds"].GetInt(); }

    /// The partner's server told the game's server of one finished video or offer, and was answered.
    void expectPaidBy(const std::string& partner)
    {
        const auto rewards = server.calls("PartnerReward");
        // A failed assertion leaves only this helper, not the test that called it; it guards the
        // indexing below. The count covers the whole test, so after a second video the helper
        // would fail on 2 rewards.
        ASSERT_THAT(rewards, SizeIs(1));
        EXPECT_EQ(rewards[0]["partner"], partner);
        EXPECT_EQ(rewards[0]["user_id"], std::to_string(server.account()["id"].GetInt()));
        const auto sent = game.serviceCalls("partnerReward");
        ASSERT_THAT(sent, SizeIs(1));
        // The user and transaction ids are taken from the server's record, which ties the
        // partner's message to that very reward rather than to any reward from the same partner.
        EXPECT_THAT(sent[0], ElementsAre(partner, rewards[0]["user_id"], rewards[0]["transaction_id"], "200"));
    }

    /// The "ad_partner" of each pixel of the walk that reads the partner order, "" for one that found none ready.
    std::vector<std::string> partnerPixels() const
    {
        // Keeps the order in which the pixels were sent and skips other events. With hypermx ready
        // the result is {"hypermx"}; with a not-available pixel it is {""}; with neither pixel it
        // is empty. Tests rely on the difference between the last two.
        std::vector<std::string> partners;
        for (const auto& pixel : server.pixels("Event")) {
            if (pixel["action_item"] == "VAD_button_rendered_available")
                partners.push_back(pixel["ad_partner"]);
            else if (pixel["action_item"] == "VAD_button_rendered_not_available")
                partners.emplace_back();
        }
        return partners;
    }

    // The row is found by the title it shows at this moment, so tests wait for WATCH A VIDEO
    // before tapping it; a row without a ready video reads NO VIDEO RIGHT NOW.
    void tapRow(const std::string& title)
    {
        game.scrollTo("EarnIcon.[=" + title + "]");
        game.tap("EarnIcon.[=" + title + "]");
    }
};

TEST_F(EarnJourney, AFinishedVideoIsPaidByItsPartnerAndThanked)
{
    openEarnTab();
    EXPECT_FALSE(game.showsText("COMPLETE OFFERS")) << "the wall needs the server's Promo flag";
    EXPECT_TRUE(game.showsText("TAKE SURVEYS"));
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    game.screenshot("IAPPlusEarnPopup-earn");
    // Taken before the tap because the inbox may have been asked already by now; only the
    // difference tells what the video caused.
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    const int diamonds = serverDiamonds();

    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("playFyberAd"), SizeIs(1));
    expectPaidBy("fyber");
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxCalls + 1);
    // One video pays 2 diamonds. The next check wants the same total on screen, so the new balance
    // must have reached the client as well as the server.
    EXPECT_EQ(serverDiamonds(), diamonds + 2);
    EXPECT_EQ(game.diamondsShown(), diamonds + 2);
    EXPECT_EQ(server.account()["video_view_count"].GetInt(), 1);
    EXPECT_TRUE(game.showsText("THANK YOU"));
    game.tapText("CLOSE");
    game.waitForPopup("IAPPlusEarnPopup");
}

TEST_F(EarnJourney, AVideosInboxReplyThatAServerNoticeAnsweredIsToldOnce)
{
    openEarnTab();
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    // Queued only once the tab is open and the video ready, so that the notice answers the inbox
    // call that follows the video and not an earlier one.
    server.order("GetUserInbox", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    tapRow("WATCH A VIDEO");
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup") << "no dialog of the store's own after the notice";
    EXPECT_FALSE(game.showsText(localized("video_failed_header")));
}

TEST_F(EarnJourney, TheThanksForAVideoOutliveTheStoreThatWaitedForThem)
{
    openEarnTab();
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    // Must come before the tap, or the reply could arrive while the store is still open and the
    // case would not be tried.
    game.holdReply("GetUserInbox");
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    tapRow("WATCH A VIDEO");
    game.waitUntil([&] { return server.calls("GetUserInbox").size() > inboxCalls; }, "the inbox asked after the video");

    // The player closes the store while it waits for the inbox; the reply comes as it pops out, and its thanks stay
    // after the store and its earn list have gone.
    const auto storeIsOnScreen = [] {
        // Searches the layer's children rather than the popup stack: a closing popup is no longer
        // the current one while its node is still sliding out.
        const auto& layer = MainScene::gameLayer()->getChildren();
        return std::any_of(layer.begin(), layer.end(),
                           [](const engine::Node* child) { return dynamic_cast<const IAPPlusEarnPopup*>(child); });
    };
    // Closing comes first and the release second, so that the reply lands during the slide out.
    game.back();
    game.releaseReplies();
    game.waitUntil([] { return sceneStack().isCurrentPopup("ConfirmationPopup"); }, "the thanks");
    // Without this the test could pass with thanks that arrived after the store had gone, which is
    // a different case.
    ASSERT_TRUE(storeIsOnScreen()) << "the thanks came after the store had gone";
    game.waitUntil([&] { return !storeIsOnScreen(); }, "the store to have popped out");
    game.settle();
    EXPECT_TRUE(game.showsText("THANK YOU"));
    game.tapText("CLOSE");
    game.waitForNoPopup();
}

TEST_F(EarnJourney, AVideoWhoseInboxCallAReturnDroppedIsThankedAndLeavesTheRowAtTheCap)
{
    openEarnTab(R"({"video_cap": 1})");
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    game.holdReply("GetUserInbox");
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    tapRow("WATCH A VIDEO");
    game.waitUntil([&] { return server.calls("GetUserInbox").size() > inboxCalls; }, "the inbox asked after the video");
    // Checked before the trip to the background: the partner pays through the server, so the
    // payment does not depend on the inbox reply that is about to be lost.
    expectPaidBy("fyber");
    game.background(); // the inbox reply is lost with the requests on their way
    game.foreground();
    game.releaseReplies();

    // The list asks again: the thanks come, and the player's data that the reply brings says the day's video is
    // watched, where the cached data from before the video offered it again.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("THANK YOU"));
    // One call was dropped and at least one more must follow it: from a baseline of 3, the count
    // has to reach 5 or more.
    EXPECT_GE(server.calls("GetUserInbox").size(), inboxCalls + 2);
    EXPECT_EQ(game.diamondsShown(), serverDiamonds());
    game.tapText("CLOSE");
    game.waitForPopup("IAPPlusEarnPopup");
    // Gives the row a second in which it could wrongly go back to offering a video.
    game.advance(1);
    EXPECT_FALSE(earn().getVideoEligible());
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
    EXPECT_FALSE(game.showsText("WATCH A VIDEO"));
}

TEST_F(EarnJourney, TheVideoThatReachesTheDailyCapLeavesTheRowUnavailable)
{
    openEarnTab(R"({"video_cap": 1})");
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    expectPaidBy("fyber");
    game.tapText("CLOSE");
    game.waitForPopup("IAPPlusEarnPopup");
    EXPECT_FALSE(earn().getVideoEligible());
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
}

TEST_F(EarnJourney, AnAmazonBuildPlaysItsFirstReadyPartnerOfTheServersOrder)
{
    // Fyber is no partner of Amazon builds, so the walk passes over it to AdColony.
    openEarnTab(R"({"video_order": ["fyber", "adcolony", "hypermx"]})", {.javaOptions = {"-Dtivro.amazon=true"}});
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("triggerVideo"), ElementsAre(ElementsAre("")));
    EXPECT_THAT(game.serviceCalls("runHyprMX"), IsEmpty());
    EXPECT_THAT(game.serviceCalls("playFyberAd"), IsEmpty());
    expectPaidBy("adcolony");
    EXPECT_EQ(server.account()["video_view_count"].GetInt(), 1);
    EXPECT_TRUE(game.showsText("THANK YOU"));
}

TEST_F(EarnJourney, OnAnAmazonBuildThePartnersReadinessAndTheServersOrderDecideWhoPlays)
{
    // AdColony comes first in the server's order but has no video: the walk passes over it to HyprMX.
    server.control("set_store_data", R"({"video_order": ["adcolony", "hypermx"]})");
    // Launched by hand, since AdColony's readiness has to change after the launch and before the
    // tab opens.
    game.launch({.device = {.javaOptions = {"-Dtivro.amazon=true"}}});
    game.script(test::OutsideService::AdColonyReadiness, test::Outcome::Failure);
    game.settle();
    // Makes sure the game has noticed the missing video; otherwise the walk could still choose
    // AdColony, the first in the order.
    ASSERT_FALSE(getAdAvailable());
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("IAPPlusEarnPopup.btn_3");
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    // A single pixel, naming the partner that was chosen: passing over AdColony reports nothing.
    EXPECT_THAT(partnerPixels(), ElementsAre("hypermx"));
    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("runHyprMX"), SizeIs(1));
    EXPECT_THAT(game.serviceCalls("triggerVideo"), IsEmpty());
    expectPaidBy("hypermx");
    game.tapText("CLOSE");
    game.waitForPopup("IAPPlusEarnPopup");

    // Once AdColony has a video again, it is first in the order and plays the next one.
    game.script(test::OutsideService::AdColonyReadiness, test::Outcome::Success);
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_THAT(game.serviceCalls("triggerVideo"), ElementsAre(ElementsAre("")));
    // Still the one call from the first video, so the second was not played by HyprMX.
    EXPECT_THAT(game.serviceCalls("runHyprMX"), SizeIs(1));
    // Read directly because expectPaidBy accepts exactly one reward; index 1 is the second
    // video's.
    const auto rewards = server.calls("PartnerReward");
    ASSERT_THAT(rewards, SizeIs(2));
    EXPECT_EQ(rewards[1]["partner"], "adcolony");
    EXPECT_EQ(server.account()["video_view_count"].GetInt(), 2);
}

TEST_F(EarnJourney, AHyprMXWithoutAVideoEndsTheWatchInAnError)
{
    // The game takes HyprMX for ready once the server lists it; only the tap finds it has nothing to show.
    openEarnTab(R"({"video_order": ["hypermx"]})", {.javaOptions = {"-Dtivro.amazon=true"}});
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    game.script(test::OutsideService::HyprMXReadiness, test::Outcome::Failure);
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    tapRow("WATCH A VIDEO");
    game.settle();
    EXPECT_THAT(game.serviceCalls("runHyprMX"), SizeIs(1));
    EXPECT_THAT(server.calls("PartnerReward"), IsEmpty());
    // A watch that ends in an error has earned nothing, so the inbox is not asked.
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxCalls);
    EXPECT_FALSE(earn().getVideoEligible()) << "after an error the row shows as unavailable";
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
}

TEST_F(EarnJourney, AnAmazonOrderThatRunsOutOfNamesOffersNoVideoAndReportsNoPartner)
{
    // The walk passes the one partner, which has no video, to an empty second position: the row is unavailable, and
    // the walk that reads the order, which reports nothing for an empty name, sends no pixel at all.
    server.control("set_store_data", R"({"video_order": ["adcolony"]})");
    game.launch({.device = {.javaOptions = {"-Dtivro.amazon=true"}}});
    game.script(test::OutsideService::AdColonyReadiness, test::Outcome::Failure);
    game.settle();
    game.tap("HudTopLayout.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("IAPPlusEarnPopup.btn_3");
    game.settle();
    game.advance(1);
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
    EXPECT_THAT(partnerPixels(), IsEmpty());
}

TEST_F(EarnJourney, AnOrderWithoutFyberNeverOffersAVideoOnOtherBuilds)
{
    openEarnTab(R"({"video_order": ["hypermx", "adcolony", "vungle"]})");
    game.advance(1);
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
    // Here one not-available pixel is sent, unlike the Amazon order that runs out of names, which
    // sends none.
    EXPECT_THAT(partnerPixels(), ElementsAre(""));
}

TEST_F(EarnJourney, ACancelledVideoEarnsNothingAndSaysSo)
{
    openEarnTab();
    game.waitUntil([&] { return game.showsText("WATCH A VIDEO"); }, "a ready video");
    // Scripted after the video is ready, so the row can be tapped and the cancellation strikes the
    // watch itself.
    game.script(test::OutsideService::Fyber, test::Outcome::Cancel);
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    tapRow("WATCH A VIDEO");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("The video ended before it was finished"));
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxCalls);
}

TEST_F(EarnJourney, AtTheDailyCapTheVideoRowIsUnavailable)
{
    // With a cap of 0 the limit is reached before any video has been watched.
    openEarnTab(R"({"video_cap": 0})");
    game.advance(1);
    EXPECT_TRUE(game.showsText("NO VIDEO RIGHT NOW"));
    EXPECT_FALSE(earn().getVideoEligible());
}

TEST_F(EarnJourney, ATapjoyWallThatNeverAnswersIsGivenFifteenSeconds)
{
    openEarnTab(R"({"promo": true})");
    // Set before the tap, so the wall opens and then gives no answer.
    game.script(test::OutsideService::OfferWall, test::Outcome::Pending);
    tapRow("COMPLETE OFFERS");
    game.settle();
    EXPECT_THAT(game.serviceCalls("tapjoyShowOfferwall"), SizeIs(1));
    // The two advances sit on either side of the limit: at 14 seconds the store is still waiting,
    // and at 15.5 the timer has run out.
    game.advance(14);
    EXPECT_EQ(game.popupName(), "IAPPlusEarnPopup");
    game.advance(1.5);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("OFFERS UNAVAILABLE"));
    EXPECT_FALSE(earn().isOfferTimerRunning());
}

TEST_F(EarnJourney, AnOfferFinishedOnTheWallIsPaidByTapjoyAndAskedFor)
{
    openEarnTab(R"({"promo": true})");
    const size_t inboxCalls = server.calls("GetUserInbox").size();
    const int diamonds = serverDiamonds();
    tapRow("COMPLETE OFFERS");
    game.settle();
    expectPaidBy("tapjoy");
    EXPECT_EQ(server.calls("GetUserInbox").size(), inboxCalls + 1);
    EXPECT_EQ(game.diamondsShown(), diamonds + 10);
    // The timer must stop when the wall is answered as well as when it runs out.
    EXPECT_FALSE(earn().isOfferTimerRunning());
}

TEST_F(EarnJourney, ASurveyIsCountedAndOpened)
{
    openEarnTab();
    tapRow("TAKE SURVEYS");
    game.settle();
    // Stops the test here if no click was recorded, since the next line reads the first one.
    ASSERT_THAT(server.calls("Click"), SizeIs(1));
    EXPECT_EQ(server.calls("Click")[0]["type"], "peanut_labs");
    EXPECT_THAT(game.serviceCalls("openPeanutLabSurvey"), SizeIs(1));
}

} // namespace
} // namespace velloquin
