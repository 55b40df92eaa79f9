/*
 * Plays first and later launches against the test server and checks which account, token and
 * requests come of them, and what the player sees meanwhile. Tests that need stored state create
 * it in an earlier run, sometimes damage it, and launch again on the same data folder. Holding the
 * reply to GetStoreData stops the load at a known step, so that the loading scene can be checked
 * and captured. The look suites repeat this on a phone and a tablet profile.
 */
#include "Platform/LocalData.h"
#include "Platform/Preferences.h"
#include "Platform/UUIDManagerCPP.h"
#include "Tests/Journeys/Shell/ShellJourney.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace velloquin {
namespace {

using StartUpJourney = test::ShellJourney;
using test::OlderFlowJourney;
using testing::Contains;
using testing::IsSupersetOf;

TEST_F(StartUpJourney, AReturningPlayerLoadsWithTheStoredToken)
{
    game.holdReply("GetStoreData");
    beginLaunch();
    waitForCalls("GetStoreData");
    game.advance(0.5);
    EXPECT_EQ(game.text("txt_status"), "Loading Stores");
    EXPECT_EQ(application().getLoadProgress(), 380);
    EXPECT_FALSE(game.isShown("btn_signin"));
    game.screenshot("LoadScene-returning");

    game.releaseReplies();
    waitUntilLoaded();

    EXPECT_FALSE(game.find("LoadScene"));
    EXPECT_TRUE(server.calls("GetUTK").empty());
    EXPECT_EQ(server.calls("GetUserData").size(), 1U);
    EXPECT_FALSE(hud().facts.brandIds.empty());
    const Texts steps = eventFields("loading", "state");
    // IsSupersetOf ignores order and allows further steps. The count below is stricter: however
    // long the stores were held, that step may be reported only once.
    EXPECT_THAT(steps, IsSupersetOf({"Initializing", "Loading Filters", "Loading Brands", "Loading Finished"}));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Loading Stores"), 1);
}

TEST_F(StartUpJourney, ANewInstallBecomesAGuestWhoIsTheSamePlayerNextTime)
{
    game.inEarlierRun([&] {
        game.launch({.device = {.language = "de"}, .newInstall = true});
        waitUntilLoaded();
        EXPECT_EQ(server.calls("InitializeUser").at(0)["user_current_binary_version"], "2496");
        EXPECT_EQ(server.calls("SetLanguage").at(0)["language"], "de");
        EXPECT_EQ(server.pixels("Install").size(), 1U);
        EXPECT_EQ(HudTopLayout::launchCount, 1);
    });

    // The options ask for a new install again, yet the stored account must be found: the player is
    // still 1001 and the launch count goes on from 1 to 2.
    game.launch({.newInstall = true});
    waitUntilLoaded();

    EXPECT_EQ(server.calls("InitializeUser").size(), 1U);
    EXPECT_EQ(userId(), 1001);
    EXPECT_EQ(HudTopLayout::launchCount, 2);
    EXPECT_EQ(server.calls("GetUserData").back()["user_current_binary_version"], "2497");
    // The earlier run ended without killEarlierRun, so there is no failed shutdown to report.
    EXPECT_TRUE(events("failed_shutdown").empty());
}

class StartUpLook : public test::ShellJourney, public testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(StartUpLook, TheCoverComesFirstAndThenTheProgress)
{
    game.holdReply("GetStoreData");
    game.launch({.device = {.profile = GetParam()}, .newInstall = true});
    // Taken straight after the launch, before any wait lets the scene move on to the progress.
    game.screenshot("Cover");
    waitForCalls("GetStoreData");
    game.advance(0.5);

    for (const char* button : {"btn_signin", "btn_language", "btn_set_1.btn_support"})
        EXPECT_TRUE(game.isShown(button)) << button;
    game.screenshot("LoadScene");
    game.tap("btn_set_1.btn_support");
    EXPECT_EQ(game.serviceCalls("showFaq").size(), 1U);
}

class WelcomeLook : public OlderFlowJourney, public testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(WelcomeLook, AGuestStartsFromTheWelcomeScene)
{
    game.launch({.device = {.profile = GetParam()}, .newInstall = true});
    game.waitFor("btn_4.txt");
    game.screenshot("WelcomeScene");
    // No account may be asked for until the player taps the button.
    EXPECT_TRUE(server.calls("InstallGame").empty());

    game.holdReply("GetStoreData");
    // Two quick taps must still install only once, as the count of InstallGame calls checks below.
    game.doubleTap("WelcomeScene.btn_2");
    waitForCalls("GetStoreData");
    game.advance(0.5);
    game.screenshot("LoadingScene");
    game.releaseReplies();
    waitUntilLoaded();

