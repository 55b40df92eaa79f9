/*
 * Plays sign-ins, log-outs, refusals and a change of language through the shell, and checks which
 * account ends up loaded, what the server was asked and which dialog is left. The helpers call the
 * login controller or the top bar directly, and the tests then wait for a dialog, an alert or the
 * end of a load. Comparing userId before and after tells whether the player was kept, replaced or
 * signed out, which is id 0. Two parameterised suites repeat the same steps over several notices
 * and refusals, and the last two tests take the older flow, which starts from WelcomeScene.
 */
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/LoginController.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Facebook.h"
#include "Platform/UUIDManagerCPP.h"
#include "Tests/Journeys/Shell/ShellJourney.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using test::OlderFlowJourney;
using testing::Contains;

/// What the shell does with each answer of a sign-in or a change of language. These journeys start them at the calls
/// that the sign-in and language popups make, whose own journeys are under Journeys/Account.
class AccountJourney : public test::ShellJourney {
protected:
    /// A new guest whose loading screen is up and has been paused by "Already have an account?".
    void beginAsGuestWhoHasAnAccount()
    {
        // Held before the launch, so that loading cannot finish before the sign-in button is
        // tapped.
        game.holdReply("GetStoreData");
        game.launch({.newInstall = true});
        waitForCalls("GetStoreData");
        game.tap("btn_signin");
        // Set before the held reply is released, or the load would run on with the guest. Tests
        // that start here rely on the game not being loaded yet.
        application().setLoadingState(LoadingState::Idle);
        game.releaseReplies();
        game.settle();
    }

    static void signInByEmail(const std::string& address)
    {
        LoginController& login = application().getLoginController();
        // The parameters have to be in place before runEmailAuth, which takes no arguments and
        // sends what it finds here.
        login.requestParams = {{"email", address}, {"user_current_binary_version", 2496}};
        login.runEmailAuth();
    }

    void signInWithFacebook()
    {
        // Registered before the login starts, so that its result has somewhere to go. This is the
        // controller's facebookLoggedIn, which signs in, and not the top bar's, which links the
        // account already loaded.
        setFBLoginCallback({&application().getLoginController(), &LoginController::facebookLoggedIn});
        loginToFacebook();
    }

    // Returns with the signed-out dialog up. Tests that hold or replace the reply on the way there
    // call logoutUserWorker themselves, as the dialog cannot come until they have dealt with it.
    void logOut()
    {
        hud().logoutUserWorker();
        game.waitForPopup("ConfirmationPopup");
    }
};

TEST_F(AccountJourney, SigningInByEmailReplacesTheGuest)
{
    const auto owner = server.createAccount(R"({"email": "ada@example.org", "language": "fr"})");
    beginAsGuestWhoHasAnAccount();
    const std::int32_t guest = userId();
    EXPECT_FALSE(application().getIsGameLoaded());

    // This device has never signed in to the account: the owner confirms it by the mail first.
    signInByEmail("ada@example.org");
    EXPECT_EQ(game.waitForAlert().title, "Check your mail");
    game.answerAlert("OK");
    game.settle();
    application().setLoadingState(LoadingState::Idle); // as the loading screen's offer to sign in leaves it
    const velloquin::GameJSONValue mail = server.control("outbox", R"({"to": "ada@example.org"})")[0];
    // Opening the link confirms this device. The same sign-in that ended in an alert above goes
    // through below.
    server.control("open_mail_link", std::string(R"({"link": ")") + mail["link"].GetString() + R"("})");

    signInByEmail("ada@example.org");
    waitUntilLoaded();

    EXPECT_NE(guest, owner.userId);
    EXPECT_EQ(userId(), owner.userId);
    // The stored value joins id and token with a colon: an owner with id 7 and token abc gives
    // "7:abc".
    EXPECT_EQ(UUIDManagerCPP::getInstance()->getUUID("UTK"), std::to_string(owner.userId) + ":" + owner.token);
    EXPECT_EQ(HudTopLayout::getSelectedLanguage(), Language::French);
    EXPECT_THAT(eventFields("user_login", "status"), Contains("login_have_account"));
    // The event names the guest who was replaced, although the owner is the current user by now.
    EXPECT_THAT(eventFields("user_login", "target_user_id"), Contains(std::to_string(guest)));
    EXPECT_EQ(server.calls("GetInstallAction").size(), 1U);
}

TEST_F(AccountJourney, AnUnknownAddressIsLinkedToTheGuestOnRequest)
{
    beginAsGuestWhoHasAnAccount();
    const std::int32_t guest = userId();
    hud().setEmailAccount("new@example.org");
    signInByEmail("new@example.org");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Yes");
    waitUntilLoaded();
    // The answer "Yes" only marks the link as wanted. The address goes to the server with
    // emailLinking, once the new load is done, and that call also takes the mark away.
    ASSERT_TRUE(hud().linkChosen.email);

    hud().emailLinking();
    game.settle();

    EXPECT_EQ(userId(), guest);
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["user_email"], "new@example.org");
    EXPECT_FALSE(hud().linkChosen.email);
}

