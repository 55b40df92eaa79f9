// The account popup's settings that reach beyond it: sharing the location, the interface and avatar versions, which
// restart the game, and clearing the cache, which ends it.
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

// Drives the account popup in a running game and checks what its settings leave behind in the
// preferences, the calls to the server and the state of the rows. Each test opens the popup, taps
// a row by its enum value, answers the dialog if one comes, and then waits for a popup name, an
// alert or the game's loaded flag before it checks anything. Server replies and the outcomes of
// outside services are set before the tap that needs them.
class AccountSettingsJourney : public test::AccountJourney {
protected:
    // Launches only when no HUD is found, so a second call within one test keeps the running game,
    // and its account argument is then ignored.
    void open(const std::string& account = "{}")
    {
        if (!game.find("HudTopLayout"))
            game.launch({.account = account});
        game.openLink("SecondaryScene=AccountInfoPopup");
        game.waitForPopup("AccountInfoPopup");
    }

    // Looks the popup up anew on every call, because a confirmation dialog takes its place and a
    // new one is made afterwards. Wait for the popup by name first, and don't keep the reference
    // across a dialog.
    static AccountInfoPopup& popup() { return *sceneStack().currentPopupAs<AccountInfoPopup>(); }

    void tapRow(AccountInfoPopup::AccountButton row)
    {
        PlacableButton* button = popup().buttonOf(row);
        // A fatal assertion returns from this helper only; the calling test runs on.
        ASSERT_NE(button, nullptr);
        // The scroll target is named after the button's parent: a parent called "row" gives
        // "row.btn". The row is brought into view before the tap.
        game.scrollTo(button->getParent()->getName() + ".btn");
        game.tap(*button);
    }
};

TEST_F(AccountSettingsJourney, SharingTheLocationAsksFirstAndAFailureSaysSo)
{
    open();
    game.script(test::OutsideService::Location, test::Outcome::Failure);
    tapRow(AccountInfoPopup::AccountButton::Location);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(text("localization_ok"));
    // The failure arrives as a platform alert, not as a popup, so it is awaited and answered by
    // other calls than the dialog before it.
    EXPECT_EQ(game.waitForAlert().message, text("location_service"));
    game.answerAlert(text("localization_ok"));
    game.settle();
    EXPECT_FALSE(loadLocationSharingEnabled());

    game.script(test::OutsideService::Location, test::Outcome::Success);
    tapRow(AccountInfoPopup::AccountButton::Location);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(text("localization_ok"));
    game.waitForPopup("AccountInfoPopup");
    game.settle();
    EXPECT_TRUE(loadLocationSharingEnabled());
    // popup() finds the popup made after the dialog here, so this checks that a newly built row
    // shows the stored setting.
    EXPECT_TRUE(popup().buttonOf(AccountInfoPopup::AccountButton::Location)->isToggled());

    // Switched off at once, with no question.
    tapRow(AccountInfoPopup::AccountButton::Location);
    game.settle();
    EXPECT_FALSE(loadLocationSharingEnabled());
    EXPECT_EQ(game.popupName(), "AccountInfoPopup");
}

TEST_F(AccountSettingsJourney, TheInterfaceSwitchForgetsTheLookAndRestartsInTheOtherVersion)
{
    open();
    // Stores a value other than -1 first, so that the -1 read later proves that the switch dropped
    // it.
    setPrefsLong("default_hair", 2103);
    tapRow(AccountInfoPopup::AccountButton::SwitchUI);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(text("account_popup_modern_line1")));
    game.tapText(upper("sure"));
    // The old game still counts as loaded right after the tap. Waiting for the flag to fall first
    // keeps the later wait for a loaded game from passing at once on the old one.
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["switch_ui"], "true");
    EXPECT_EQ(getPrefsLong("default_hair"), -1);
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the classic game");
    game.settle();
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 2);
}

TEST_F(AccountSettingsJourney, AFailedAvatarSwitchStillRestartsInTheSameVersion)
{
    open();
    // Status 1 makes the call fail, yet the restart is still expected; the avatar version read
    // afterwards is 3, not a switched one.
    server.reply("SetUserDetails", R"({"ResponseMetadata": {"status": 1}})");
    tapRow(AccountInfoPopup::AccountButton::UISwitchLayout);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    EXPECT_EQ(HudTopLayout::getUserAvatarVersion(), 3);
}

// The yes of these two dialogs makes them busy until the reply comes, and they ignore the back key.
TEST_F(AccountSettingsJourney, AVersionSwitchWhoseReplyTheBackgroundLostStillRestartsAndSendsItOnce)
{
    open();
    game.holdReply("SetUserDetails", R"({"held": true})"); // the server does not switch
    tapRow(AccountInfoPopup::AccountButton::SwitchUI);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    // The request has to reach the server before the game goes to the background, or there would
    // be no reply on its way to lose.
    server.awaitCalls("SetUserDetails");
    game.background(); // the reply is lost with the requests on their way
    game.foreground();
    // Let go only after the return to the foreground, so the restart has to come about without the
    // reply having arrived in time.
    game.releaseReplies();
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    game.settle();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1u) << "sent again, the switch could switch back";
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 3) << "the version that the server holds";
}

TEST_F(AccountSettingsJourney, AFriendsVisibilityWhoseReplyTheBackgroundLostGivesThePopupBack)
{
    open();
    // Read from the server and not assumed, so the checks hold for either start: with true, the
    // row must still be on after the lost reply and off after the second try.
    const bool visible = server.account()["friends_visibility"].GetBool();
    game.holdReply("SetUserDetails", R"({"held": true})");
    tapRow(AccountInfoPopup::AccountButton::FriendsVisibility);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    server.awaitCalls("SetUserDetails");
    game.background();
    game.foreground();
    game.releaseReplies();
    game.waitForPopup("AccountInfoPopup");
    EXPECT_EQ(popup().buttonOf(AccountInfoPopup::AccountButton::FriendsVisibility)->isToggled(), visible);

    // The switch works again.
    tapRow(AccountInfoPopup::AccountButton::FriendsVisibility);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    game.waitForPopup("AccountInfoPopup");
    EXPECT_EQ(server.account()["friends_visibility"].GetBool(), !visible);
    EXPECT_EQ(popup().buttonOf(AccountInfoPopup::AccountButton::FriendsVisibility)->isToggled(), !visible);
}

TEST_F(AccountSettingsJourney, ClearingTheCacheEndsTheGameAndCancellingKeepsIt)
{
    open();
    tapRow(AccountInfoPopup::AccountButton::ClearCache);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("cancel"));
    game.waitForPopup("AccountInfoPopup"); // made anew, as the dialog took its place
    EXPECT_FALSE(game.hasExited());

    tapRow(AccountInfoPopup::AccountButton::ClearCache);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(text("localization_ok"));
    game.waitUntil([&] { return game.hasExited(); }, "the end of the game");
    // The outer matcher allows exactly one exit call and the inner one exactly one argument, so
    // this also proves that the cancelled dialog asked for no exit.
    EXPECT_THAT(game.serviceCalls("exitGame"), testing::ElementsAre(testing::ElementsAre("true")));

    // Opened again, the game loads anew without the pictures that it let go.
    game.phone().reopen();
    GameApplication::getInstance()->reloadGame();
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    game.settle();
    EXPECT_FALSE(game.hasExited());
    open();
    tapRow(AccountInfoPopup::AccountButton::ClearCache);
    game.waitForPopup("ConfirmationPopup");
}

} // namespace
} // namespace velloquin
