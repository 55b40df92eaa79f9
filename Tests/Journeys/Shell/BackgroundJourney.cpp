/*
 * Runs the game against the test server and checks what a trip to the background, a killed run or
 * a reload leaves behind. Tests count the requests and pixels in the server's journal, so each
 * count covers the time since the last clearJournal, or since the launch where it is not called.
 * The Interrupted suites hold back one reply, go away and come back while the load is unfinished,
 * and end by checking that one more return stays quiet. Tests about killed runs play them with
 * inEarlierRun and look at what the next launch reports.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Scene/Node.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Shell/ShellJourney.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace velloquin {
namespace {

class BackgroundJourney : public test::ShellJourney {
protected:
    // The clock is moved between the two calls, so the seconds count as absence rather than as
    // play.
    void beAwayFor(int seconds)
    {
        game.background();
        game.skipTime(seconds);
        game.foreground();
        game.settle();
    }

    // The loaded flag is still true from the old session when reloadGame is called, so
    // waitForNextLoad first waits for it to drop. Waiting for a finished load alone could succeed
    // at once.
    void reload()
    {
        application().reloadGame();
        waitForNextLoad();
    }
};

TEST_F(BackgroundJourney, AReturnRefreshesWithoutALoadingScreen)
{
    launchAndLoad();
    server.clearJournal();
    game.background();
    game.foreground();
    // The expectation sits inside the condition, so it is checked on every try: a loading scene
    // that shows only briefly fails the test too.
    game.waitUntil([&] {
        EXPECT_FALSE(game.find("LoadScene"));
        return !server.calls("GetStoreData").empty();
    });
    game.settle();

    EXPECT_EQ(server.pixels("Exit").size(), 1U);
    EXPECT_TRUE(server.pixels("Return").empty());
    EXPECT_EQ(server.calls("GetUserData").size(), 1U);
    EXPECT_EQ(server.calls("GetGarments").size(), 1U);
    EXPECT_EQ(HudTopLayout::launchCount, 2);
}

TEST_F(BackgroundJourney, ALongAbsenceStartsANewPixelSessionAndALongerOneReloads)
{
    // An absence of 900 seconds stays under the limit of 1000 and gives a Return pixel without a
    // popup. One of 1001 seconds exceeds it and must bring up the popup whose button reloads.
    server.setGameData(R"({"inactivity_time_limit": 1000})");
    launchAndLoad();
    beAwayFor(900);
    EXPECT_EQ(server.pixels("Return").size(), 1U);
    EXPECT_EQ(game.popupName(), "");

    beAwayFor(1001);
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Reload");
    waitForNextLoad();
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(BackgroundJourney, AKillInTheForegroundIsReportedByTheNextLaunch)
{
    // The earlier run is killed without going to the background first, and that is what the next
    // launch must report, exactly once.
    game.inEarlierRun([&] {
        launchAndLoad();
        game.killEarlierRun();
    });
    launchAndLoad();

    EXPECT_EQ(events("failed_shutdown").size(), 1U);
    EXPECT_EQ(userId(), 1001);
}

TEST_F(BackgroundJourney, AFailedCheckInAKilledRunFailsTheTest)
{
    // A failed check inside the earlier run must reach this test as an exception. Were it recorded
    // here directly, ADD_FAILURE would fail this test even though the exception is thrown as
    // expected.
    const auto killedAfterAFailure = [&] {
        game.inEarlierRun([&] {
            launchAndLoad();
            ADD_FAILURE() << "planted in the earlier run";
            game.killEarlierRun();
        });
    };
    EXPECT_THROW(killedAfterAFailure(), std::runtime_error);
}

TEST_F(BackgroundJourney, ACrashIsLeftToTheCrashReporterAndTheNextKillIsReportedAgain)
{
    // Three runs in a row: the first leaves a crash file, so the second launch reports no failed
    // shutdown. The second leaves none, so the third launch must report one, which it would not do
    // if the first file still counted.
    game.inEarlierRun([&] {
        launchAndLoad();
        // What the Java machine leaves as it dies of a fatal signal.
        std::ofstream(game.dataFolder() / "crash.log") << "SIGSEGV";
        game.killEarlierRun();
    });
    game.inEarlierRun([&] {
        launchAndLoad();
        EXPECT_TRUE(events("failed_shutdown").empty());
        game.killEarlierRun();
    });
    launchAndLoad();

    EXPECT_EQ(events("failed_shutdown").size(), 1U);
}

TEST_F(BackgroundJourney, AnEarlierRunThatCrashesKeepsTheJavaMachinesReportForTheFailure)
{
    const std::string report = "SIGSEGV in _int_malloc";
    std::string failure;
    try {
        game.inEarlierRun([&] {
            // What the Java machine leaves as it dies of a fatal signal.
            std::ofstream(game.dataFolder() / "crash.log") << report;
            // The stream above is a temporary, so the report is flushed and closed before this
            // statement. SIGKILL cannot be caught, so the run ends here without any cleanup.
            std::raise(SIGKILL);
        });
    } catch (const std::runtime_error& problem) {
        failure = problem.what();
    }
    // The match holds iterators into failure, so that string must outlive it and stay unchanged
    // until the last use of kept.
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(failure, kept,
                                  std::regex("^The earlier run crashed of signal 9 .*; its report is "
                                             "kept in (.+)$")))
        << failure;
    std::ifstream copy(kept[1].str());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), report);
    // The path comes from the message itself, and the copy is removed only after it has been
    // compared.
    std::filesystem::remove(kept[1].str());
}

// The parameter is the name of the call whose reply is held.
class InterruptedInstall : public BackgroundJourney, public testing::WithParamInterface<std::string> {};

TEST_P(InterruptedInstall, GoesOnAfterTheReturn)
{
    game.holdReply(GetParam());
    game.launch({.newInstall = true});
    // The request must have reached the server before the game goes away, or the trip could come
    // before the step under test.
    waitForCalls(GetParam());
    game.background();
    game.foreground();
    game.releaseReplies();

    waitUntilLoaded();
    expectAQuietReturn();
}

// The parameter doubles as the test's suffix, as in GoesOnAfterTheReturn/Poll, so new entries must
// be unique and hold only characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(At, InterruptedInstall,
                         testing::Values("Poll", "GetInstallAction", "InitializeUser", "GetUserData", "GetGarments",
                                         "GetStoreData"),
                         [](const auto& step) { return step.param; });

/// Whether the held first reply is let go while the game is away, or only after it has returned.
class InterruptedFirstRequest : public BackgroundJourney, public testing::WithParamInterface<bool> {};

TEST_P(InterruptedFirstRequest, IsSentAgainAndLeavesTheNextReturnQuiet)
{
    game.holdReply("GetUserData");
    // launchAndLoad would never return here, since the load cannot end while the user data is
    // held.
    beginLaunch();
    returnWhileTheUserDataIsHeld(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ReleasedInTheBackground, InterruptedFirstRequest, testing::Bool());

using test::OlderFlowJourney;

TEST_F(OlderFlowJourney, AGuestCanStartAfterATripToTheBackground)
{
    game.launch({.newInstall = true});
    game.waitFor("WelcomeScene.btn_2");
    game.background();
    game.foreground();
    game.settle();
    game.tap("WelcomeScene.btn_2");

    waitUntilLoaded();
    EXPECT_EQ(server.calls("LaunchGame").size(), 2U);
}

class InterruptedGuest : public OlderFlowJourney, public testing::WithParamInterface<bool> {};

TEST_P(InterruptedGuest, LeavesTheNextReturnQuiet)
{
    game.launch({.newInstall = true});
    game.waitFor("WelcomeScene.btn_2");
    // Held before the tap, because the tap sets off the login that asks for the user data.
    game.holdReply("GetUserData");
    game.tap("WelcomeScene.btn_2");
    returnWhileTheUserDataIsHeld(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ReleasedInTheBackground, InterruptedGuest, testing::Bool());

TEST_F(OlderFlowJourney, AReturnDuringTheFirstRequestOfAReloadLeavesTheNextReturnQuiet)
{
    launchAndLoad();
    game.holdReply("GetUserData");
    application().reloadGame();
    // The launch has already made one GetUserData call and the journal is not cleared, so a wait
    // for one would end at once.
    waitForCalls("GetUserData", 2);
    game.background();
    game.foreground();
    game.releaseReplies();

    waitUntilLoaded();
    expectAQuietReturn();
}

/// A reload's first poll waits in the client's queue behind a call that the server is slow to answer, and the trip to
/// the background empties the queue: the poll goes out again, and the reload goes on once the slow call is answered.
TEST_F(OlderFlowJourney, AReloadWhoseFirstPollTheBackgroundDropsGoesOnAfterTheReturn)
{
    launchAndLoad();
    server.clearJournal();
    game.holdReply("GetUserInbox");
    callServer(this, "GetUserInbox", {}, [](const GameJSONValue&, bool, bool) {});
    server.awaitCalls("GetUserInbox");
    game.openLink("Scene=StoriesLevelOne&SecondaryScene=ArticleLevelTwo");
    game.waitFor("LoadingScene");
    game.background();
    game.foreground();
    game.releaseReplies();

    // The journal was cleared after the launch, so this call can only be the reload's and shows
    // that it got past its first poll.
    waitForCalls("GetUserData");
    waitUntilLoaded();
    EXPECT_FALSE(game.find("LoadingScene"));
    expectAQuietReturn();
}

TEST_F(BackgroundJourney, ReloadsLeaveNothingBehind)
{
    launchAndLoad();
    // Three reloads asked for in a row must become one load: one GetUserData from the launch and
    // one from the reload make two.
    application().reloadGame();
    application().reloadGame();
    reload();
    EXPECT_EQ(server.calls("GetUserData").size(), 2U);
    // The baseline is taken after a reload, so like is compared with like. A single node left
    // behind by each round would add up to three.
    const int nodes = engine::Node::liveCount();

    for (int round = 0; round < 3; ++round)
        reload();

    EXPECT_EQ(engine::Node::liveCount(), nodes);
    EXPECT_EQ(userId(), 1001);
    EXPECT_TRUE(server.calls("GetUTK").empty());
}

/// How the session's token looks when a reload begins, and whether the reload must fetch another.
struct TokenAtReload {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    std::string (*form)(const std::string& token);
    bool isFetched;
};

class ReloadToken : public BackgroundJourney, public testing::WithParamInterface<TokenAtReload> {};

TEST_P(ReloadToken, DecidesWhetherTheReloadAsksForANewOne)
{
    launchAndLoad();
    const std::string token = HudTopLayout::getUserUTK();
    HudTopLayout::setUserUTK(GetParam().form(token), false);
    server.clearJournal();

    reload();

    EXPECT_EQ(server.calls("GetUTK").size(), GetParam().isFetched ? 1U : 0U);
    EXPECT_EQ(userId(), 1001);
    // With a token "abc", StoredForm sets "1001:abc" and the reload must bring back "abc" without
    // a fetch. A fetched token need not equal the old one, so it is not compared.
    if (!GetParam().isFetched) {
        EXPECT_EQ(HudTopLayout::getUserUTK(), token);
    }
}

INSTANTIATE_TEST_SUITE_P(
    With, ReloadToken,
    testing::Values(TokenAtReload{"Plain", [](const std::string& token) { return token; }, false},
                    TokenAtReload{"StoredForm", [](const std::string& token) { return "1001:" + token; }, false},
                    TokenAtReload{"Empty", [](const std::string&) { return std::string(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundJourney, AReloadForgetsTheTutorialProgressThatItFrees)
{
    launchAndLoad();
    ModelsCache::singleton()->storeModels(
        parseJson(R"([{"$": "UserTutorialProgressTrackerData", "id": 1001, "state": 6}])"));
    game.settle();
    // Shows that the state was really taken up, so that the -1 below means it was forgotten and
    // not that it was never there.
    ASSERT_EQ(application().getUserTutorialState(), 6);
    // With the reply held, the reload cannot bring in new user data before the check.
    game.holdReply("GetUserData");
    application().reloadGame();
    game.step(2);

    EXPECT_EQ(application().getUserTutorialState(), -1);
}

TEST_F(BackgroundJourney, PixelsFromOtherThreadsWaitForTheirFlag)
{
    launchAndLoad();
    // The queued pixel must survive the first settle unsent, and the same one goes out once the
    // flag is set.
    HudTopLayout::addToNativePixlogQueue({{"action_item", "video"}, {"status", "started"}});
    game.settle();
    EXPECT_TRUE(events("video").empty());

    HudTopLayout::setShouldProcessNativePixlogQueue(true);
    game.settle();
    EXPECT_EQ(eventFields("video", "status"), Texts{"started"});
}

} // namespace
} // namespace velloquin
