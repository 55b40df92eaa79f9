#include "Data/Json/GameJSONDocument.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shell/ReplyException.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Tests/Journeys/Shell/ShellJourney.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TutorialHost.h"
#include "Utilities/Base64.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kRefusal = R"({"ResponseMetadata": {"status": 1}})";

class TroubleJourney : public test::ShellJourney {
protected:
    /// The launch of a stored player, on a device that has no network.
    void launchOffline()
    {
        game.inEarlierRun([&] { launchAndLoad(); });
        game.start();
        game.goOffline();
        game.phone().launchGame();
    }
};

TEST_F(TroubleJourney, AnOfflineLaunchLoadsOnceTheNetworkIsBack)
{
    launchOffline();
    game.waitFor("ConnectionErrorPopup");
    game.advance(0.5);
    game.screenshot("ConnectionErrorPopup-launch");

    game.goOnline();
    waitUntilLoaded();

    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
    EXPECT_EQ(userId(), 1001);
}

TEST_F(TroubleJourney, RestartingAnOfflineLaunchKeepsTheStoredPlayer)
{
    launchOffline();
    game.waitFor("ConnectionErrorPopup");
    game.goOnline();
    game.tapText("Restart");
    waitUntilLoaded();

    EXPECT_EQ(userId(), 1001);
    EXPECT_TRUE(server.calls("InitializeUser").empty());
}

TEST_F(TroubleJourney, LosingTheNetworkShowsAnAlertUntilItReturns)
{
    launchAndLoad();
    game.goOffline();
    game.waitFor("[=Internet Unavailable]");
    game.goOnline();
    game.waitUntil([&] { return !game.find("ConnectionErrorPopup"); }, "the alert to close");
}

TEST_F(TroubleJourney, TheConnectionDialogTakesTouchesThatATutorialHeldBackAndHandsTheHoldBack)
{
    launchAndLoad();
    // A tutorial's step holds touches back while it waits for its next screen.
    TutorialHost::current().disableTouchUnderLock();
    game.goOffline();
    game.waitFor("[=Internet Unavailable]");
    game.advance(1);
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    // Another step that holds touches back while the dialog is up.
    TutorialHost::current().disableTouchUnderLock();
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());

    game.goOnline();
    game.waitUntil([&] { return !game.find("ConnectionErrorPopup"); }, "the alert to close");
    EXPECT_FALSE(engine::eventDispatcher().isEnabled());
    TutorialHost::current().releaseTouchLock();
}

/// A tutorial's step holds touches back under its lock and a later one lets them through again: before a call fails
/// (the failure gives touches back), or both while the connection dialog of that failure is up.
class TouchLockTroubleJourney : public TroubleJourney, public testing::WithParamInterface<bool> {
protected:
    bool whileTheDialogIsUp() const { return GetParam(); }
};

TEST_P(TouchLockTroubleJourney, TouchesThatTheTutorialLetThroughStayOnWhenTheRetriedDialogGoes)
{
    launchAndLoad();
    if (!whileTheDialogIsUp())
        GuidedFlowManager::disableTouch();
    server.fault("Poll", test::TestServer::Fault::HttpError, test::TestServer::kAlways, 500);
    bool answered = false;
    callServer(this, "Poll", {}, [&](const GameJSONValue&, bool, bool) { answered = true; });
    game.waitFor("[=Connection Error]");
    if (whileTheDialogIsUp()) {
        GuidedFlowManager::disableTouch();
        EXPECT_TRUE(engine::eventDispatcher().isEnabled());
        GuidedFlowManager::enableTouch();
    }
    game.advance(1);

    server.clearFaults();
    game.tapText("RETRY");
    game.waitUntil([&] { return !game.find("ConnectionErrorPopup"); }, "the dialog to go");
    game.settle();

    EXPECT_TRUE(answered);
    EXPECT_TRUE(sceneStack().getLockTouchEnabled());
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
    game.tapText("BY BRAND");
    game.waitFor("btn_2_toggled_active");
    TutorialHost::current().releaseTouchLock();
}

INSTANTIATE_TEST_SUITE_P(BeforeTheCallFails, TouchLockTroubleJourney, testing::Values(false));
INSTANTIATE_TEST_SUITE_P(WhileTheDialogIsUp, TouchLockTroubleJourney, testing::Values(true));

