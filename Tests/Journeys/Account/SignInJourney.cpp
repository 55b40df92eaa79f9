// Signing in to an existing closet on a second device: the newer flow's "Already have an account?" popup and the
// older flow's recovery popup, each refused by the server until the owner has confirmed the device by mail.
#include "Layouts/PopupScenes/Account/GenericLoginPopup.h"
#include "Layouts/PopupScenes/Account/LoginPopupScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::Contains;

class SignInJourney : public test::AccountJourney {
protected:
    using test::AccountJourney::AccountJourney;

    static GameApplication& application() { return *GameApplication::getInstance(); }

    void waitUntilLoaded()
    {
        game.waitUntil([] { return application().getIsGameLoaded(); }, "the end of loading");
        game.settle();
    }

    /// A new guest on this device, held on the loading screen, who says they have an account.
    void openFromTheLoadingScreen(desktop::DeviceProfile device = test::kPhone)
    {
        game.holdReply("GetStoreData");
        game.launch({.device = {.profile = device}, .newInstall = true});
        game.waitUntil([&] { return !server.calls("GetStoreData").empty(); }, "the store data");
        game.tap("btn_signin");
        game.releaseReplies();
        game.waitForPopup("GenericLoginPopup");
    }

    static GenericLoginPopup& loginPopup() { return *sceneStack().currentPopupAs<GenericLoginPopup>(); }

    bool continueShown() const { return game.isShown("btn_set_1.btn_1"); }

    std::vector<std::string> loginStatuses() const
    {
        std::vector<std::string> statuses;
        for (const auto& pixel : server.pixels("Event"))
            if (pixel["action_item"] == "user_login")
                statuses.push_back(pixel["status"]);
        return statuses;
    }
};

TEST_F(SignInJourney, TheContinueButtonIsThereOnlyWhileTheAddressReadsAsOne)
{
    openFromTheLoadingScreen();
    EXPECT_FALSE(continueShown());
    EXPECT_TRUE(game.showsText(localizedBuiltin("generic_login_popup_info")));
    typeInto(loginPopup().getTextBox(), "ada@example.org");
    EXPECT_TRUE(continueShown());
    typeInto(loginPopup().getTextBox(), "ada@exampleorg");
    EXPECT_FALSE(continueShown());
    EXPECT_TRUE(game.showsText(localizedBuiltin("generic_login_popup_info")));

    game.back();
    game.waitForNoPopup();
    EXPECT_THAT(loginStatuses(), testing::Not(Contains("login_close_have_ac")));
}

TEST_F(SignInJourney, TheBackKeyClosesThePopupAndTheLoadingGoesOn)
{
    // The loading waits while the popup is up; closed by the back key, the popup left it waiting under nothing.
    openFromTheLoadingScreen();
    game.back();
    game.waitForNoPopup();
    waitUntilLoaded();
    EXPECT_THAT(loginStatuses(), testing::Not(Contains("login_close_have_ac")));
}

TEST_F(SignInJourney, AfterASignOutTheBackKeyLeavesThePopupUpForItsHeaderToStartANewAccount)
{
    // After a sign-out the loading waits for the popup's choice, and the popup has no close: closed by the back key,
    // it left the loading screen waiting under nothing.
    openFromTheLoadingScreen();
    game.tap("header.btn");
    waitUntilLoaded();
    const std::int32_t first = userId();
    hud().logoutUserWorker();
    game.waitForPopup("ConfirmationPopup");
    game.tapText(localizedBuiltin("tivro_successful_signout_sign_in"));
    game.waitForPopup("GenericLoginPopup");
    game.back();
    game.settle();
    EXPECT_TRUE(sceneStack().isCurrentPopup("GenericLoginPopup"));
    game.tap("header.btn");
    waitUntilLoaded();
    EXPECT_EQ(userId(), first + 1);
}