TEST_F(AccountJourney, ALinkedFacebookUserFindsTheAccountAgainAfterALogout)
{
    beginAsGuestWhoHasAnAccount();
    const std::int32_t player = userId();
    signInWithFacebook();
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Yes");
    waitUntilLoaded();
    hud().facebookLoggedIn();
    game.settle();
    ASSERT_EQ(server.calls("SetUserDetails").size(), 1U);

    // The same login a second time. The account is linked by now, so a popup says so and the count
    // of SetUserDetails stays at 1.
    hud().facebookLoggedIn();
    game.waitFor("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("already linked"));
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1U);

    logOut();
    sceneStack().popAllPopup();
    signInWithFacebook();
    // The game has already been loaded once in this test, so the wait has to be for a further
    // load.
    waitForNextLoad();
    EXPECT_EQ(userId(), player);
}

TEST_F(AccountJourney, EveryLogoutLeadsToAFreshGuest)
{
    launchAndLoad();
    for (int round = 0; round < 3; ++round) {
        const std::int32_t previous = userId();
        // Planted so that the check for empty likes after the log-out has something to catch.
        hud().likes.brands.insert(11);
        logOut();
        EXPECT_EQ(userId(), 0);
        EXPECT_EQ(UUIDManagerCPP::getInstance()->getUUID("UUID"), "0");
        EXPECT_EQ(HudTopLayout::getUserUTK(), "");
        EXPECT_TRUE(hud().likes.brands.empty());
        // Each round adds a log-out of its own to the journal, so the latest entry is the one to
        // compare.
        EXPECT_EQ(server.pixels("UserLogout").back()["old_id"], std::to_string(previous));
        game.screenshot("LoadScene-signed-out");

        game.tapText("New account");
        waitForNextLoad();
        // The server hands out ids in sequence: if the first guest is 5, the three rounds end with
        // 6, 7 and 8.
        EXPECT_EQ(userId(), previous + 1);
    }
}

TEST_F(AccountJourney, ALaunchAfterALogOutThatATripToTheBackgroundCutsShortIsAskedAgain)
{
    launchAndLoad();
    const std::int32_t previous = userId();
    // Held only after the first load, so that it catches the call that the log-out makes.
    game.holdReply("GetInstallAction");
    hud().logoutUserWorker();
    waitForCalls("GetInstallAction");
    game.background();
    game.foreground();
    game.releaseReplies();

    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(hud().getRunningInstallGame());
    // The launch that was cut short must not have shown the dialog as well, so the event is logged
    // once in all.
    EXPECT_EQ(std::ranges::count(eventFields("user_login", "status"), "login_loading_shown"), 1);
    game.tapText("New account");
    waitForNextLoad();
    EXPECT_EQ(userId(), previous + 1);
}

/// A notice that the server sends in place of the launch's answer, which the request layer shows itself.
struct LaunchNotice {
    const char* name;
    int noticeType;
    const char* metadata;
};

class NoticeAtTheLaunch : public AccountJourney, public testing::WithParamInterface<LaunchNotice> {
protected:
    // Has to come before the log-out or launch whose GetInstallAction is to meet the notice.
    void orderTheNotice() { server.order("GetInstallAction", GetParam().noticeType, GetParam().metadata); }

    void readTheNotice()
    {
        EXPECT_EQ(game.waitForAlert().title, "Closed for a moment");
        game.answerAlert("OK");
        game.settle();
    }
};