    ASSERT_EQ(server.calls("InstallGame").size(), 1U);
    EXPECT_EQ(server.calls("InstallGame")[0]["language"], "en");
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 2);
    EXPECT_FALSE(game.find("WelcomeScene"));
}

// The names follow the order of testing::Values, phone first. A third profile would also be called
// "Tablet", and GoogleTest rejects duplicate names.
std::string deviceName(const testing::TestParamInfo<desktop::DeviceProfile>& info)
{
    return info.index == 0 ? "Phone" : "Tablet";
}

INSTANTIATE_TEST_SUITE_P(On, StartUpLook, testing::Values(test::kPhone, test::kTablet), deviceName);
INSTANTIATE_TEST_SUITE_P(On, WelcomeLook, testing::Values(test::kPhone, test::kTablet), deviceName);

TEST_F(StartUpJourney, ATokenOfAnotherPlayerIsFetchedAnew)
{
    game.inEarlierRun([&] {
        launchAndLoad();
        // Set after the load, so that the load cannot overwrite it. The prefix 77 is not the
        // player's id 1001, so the next launch must fetch a token and store it as "1001:" and the
        // token.
        UUIDManagerCPP::getInstance()->setUTK("77:stolen");
    });
    launchAndLoad();

    EXPECT_EQ(server.calls("GetUTK").size(), 1U);
    EXPECT_EQ(UUIDManagerCPP::getInstance()->getUUID("UTK"), "1001:" + HudTopLayout::getUserUTK());
}

TEST_F(StartUpJourney, DamagedLocalFilesDoNotStopTheNextLaunch)
{
    game.inEarlierRun([&] { launchAndLoad(); });
    // Only the "files" folder is damaged. The preferences lie beside it and stay whole, which is
    // how the player is still 1001 while the launch count starts again at 1.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.dataFolder() / "files")) {
        if (entry.is_regular_file())
            std::ofstream(entry.path()) << "{\"damaged\": [99999999999999999999, \xff";
    }

    launchAndLoad();

    EXPECT_EQ(userId(), 1001);
    EXPECT_EQ(HudTopLayout::launchCount, 1);
    // Each also accepts an empty list, so this limits the kind of problem and does not demand one.
    EXPECT_THAT(game.takeAssetProblems(), testing::Each(testing::StartsWith("damaged file")));
}

TEST_F(StartUpJourney, DamagedPreferencesMakeANewInstall)
{
    // An id that is not a number, a Unicode escape cut short and a stray byte, so neither the id
    // nor the token can be read whole.
    std::ofstream(game.dataFolder() / "preferences.properties") << "Tivro/UUID=12-x\nTivro/UTK=\\u12\n\xff";
    game.launch({.newInstall = true});
    waitUntilLoaded();

    EXPECT_EQ(server.calls("InitializeUser").size(), 1U);
}

TEST_F(StartUpJourney, AKillOnceTheAccountIsStoredKeepsThePlayer)
{
    game.inEarlierRun([&] {
        game.launch({.newInstall = true});
        // The id is 0 until there is an account. Waiting for that alone, and not for the load,
        // puts the kill as early as the account allows.
        game.waitUntil([] { return userId() != 0; }, "the new account");
        game.killEarlierRun();
    });
    game.launch({.newInstall = true});
    waitUntilLoaded();

    EXPECT_EQ(userId(), 1001);
}

TEST_F(StartUpJourney, AnInstallThatWasNeverAnsweredIsReportedByTheNext)
{
    game.inEarlierRun([&] {
        game.holdReply("InitializeUser");
        game.launch({.newInstall = true});
        // The run ends with the request received but unanswered, so this install never learns of
        // an account.
        waitForCalls("InitializeUser");
    });
    game.launch({.newInstall = true});
    waitUntilLoaded();

    // Other login statuses may appear as well, but this one exactly once.
    EXPECT_THAT(eventFields("user_login", "status"), Contains("login_lost_user").Times(1));
}

TEST_F(StartUpJourney, AStoredPromoCodeIsClaimedOnce)
{
    game.inEarlierRun([&] {
        launchAndLoad();
        // Saved after the load, so that the claim is left to the next launch.
        saveQuenbryCode("WELCOME");
    });
    launchAndLoad();

    ASSERT_EQ(server.calls("ClaimPromo").size(), 1U);
    EXPECT_EQ(server.calls("ClaimPromo")[0]["vq_code"], "WELCOME");
    EXPECT_EQ(loadQuenbryCode(), "");
}

TEST_F(StartUpJourney, TheBackKeyOffersToLeaveTheLoadingScreen)
{
    // Keeps the load from finishing before the back key is pressed.
    game.holdReply("GetUserData");
    beginLaunch();
    game.step();
    game.back();
    game.answerAlert("Leave");

    EXPECT_TRUE(game.hasExited());
}

} // namespace
} // namespace velloquin