TEST_F(TroubleJourney, WithoutTheRetryPopupsAPlainDialogOffersOneRestart)
{
    server.setToggle("use_new_retry_option", false);
    launchAndLoad();
    application().connectionError();
    application().connectionError();
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Restart");
    waitForNextLoad();

    EXPECT_EQ(game.popupName(), "");
    EXPECT_EQ(server.errorReports("restart_game").size(), 1U);
}

TEST_F(TroubleJourney, WithoutTheRetryPopupsAnOfflineReturnAsksToRetry)
{
    server.setToggle("use_new_retry_option", false);
    launchAndLoad();
    game.background();
    game.goOffline();
    game.foreground();
    game.waitForPopup("ConfirmationPopup");
    game.screenshot("ConfirmationPopup-offline");
    EXPECT_TRUE(game.find("[=Internet Unavailable]"));

    game.goOnline();
    game.tapText("Retry");
    waitForNextLoad();

    EXPECT_EQ(game.popupName(), "");
    EXPECT_EQ(userId(), 1001);
}

TEST_F(TroubleJourney, RefusedGameDataEndsInARestart)
{
    server.reply("GetGarments", kRefusal);
    beginLaunch();
    game.waitFor("[=Connection Error]");
    game.tapText("Restart");
    waitUntilLoaded();

    EXPECT_EQ(server.calls("GetGarments").size(), 2U);
}

TEST_F(TroubleJourney, AStalledLoadOffersARetryAfterAMinute)
{
    game.holdReply("GetUserData");
    beginLaunch();
    waitForCalls("GetUserData");
    game.skipTime(55);
    game.step();
    EXPECT_FALSE(game.isShown("btn_fail"));

    game.advance(6);
    game.screenshot("LoadScene-retry");
    game.tap("btn_fail");
    game.step();
    game.releaseReplies();
    waitUntilLoaded();

    EXPECT_EQ(events("LoadingTimeout").size(), 1U);
    EXPECT_EQ(events("LoadingTimeoutPressed").size(), 1U);
}

TEST_F(TroubleJourney, RefusedUserDataCanOnlyBeLeftByQuitting)
{
    server.reply("GetUserData", R"({"ResponseMetadata": {"status": 1}, "title": "Please update"})");
    beginLaunch();

    EXPECT_EQ(game.waitForAlert().title, "Please update");
    game.answerAlert("Okay");
    EXPECT_TRUE(game.hasExited());
    EXPECT_EQ(game.serviceCalls("openAppPage").size(), 1U);
}

TEST_F(TroubleJourney, AnExceptionIsReportedWithoutTheRepliesSecrets)
{
    launchAndLoad();
    server.reply("Poll", R"({"sid": "SECRET", "utk": "SECRET", "fyber_data": {"key": "SECRET"},
                             "user_email": "SECRET", "country": "US"})");
    callServer(this, "Poll", {}, [](const GameJSONValue& reply, bool, bool) {
        try {
            throw std::string("broken");
        } catch (...) {
            rethrowWithReply("Reader::read()", reply);
        }
    });
    game.waitFor("[=Connection Error]");

    const std::string report = base64_decode(eventFields("cpp_exception", "exception_data").at(0));
    EXPECT_THAT(report, HasSubstr("Reader::read() [s] - exception:[broken] response:"));
    EXPECT_THAT(report, HasSubstr("US"));
    EXPECT_THAT(report, testing::EndsWith("[[END]]"));
    EXPECT_THAT(report, Not(HasSubstr("SECRET")));
}

/// A reload that the retry dialog's own restart did not ask for, here a link's, forgets the failed calls behind the
/// dialog: the dialog goes with them, rather than retrying nothing with its buttons off over the new session.
TEST_F(TroubleJourney, AReloadFromALinkTakesTheRetryDialogOfTheCallsItForgets)
{
    launchAndLoad();
    server.fault("GetUserInbox", test::TestServer::Fault::HttpError, test::TestServer::kAlways, 500);
    callServer(this, "GetUserInbox", {}, [](const GameJSONValue&, bool, bool) {});
    game.waitFor("[=Connection Error]");
    server.clearFaults();

    game.openLink("SecondaryScene=Clan&GoToId=0");
    waitForNextLoad();
    game.settle();

    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
}