TEST_F(SignInJourney, ASecondDeviceSignsInOnlyOnceTheMailHasConfirmedIt)
{
    const auto owner = server.createAccount(R"({"email": "ada@example.org", "language": "fr", "cash": 4321})");
    openFromTheLoadingScreen();
    typeInto(loginPopup().getTextBox(), "ada@example.org");
    game.tap("btn_set_1.btn_1");
    EXPECT_EQ(game.waitForAlert().title, "Check your mail");
    game.answerAlert("OK");
    game.settle();
    EXPECT_THAT(loginStatuses(), Contains("email_submit"));
    EXPECT_TRUE(server.calls("EmailAuthUser").at(0).has("gid"));

    const auto mail = mails("ada@example.org");
    ASSERT_EQ(mail.size(), 1U);
    EXPECT_EQ(mail[0].subject, "Sign in on a new device");
    EXPECT_EQ(openMailLink(mail[0].link), "The new device may now sign in with ada@example.org.");

    // The sign-in is offered again, remembering the address.
    game.waitForPopup("GenericLoginPopup");
    EXPECT_EQ(loginPopup().getTextBox()->getText(), "ada@example.org");
    ASSERT_TRUE(continueShown());
    game.tap("btn_set_1.btn_1");
    waitUntilLoaded();
    EXPECT_EQ(userId(), owner.userId);
    EXPECT_EQ(HudTopLayout::getSelectedLanguage(), Language::French);
    EXPECT_EQ(game.cashShown(), 4321);
}

TEST_F(SignInJourney, ARefusedAccountCheckGivesThePopupItsButtonsBack)
{
    openFromTheLoadingScreen();
    typeInto(loginPopup().getTextBox(), "ada@example.org");
    const auto expectButtonsBack = [&](size_t checks) {
        game.settle();
        ASSERT_EQ(server.calls("HasTivroAccount").size(), checks);
        EXPECT_EQ(game.popupName(), "GenericLoginPopup");
        for (const char* path : {"header.btn", "btn_set_1.btn_1", "generic_btn_facebook.btn"})
            EXPECT_TRUE(game.find<PlacableButton>(path)->isEnabled()) << path << " after " << checks << " checks";
    };
    constexpr std::string_view kRefusal = R"({"ResponseMetadata": {"status": 1, "message": "Try again later."}})";

    server.reply("HasTivroAccount", kRefusal);
    game.tap("btn_set_1.btn_1");
    expectButtonsBack(1);
    server.reply("HasTivroAccount", kRefusal);
    game.tap("generic_btn_facebook.btn");
    expectButtonsBack(2);
    // A notice that only informs, as the server's alert, gives no reply to the check.
    server.order("HasTivroAccount", 2, R"({"title": "Busy", "message": "Try again later.", "button_text": "OK"})");
    game.tap("btn_set_1.btn_1");
    EXPECT_EQ(game.waitForAlert().message, "Try again later.");
    game.answerAlert("OK");
    expectButtonsBack(3);
    EXPECT_TRUE(server.calls("EmailAuthUser").empty());
    EXPECT_TRUE(server.calls("FacebookUserAuth").empty());

    // The player tries again, and the address goes on to its sign-in.
    game.tap("btn_set_1.btn_1");
    game.settle();
    EXPECT_EQ(server.calls("EmailAuthUser").size(), 1U);
}

/// A server notice on another call drops the account check on its way, and no return follows whose hook would send it
/// again: the popup gets its buttons back as after a refused check, where they stayed off for good.
TEST_F(SignInJourney, AnAccountCheckThatANoticeOnAnotherCallDroppedGivesThePopupItsButtonsBack)
{
    openFromTheLoadingScreen();
    typeInto(loginPopup().getTextBox(), "ada@example.org");
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("btn_set_1.btn_1"); });
    ASSERT_EQ(server.calls("HasTivroAccount").size(), 1U);
    EXPECT_TRUE(server.calls("EmailAuthUser").empty());
    ASSERT_EQ(game.popupName(), "GenericLoginPopup");
    for (const char* path : {"header.btn", "btn_set_1.btn_1", "generic_btn_facebook.btn"})
        EXPECT_TRUE(game.find<PlacableButton>(path)->isEnabled()) << path;
    game.tap("btn_set_1.btn_1");
    game.settle();
    EXPECT_EQ(server.calls("EmailAuthUser").size(), 1U);
}