TEST_P(NoticeAtTheLaunch, AfterALogOutLeavesTheSignedOutDialogBehindIt)
{
    launchAndLoad();
    const std::int32_t previous = userId();
    orderTheNotice();
    hud().logoutUserWorker();
    readTheNotice();

    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(hud().getRunningInstallGame());
    game.tapText("New account");
    waitForNextLoad();
    EXPECT_EQ(userId(), previous + 1);
    // The one call is the log-out's own: neither the answered notice nor the new account leads to
    // another.
    EXPECT_EQ(server.calls("GetInstallAction").size(), 1U);
    EXPECT_FALSE(game.isShown("ConnectionErrorPopup"));
}

TEST_P(NoticeAtTheLaunch, OfANewInstallLeadsOnToTheFirstScreen)
{
    orderTheNotice();
    // The notice stands in the way of the first scene, so launch must not wait for it.
    // readTheNotice answers the alert first.
    game.launch({.newInstall = true, .waitForFirstScene = false});
    readTheNotice();

    waitUntilLoaded();
    EXPECT_NE(userId(), 0);
    EXPECT_EQ(server.calls("GetInstallAction").size(), 1U);
}

// The notices differ in type and in what they carry besides, a link or a hash, but share the title
// that readTheNotice expects.
INSTANTIATE_TEST_SUITE_P(
    Of, NoticeAtTheLaunch,
    testing::Values(
        LaunchNotice{"Alert", 2, R"({"title": "Closed for a moment", "message": "Back soon", "button_text": "OK"})"},
        LaunchNotice{"AlertWithALink", 3,
                     R"({"title": "Closed for a moment", "button_text": "OK", "link": "https://example.org/news"})"},
        LaunchNotice{"AlertWithAHash", 6,
                     R"({"title": "Closed for a moment", "button_text": "OK", "hash": "c0ffee"})"}),
    [](const auto& notice) { return std::string(notice.param.name); });

TEST_F(AccountJourney, AnAccountThatTheServerHasLostStartsAfresh)
{
    // Ordered before the launch, so that its request for the player's data is the one that meets
    // it. The load cannot finish with this account, hence beginLaunch and no wait for a full load.
    server.order("GetUserData", 8, "{}");
    beginLaunch();
    const std::int32_t lost = userId();
    game.waitForPopup("ConfirmationPopup");
    game.tapText("New account");
    waitUntilLoaded();

    EXPECT_EQ(userId(), lost + 1);
    EXPECT_EQ(server.calls("InitializeUser").size(), 1U);
    EXPECT_EQ(game.popupName(), "");
}

/// A refused e-mail sign-in from the signed-out dialog, by what the server said with it.
struct Refusal {
    const char* name;
    /// Of a status-2 order; 0 for a plain refusal that the request layer leaves to the caller.
    int noticeType;
    // For a plain refusal this becomes the reply's ResponseMetadata, otherwise it goes along with
    // the order.
    const char* metadata;
    /// The signed-out loading screen comes up again, to offer the sign-in once more.
    bool asksAgain;
    // A new guest is made without asking: one InitializeUser call, and an id other than the 0 that
    // the log-out left.
    bool makesAGuest;
    // Empty where no alert is expected. It must not be null, as the test reads its first
    // character.
    const char* alertTitle;
};

class RefusedSignIn : public AccountJourney, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedSignIn, AsksAgainOnlyWhereTheServerHasNotTakenOver)
{
    const Refusal& refusal = GetParam();
    launchAndLoad();
    logOut();
    sceneStack().popAllPopup();
    game.settle();
    // The log-out has already logged this event once, so only a rise above the count taken before
    // the sign-in shows that the player was asked again.
    const auto timesAsked = [&] {
        return std::ranges::count(eventFields("user_login", "status"), "login_loading_shown");
    };
    const auto askedBefore = timesAsked();
    if (refusal.noticeType == 0)
        server.reply("EmailAuthUser", std::string(R"({"ResponseMetadata": )") + refusal.metadata + "}");
    else
        server.order("EmailAuthUser", refusal.noticeType, refusal.metadata);

    signInByEmail("nobody@example.org");
    waitForCalls("EmailAuthUser");
    if (*refusal.alertTitle) {
        EXPECT_EQ(game.waitForAlert().title, refusal.alertTitle);
    }
    game.settle();