/// A catalogue that cannot be had leaves the load waiting for the restart. A call that fails once and then goes
/// through must not take that restart away.
TEST_F(TroubleJourney, ALoadWithoutACatalogueWaitsForTheRestartWhateverCallsGoThroughMeanwhile)
{
    server.fault(".bin", test::TestServer::Fault::Corrupt, test::TestServer::kAlways);
    beginLaunch();
    game.waitFor("[=Connection Error]");
    server.clearFaults();
    server.fault("GetUserInbox", test::TestServer::Fault::HttpError, 1, 500);
    bool answered = false;
    callServer(this, "GetUserInbox", {}, [&](const GameJSONValue&, bool success, bool) { answered = success; });
    game.waitUntil([&] { return answered; }, "the inbox");
    game.settle();

    ASSERT_TRUE(game.isShown("ConnectionErrorPopup"));
    EXPECT_FALSE(application().getIsGameLoaded());
    game.tapText("RESTART");
    waitUntilLoaded();
    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
}

/// A restart asked for while the dialog of failed calls is up, as when a catalogue cannot be had, takes that dialog's
/// place: the calls that go through again afterwards must not take it away.
TEST_F(TroubleJourney, ARestartAskedForBehindTheDialogOfFailedCallsTakesItsPlace)
{
    launchAndLoad();
    server.fault("GetUserInbox", test::TestServer::Fault::HttpError, test::TestServer::kAlways, 500);
    callServer(this, "GetUserInbox", {}, [](const GameJSONValue&, bool, bool) {});
    game.waitFor("[=RETRY]");
    application().connectionError();
    server.clearFaults();
    game.advance(70);

    ASSERT_TRUE(game.isShown("ConnectionErrorPopup"));
    EXPECT_FALSE(game.isShown("[=RETRY]"));
    game.tapText("RESTART");
    waitForNextLoad();
    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
}

/// The network comes back in the frame in which a call that keeps its failure to itself fails for the fourth time
/// offline: the dialog of failed calls takes the offline dialog's place, and the offline dialog's going must not take
/// it away too, or nothing would send the call again and every later call would wait behind it for good.
TEST_F(TroubleJourney, TheNetworksReturnLeavesTheDialogOfACallThatFailedOffline)
{
    launchAndLoad();
    game.goOffline();
    game.waitFor("[=Internet Unavailable]");
    bool rulesAnswered = false;
    callServer(this, "GetRestrictedGarments", {{"event_id", "1"}},
               [&](const GameJSONValue&, bool success, bool) { rulesAnswered = success; });
    // A page that slides holds the work queue, so that the dialog of the fourth failure and the offline dialog's
    // going wait for the same frame, as they do by chance when the network returns in the frame of that failure.
    WorkQueue::getInstance()->setPaused(true);
    game.waitUntil([&] { return server.calls("GetRestrictedGarments").size() == 4; }, "the fourth attempt");
    game.advance(1);
    game.goOnline();
    WorkQueue::getInstance()->setPaused(false);
    game.settle();

    EXPECT_TRUE(game.isShown("[=RETRY]"));
    bool inboxAnswered = false;
    callServer(this, "GetUserInbox", {}, [&](const GameJSONValue&, bool success, bool) { inboxAnswered = success; });
    game.waitUntil([&] { return rulesAnswered && inboxAnswered; }, "both replies", 10);
    game.settle();
    EXPECT_FALSE(game.find("ConnectionErrorPopup"));
    EXPECT_EQ(server.calls("GetRestrictedGarments").size(), 5U);
}

/// A notice on the first poll of a reload leaves the calls dropped and the loading waiting: only the restart leads on,
/// and the return of the connection must not take it away.
TEST_F(TroubleJourney, TheRestartAfterANoticeOnTheFirstPollOutlastsTheNetworksReturn)
{
    launchAndLoad();
    server.order("Poll", 3, R"({"button_text": "OK"})");
    game.openLink("SecondaryScene=Clan&GoToId=1");
    EXPECT_EQ(game.waitForAlert().title, "Notice");
    game.answerAlert("OK");
    game.waitFor("ConnectionErrorPopup");

    game.goOffline();
    game.advance(1);
    game.goOnline();
    game.advance(1);
    ASSERT_TRUE(game.find("ConnectionErrorPopup"));

    server.clearJournal();
    game.tapText("Restart");
    waitForNextLoad();
    EXPECT_EQ(server.calls("GetUserData").size(), 1U);
}

} // namespace
} // namespace velloquin