TEST_F(SignInJourney, FacebookSignsInAfterARefusedAddressCheck)
{
    openFromTheLoadingScreen();
    setFBLoginCallback([] {});
    loginToFacebook();
    game.settle();
    const auto owner = server.createAccount(std::string(R"({"facebook_id": )") + getFBId() + R"(, "cash": 4321})");
    logoutFromFacebook();
    server.createAccount(R"({"email": "ada@example.org"})");

    typeInto(loginPopup().getTextBox(), "ada@example.org");
    server.reply("HasTivroAccount", R"({"ResponseMetadata": {"status": 1, "message": "Try again later."}})");
    game.tap("btn_set_1.btn_1");
    game.settle();
    ASSERT_EQ(server.calls("HasTivroAccount").size(), 1U);

    // The player turns to Facebook instead, whose screen takes the game into the background until it has logged in.
    game.script(test::OutsideService::Facebook, test::Outcome::Pending);
    game.tap("generic_btn_facebook.btn");
    game.background();
    game.foreground();
    game.settle();
    game.script(test::OutsideService::Facebook, test::Outcome::Success);
    waitUntilLoaded();
    EXPECT_EQ(userId(), owner.userId);
    EXPECT_EQ(game.cashShown(), 4321);
    const auto checks = server.calls("HasTivroAccount");
    ASSERT_EQ(checks.size(), 2U);
    EXPECT_EQ(checks[1]["type"], "facebook");
    EXPECT_TRUE(server.calls("EmailAuthUser").empty());
    EXPECT_TRUE(mails("ada@example.org").empty());
}

TEST_F(SignInJourney, ATapWhileTheReturnFromTheBackgroundChecksAgainSendsNoSecondCheck)
{
    openFromTheLoadingScreen();
    typeInto(loginPopup().getTextBox(), "ada@example.org");
    constexpr std::string_view kRefusal = R"({"ResponseMetadata": {"status": 1, "message": "Try again later."}})";

    // A check that the return drops is sent again, and refused: the buttons come back, the sign-in still started.
    game.holdReply("HasTivroAccount");
    server.reply("HasTivroAccount", kRefusal);
    game.tap("btn_set_1.btn_1");
    game.waitUntil([&] { return server.calls("HasTivroAccount").size() == 1; }, "the check");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitUntil([&] { return server.calls("HasTivroAccount").size() == 2; }, "the check sent again");
    game.settle();
    ASSERT_TRUE(game.find<PlacableButton>("btn_set_1.btn_1")->isEnabled());

    // The next return checks again, and the player taps on while that check is out.
    game.holdReply("HasTivroAccount");
    game.background();
    game.foreground();
    game.waitUntil([&] { return server.calls("HasTivroAccount").size() == 3; }, "the check sent again");
    game.tap("btn_set_1.btn_1");
    game.tap("generic_btn_facebook.btn");
    game.settle();
    game.releaseReplies();
    game.settle();
    EXPECT_EQ(server.calls("HasTivroAccount").size(), 3U);
    EXPECT_EQ(server.calls("EmailAuthUser").size(), 1U);
    EXPECT_TRUE(server.calls("FacebookUserAuth").empty());
}