    EXPECT_EQ(timesAsked() > askedBefore, refusal.asksAgain);
    EXPECT_FALSE(application().getLoginController().getRunningEmailAction());
    EXPECT_EQ(server.calls("InitializeUser").size(), refusal.makesAGuest ? 1U : 0U);
    EXPECT_EQ(userId() != 0, refusal.makesAGuest);
}

// A plain refusal with a message makes a guest and one without a message asks again after an
// alert, as the ordered alert does. The other two orders do neither and leave the player signed
// out.
INSTANTIATE_TEST_SUITE_P(
    By, RefusedSignIn,
    testing::Values(Refusal{"Alert", 2, R"({"title": "Not now"})", true, false, "Not now"},
                    Refusal{"Banned", 5, "{}", false, false, ""},
                    Refusal{"EmailLinkQuestion", 10, "{}", false, false, ""},
                    Refusal{"WithAMessage", 0, R"({"status": 1, "message": "No such account"})", false, true, ""},
                    Refusal{"WithoutAMessage", 0, R"({"status": 1})", true, false, "Loading Account Failed"}),
    [](const auto& refusal) { return std::string(refusal.param.name); });

TEST_F(AccountJourney, AGuestWhoseAddressIsRefusedReadsTheServersReason)
{
    launchAndLoad();
    const std::int32_t guest = userId();
    // The same refusal as WithAMessage above, but met while a guest is loaded: that guest is kept
    // and no new one is made.
    server.reply("EmailAuthUser", R"({"ResponseMetadata": {"status": 1, "message": "No such account"}})");

    signInByEmail("nobody@example.org");
    waitForCalls("EmailAuthUser");
    game.settle();

    // An unreadable refusal would end in the alert that the account failed.
    EXPECT_FALSE(game.alert().has_value());
    EXPECT_EQ(userId(), guest);
    EXPECT_FALSE(application().getLoginController().getRunningEmailAction());
}

TEST_F(AccountJourney, ChangingTheLanguageReloadsInIt)
{
    beginAsGuestWhoHasAnAccount();
    HudTopLayout::setSelectedLanguage(Language::Italian);
    // Holding this reply stops the reload at the step whose status text is checked below.
    game.holdReply("GetGarments");
    game.find<LoadScene>("LoadScene")->changeLanguage();
    waitForCalls("GetGarments", 2);
    game.step(2);

    EXPECT_EQ(server.calls("SetLanguage").back()["language"], "it");
    EXPECT_EQ(game.text("txt_status"), "Caricamento dei capi");
    EXPECT_FALSE(game.isShown("btn_language"));
    game.releaseReplies();
    waitUntilLoaded();
    // The device keeps the language by its English name, while the server was sent the code "it".
    EXPECT_EQ(loadLanguageSetting(), "Italian");
}

TEST_F(OlderFlowJourney, AFacebookUserWithoutAnAccountIsAskedToLinkANewOne)
{
    game.launch({.newInstall = true});
    game.tap("WelcomeScene.btn_1");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(getFBUserName()));
    game.tapText("Yes");
    waitUntilLoaded();
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["facebook_id"], getFBId());
    const std::int32_t player = userId();

    // In this flow the log-out leads back to WelcomeScene, whose first button starts the Facebook
    // login again.
    hud().logoutUserWorker();
    game.tap("WelcomeScene.btn_1");
    waitForNextLoad();

    EXPECT_EQ(userId(), player);
    // Still the first install: the second login found the linked account and created none.
    EXPECT_EQ(server.calls("InstallGame").size(), 1U);
}

TEST_F(OlderFlowJourney, TheButtonsComeBackAfterACancelledFacebookLogin)
{
    game.launch({.newInstall = true});
    game.script(test::OutsideService::Facebook, test::Outcome::Cancel);
    game.tap("WelcomeScene.btn_1");
    game.settle();

    // This tap works only if the cancelled login has given the buttons back. The single
    // InstallGame call below comes from it, as the cancelled attempt sent none.
    game.tap("WelcomeScene.btn_2");
    waitUntilLoaded();
    EXPECT_EQ(server.calls("InstallGame").size(), 1U);
}

} // namespace
} // namespace velloquin