TEST_F(SignInJourney, AfterASignOutTheHeaderStartsANewAccount)
{
    openFromTheLoadingScreen(test::kTablet);
    game.tap("header.btn"); // closes it, and lets the loading go on
    game.waitForNoPopup();
    waitUntilLoaded();
    EXPECT_THAT(loginStatuses(), Contains("login_close_have_ac"));
    const std::int32_t first = userId();
    hud().logoutUserWorker();
    game.waitForPopup("ConfirmationPopup");
    game.tapText(localizedBuiltin("tivro_successful_signout_sign_in"));
    game.waitForPopup("GenericLoginPopup");
    game.tap("header.btn");
    waitUntilLoaded();
    EXPECT_EQ(userId(), first + 1);
}

class RecoveryJourney : public SignInJourney {
protected:
    RecoveryJourney() : SignInJourney({.interfaceVersion = 2}) {}

    void openFromTheWelcomeScreen(desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .newInstall = true});
        game.tap("WelcomeScene.footer.btn_3.btn");
        game.waitForPopup("LoginPopupScene");
    }

    static LoginPopupScene& recovery() { return *sceneStack().currentPopupAs<LoginPopupScene>(); }
};

TEST_F(RecoveryJourney, AnAddressIsCheckedRefusedUntilConfirmedAndThenBringsTheCloset)
{
    const auto owner = server.createAccount(R"({"email": "ada@example.org", "is_classic_ui": true})");
    openFromTheWelcomeScreen();
    typeInto(recovery().getTextBox(), "ada@example");
    game.tap("btn_action_2");
    EXPECT_EQ(game.waitForAlert().title, localizedBuiltin("Invalid Email"));
    game.answerAlert(localizedBuiltin("OK"));
    EXPECT_TRUE(server.calls("EmailAuthUser").empty());

    typeInto(recovery().getTextBox(), "nobody@example.org");
    game.tap("btn_action_2");
    EXPECT_EQ(game.waitForAlert().message, "No account is linked to this e-mail address.");
    game.answerAlert(localizedBuiltin("OK"));

    typeInto(recovery().getTextBox(), "ada@example.org");
    game.tap("btn_action_2");
    EXPECT_EQ(game.waitForAlert().title, "Check your mail");
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(game.popupName(), "LoginPopupScene");
    EXPECT_EQ(recovery().getTextBox()->getText(), "ada@example.org");

    openMailLink(mails("ada@example.org").at(0).link);
    game.tap("btn_action_2");
    waitUntilLoaded();
    EXPECT_EQ(userId(), owner.userId);
    EXPECT_NE(server.calls("EmailAuthUser").back()["user_current_binary_version"], "");
}

TEST_F(RecoveryJourney, FacebookSignsInAtOnceAndClosingGivesTheWelcomeButtonsBack)
{
    openFromTheWelcomeScreen(test::kTablet);
    // While the welcome buttons wait under the popup, their wheels spin where the words of the text buttons were.
    EXPECT_FALSE(game.find<PlacableButton>("WelcomeScene.footer.btn_3.btn")->isEnabled());
    EXPECT_FALSE(game.find("WelcomeScene.footer.btn_3.txt")->isVisible());
    EXPECT_FALSE(game.find("WelcomeScene.footer.btn_4.txt")->isVisible());
    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_TRUE(game.find<PlacableButton>("WelcomeScene.footer.btn_3.btn")->isEnabled());
    EXPECT_TRUE(game.find("WelcomeScene.footer.btn_3.txt")->isVisible());
    EXPECT_TRUE(game.find("WelcomeScene.footer.btn_4.txt")->isVisible());

    setFBLoginCallback([] {});
    loginToFacebook();
    game.settle();
    const auto owner = server.createAccount(std::string(R"({"facebook_id": )") + getFBId() + "}");
    logoutFromFacebook();

    game.tap("WelcomeScene.footer.btn_3.btn");
    game.waitForPopup("LoginPopupScene");
    game.tap("btn_facebook");
    waitUntilLoaded();
    EXPECT_EQ(userId(), owner.userId);
    EXPECT_TRUE(server.calls("FacebookUserAuth").at(0).has("language"));
}

} // namespace
} // namespace velloquin
