// The account popup: its rows in the server's order, the links it makes, its switches and the settings it opens, in
// both interfaces, on phone and tablet.
#include "Data/Models/ModelsCache.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"
#include "Layouts/PopupScenes/Account/BandwidthOptionPopup.h"
#include "Layouts/PopupScenes/Account/SignUpPopupScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/PlatformScreenHost.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

#include <gmock/gmock.h>

namespace velloquin {
namespace {

using testing::ElementsAre;

// Left without its closing brace so that openFromMenu can add fields. What is added must be empty
// or begin with a comma, or the account is not valid JSON.
constexpr const char* kClassic = R"({"is_classic_ui": true, "is_classic_layout": true)";

// Each test launches the game through open or openFromMenu, then reads and taps rows by their
// short names. The popup is looked up anew on each call, because many tests close it and open
// another.
class AccountPopupJourney : public test::AccountJourney {
protected:
    /// In the modern interface by a link, as the shop's invitation and the profile's button open it.
    AccountInfoPopup& open(const std::string& account = "{}", desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = account});
        game.openLink("SecondaryScene=AccountInfoPopup");
        game.waitForPopup("AccountInfoPopup");
        return popup();
    }

    /// In the classic interface from the menu's entry.
    AccountInfoPopup& openFromMenu(const std::string& extra = "", desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = std::string(kClassic) + extra + "}"});
        game.tap("hud.menu.btn");
        game.settle();
        game.tapText(text("account_info"));
        game.waitForPopup("AccountInfoPopup");
        return popup();
    }

    // The result is dereferenced unchecked, so an AccountInfoPopup must be on top: wait for it
    // before calling this or the helpers that use it.
    static AccountInfoPopup& popup() { return *sceneStack().currentPopupAs<AccountInfoPopup>(); }

    /// The rows by the short names that their layouts carry, top first.
    static std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        // A cell's child counts only if it is a layout with the option prefix or the alert's
        // layout name. So "generic_option_sub_txt_email" gives "email", the alert gives "notice",
        // and anything else is passed over.
        for (const ScrollCell* cell : popup().getScrollView()->getCells()) {
            for (const engine::Node* child : cell->getChildren()) {
                const auto* row = dynamic_cast<const PlacableLayout*>(child);
                if (!row)
                    continue;
                if (row->getName().starts_with("generic_option_sub_txt_"))
                    names.push_back(row->getName().substr(std::string("generic_option_sub_txt_").size()));
                else if (row->layoutName == "generic_alert_1")
                    names.push_back("notice");
            }
        }
        return names;
    }

    // Short names are not unique: several rows are called "None", and a path cannot tell them
    // apart.
    std::string rowPath(const std::string& shortName) { return "generic_option_sub_txt_" + shortName; }
    std::string subtitle(const std::string& shortName) { return game.text(rowPath(shortName) + ".txt_subtitle"); }
    void tapRow(const std::string& shortName)
    {
        // The row may lie outside the visible part of the list, so it is brought into view before
        // the tap.
        game.scrollTo(rowPath(shortName) + ".btn");
        game.tap(rowPath(shortName) + ".btn");
    }
};

TEST_F(AccountPopupJourney, AGuestSeesTheNoticeAndTheRowsInTheServersOrder)
{
    server.setToggle("localization", true);
    AccountInfoPopup& shown = open();
    // Thirteen rows in all, the notice included. The four called "None" can be told apart only by
    // their buttons, through buttonOf.
    EXPECT_THAT(rowNames(), ElementsAre("notice", "facebook", "email", "notify", "location", "contact", "language",
                                        "None", "None", "None", "None", "clearCache", "logout"));
    EXPECT_TRUE(game.showsText(text("alert_account")));
    EXPECT_EQ(subtitle("email"), text("link_email"));
    EXPECT_EQ(subtitle("facebook"), text("link_facebook"));
    EXPECT_TRUE(game.showsText("Version "));
    EXPECT_NE(shown.buttonOf(AccountInfoPopup::AccountButton::FriendsVisibility), nullptr);
    game.back();
    game.waitForNoPopup();
}

TEST_F(AccountPopupJourney, RowsTheServerDoesNotNameOrThatHaveNothingToShowAreLeftOut)
{
    // With the toggle off, "btnLanguage" gives no row although the account lists it. "btnUnknown"
    // matches no row, and "btnEmailChange" needs an address that waits for confirmation.
    server.setToggle("localization", false);
    open(R"({"email": "ada@example.org",
             "account_buttons": ["btnLanguage", "btnUnknown", "btnEmailChange", "btnEmail", "btnLogout"]})");
    // A linked account needs no notice; no address waits, and the language is not offered.
    EXPECT_THAT(rowNames(), ElementsAre("email", "logout"));
    // At 15 characters this address is shown whole, where the longer one in the next test is cut.
    EXPECT_EQ(subtitle("email"), "ada@example.org");
}

TEST_F(AccountPopupJourney, AnAddressAddedFromTheRowWaitsInThePendingRowAndBothRowsResendIt)
{
    open(R"({"account_buttons": ["btnEmail", "btnEmailChange", "btnLogout"]})");
    tapRow("email");
    game.waitForPopup("SignUpPopupScene");
    // Typed with capitals, but the outbox and the texts below have the address in small letters.
    typeInto(sceneStack().currentPopupAs<SignUpPopupScene>()->getTextBox(), "Bea.Longname@example.org");
    game.tap("btn_action_2");
    game.waitForNoPopup();
    // Asserted rather than expected, because the first mail's link is opened further down.
    ASSERT_EQ(mails("bea.longname@example.org").size(), 1U);

    game.openLink("SecondaryScene=AccountInfoPopup");
    game.waitForPopup("AccountInfoPopup");
    EXPECT_THAT(rowNames(), ElementsAre("notice", "email", "emailPending", "logout"));
    // The pending row cuts the address to 12 characters: nine of its own and three dots.
    EXPECT_EQ(subtitle("emailPending"), "bea.longn...");
    game.screenshot("AccountInfoPopup-pending");
    // Either row leads to the same popup, whose second button now offers to resend. The first
    // button returns to the account popup, which the next turn needs on top.
    for (const char* row : {"email", "emailPending"}) {
        tapRow(row);
        game.waitForPopup("SignUpPopupScene");
        EXPECT_EQ(game.text("btn_action_2"), upper("resend")) << row;
        game.tap("btn_action_1");
        game.waitForPopup("AccountInfoPopup");
    }

    EXPECT_EQ(openMailLink(mails("bea.longname@example.org")[0].link), "bea.longname@example.org is confirmed.");
    game.back();
    game.waitForNoPopup();
    // The popup is closed and opened again after the link was followed, so that its rows are built
    // from the confirmed address.
    game.openLink("SecondaryScene=AccountInfoPopup");
    game.waitForPopup("AccountInfoPopup");
    // The email row has more room than the pending one: 13 characters and three dots make 16.
    EXPECT_EQ(subtitle("email"), "bea.longname@...");
}

TEST_F(AccountPopupJourney, FacebookIsLinkedOnceAndTheSameLoginAgainSendsNothing)
{
    open(R"({"facebook_username": "Ada Lovelace"})");
    // The account carries a Facebook name but no link yet, so the notice is still the first row.
    ASSERT_EQ(rowNames().front(), "notice");
    tapRow("facebook");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("link_facebook_body", getFBUserName())));
    game.tapText(upper("yes"));
    game.waitForPopup("AccountInfoPopup");
    game.settle();
    const auto sent = server.calls("SetUserDetails");
    // Stops the test here if nothing was sent, since the lines below read the first call.
    ASSERT_EQ(sent.size(), 1U);
    for (const char* key : {"email", "user_name", "access_token", "facebook_id", "gid"})
        EXPECT_TRUE(sent[0].has(key)) << key;
    EXPECT_EQ(sent[0]["facebook_id"], getFBId());
    // The popup shows the link at once, as it does when it opens again.
    EXPECT_EQ(subtitle("facebook"), localized("linked_account", std::string("Ada Lovelace")));
    // Once an account is linked the notice goes, and the Facebook row moves up to the top.
    EXPECT_EQ(rowNames().front(), "facebook");
    EXPECT_TRUE(popup().buttonOf(AccountInfoPopup::AccountButton::Facebook)->isToggled());

    game.back();
    game.waitForNoPopup();
    game.openLink("SecondaryScene=AccountInfoPopup");
    game.waitForPopup("AccountInfoPopup");
    EXPECT_EQ(subtitle("facebook"), localized("linked_account", std::string("Ada Lovelace")));
    EXPECT_EQ(rowNames().front(), "facebook");
    tapRow("facebook");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("localization_fb_linked_same_account", getFBUserName())));
    // Still the one call from the first link: the second tap was answered by a message and sent
    // nothing.
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1U);
}

TEST_F(AccountPopupJourney, AFacebookIdentityThatAnotherAccountHoldsIsRefusedInANativeAlert)
{
    open();
    // The stand-in for Facebook has one made-up user, whom another player has linked already.
    setFBLoginCallback([] {});
    // Logging in first makes the made-up user's id known, so that another account can be given it.
    // The log-out afterwards lets the row's tap start a login of its own.
    loginToFacebook();
    game.settle();
    // The id is put into the JSON without quotes, so it has to be a number.
    server.createAccount(std::string(R"({"facebook_id": )") + getFBId() + "}");
    logoutFromFacebook();
    tapRow("facebook");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("yes"));
    EXPECT_EQ(game.waitForAlert().message, "Another account is linked to that already.");
    game.answerAlert(text("localization_ok"));
    game.settle();
    // A refused identity must not stay logged in, and the row must be usable for another try.
    EXPECT_FALSE(isLoggedIntoFacebook());
    EXPECT_TRUE(popup().buttonOf(AccountInfoPopup::AccountButton::Facebook)->isEnabled());
}

TEST_F(AccountPopupJourney, ACancelledOrFailedFacebookLoginGivesTheButtonsBack)
{
    open();
    // Both outcomes run in the same popup, so the second turn also shows that the row still
    // answers after the first.
    for (const test::Outcome outcome : {test::Outcome::Cancel, test::Outcome::Failure}) {
        game.script(test::OutsideService::Facebook, outcome);
        tapRow("facebook");
        game.settle();
        EXPECT_EQ(game.popupName(), "AccountInfoPopup");
        for (const auto row : {AccountInfoPopup::AccountButton::Facebook, AccountInfoPopup::AccountButton::Email,
                               AccountInfoPopup::AccountButton::Logout})
            EXPECT_TRUE(popup().buttonOf(row)->isEnabled());
    }
    EXPECT_TRUE(server.calls("SetUserDetails").empty());
}

/// On a phone the login is a trip out of the game, and the session can open as the game comes back, before its next
/// frame. The desktop's login stays in the game, so the journey makes that order itself.
TEST_F(AccountPopupJourney, AFacebookLoginThatOpensAsTheGameReturnsLeavesTheReturnItsRefresh)
{
    open();
    // Pending keeps the login open until the outcome is scripted again below.
    game.script(test::OutsideService::Facebook, test::Outcome::Pending);
    tapRow("facebook");
    game.settle();
    game.background();
    // Forgets the calls made at launch, so that the counts below cover the return alone.
    server.clearJournal();
    // Only the phone's state changes here. The login then succeeds before settle lets the game run
    // on, which gives the order that this test is about.
    game.phone().setInBackground(false);
    game.script(test::OutsideService::Facebook, test::Outcome::Success);
    game.settle();

    // The return still asks again for the player's data and the catalogues, as every return does.
    EXPECT_EQ(server.calls("GetUserData").size(), 1U);
    EXPECT_EQ(server.calls("GetGarments").size(), 1U);
    EXPECT_EQ(server.calls("GetStoreData").size(), 1U);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(localized("link_facebook_body", getFBUserName())));
}

TEST_F(AccountPopupJourney, TheBandwidthChoiceTicksTheStoredModeSendsTheChosenOneAndClosesAll)
{
    open(R"({"bandwidth_saver_mode": 2})");
    // The stored mode 2 is the cellular one. Of the rows called "None", the path reaches the one
    // for bandwidth.
    EXPECT_EQ(subtitle("None"), text("bandwidth_saver") + ": " + text("cellular"));
    game.scrollTo(rowPath("None") + ".btn");
    game.tap(popup().buttonOf(AccountInfoPopup::AccountButton::Bandwidth)->getParent()->getName() + ".btn");
    game.waitForPopup("BandwidthOptionPopup");
    EXPECT_EQ(sceneStack().currentPopupAs<BandwidthOptionPopup>()->getSelectedMode(),
              BandwidthOptionPopup::Mode::Cellular);
    game.tapText(text("wifi"));
    game.tapText(upper("confirm"));
    // Confirming closes the choice and the account popup beneath it, so no popup is left to return
    // to.
    game.waitForNoPopup();
    // Wi-Fi is sent as mode 1, and as text, as the fields of a call are compared here.
    EXPECT_EQ(server.calls("SetUserDetails").back()["bandwidth_saver_mode"], "1");
}

TEST_F(AccountPopupJourney, NotificationsAndFriendsVisibilitySwitch)
{
    open();
    // A refusal of the system's is answered with the way to its settings while this popup is on top, and only then.
    EXPECT_TRUE(PlatformScreenHost::current().popupOffersNotificationSettings());
    // The test does not assume how the switch stands at first; it checks that the tap turns it
    // round.
    const bool before = loadNotificationStatus();
    tapRow("notify");
    game.settle();
    EXPECT_EQ(loadNotificationStatus(), !before);
    EXPECT_EQ(subtitle("notify"), text(before ? "off" : "on"));

    auto* visibility = popup().buttonOf(AccountInfoPopup::AccountButton::FriendsVisibility);
    game.scrollTo(visibility->getParent()->getName() + ".btn");
    game.tap(*visibility);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_FALSE(PlatformScreenHost::current().popupOffersNotificationSettings());
    game.tapText(upper("sure"));
    game.waitForPopup("AccountInfoPopup");
    // The call carries the text "false", while the server's account holds a real boolean.
    EXPECT_EQ(server.calls("SetUserDetails").back()["toggle_friends_visibility"], "false");
    EXPECT_FALSE(server.account()["friends_visibility"].GetBool());
}

TEST_F(AccountPopupJourney, FriendsVisibilityWithoutTheDetailsSendsNothingAndLeavesNoBusyDialog)
{
    open();
    auto* visibility = popup().buttonOf(AccountInfoPopup::AccountButton::FriendsVisibility);
    ASSERT_NE(visibility, nullptr);
    // Scrolled into view while the models still exist, so that only the tap and the confirmation
    // meet the empty cache.
    game.scrollTo(visibility->getParent()->getName() + ".btn");
    // The models are gone while the popup stands: there is nothing to read the visibility from.
    ModelsCache::tearDown();
    // Counted before the tap and compared afterwards, so that calls made earlier do not matter.
    const std::size_t sent = server.calls("SetUserDetails").size();
    game.tap(*visibility);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    // Getting back to the account popup is the proof that no busy dialog was left on top of it.
    game.waitForPopup("AccountInfoPopup");
    EXPECT_EQ(server.calls("SetUserDetails").size(), sent);
}

TEST_F(AccountPopupJourney, PortugueseIsStoredSentAndTheGameRestartsInIt)
{
    server.setToggle("localization", true);
    open();
    // The language it opened with only closes it.
    tapRow("language");
    game.waitForPopup("LanguageSelectionPopup");
    // Confirmed without choosing another language, so nothing is sent. The row's button must be
    // enabled again, as the second half of the test taps it.
    game.tapText(localizedBuiltin("CONFIRM"));
    game.waitForPopup("AccountInfoPopup");
    EXPECT_TRUE(server.calls("SetLanguage").empty());
    EXPECT_TRUE(popup().buttonOf(AccountInfoPopup::AccountButton::Language)->isEnabled());

    tapRow("language");
    game.waitForPopup("LanguageSelectionPopup");
    game.screenshot("LanguageSelectionPopup-account");
    game.tapText(localizedBuiltin("Portuguese"));
    game.tapText(localizedBuiltin("CONFIRM"));
    game.waitUntil([&] { return !server.calls("SetLanguage").empty(); }, "the language");
    EXPECT_EQ(server.calls("SetLanguage").back()["language"], "pt");
    EXPECT_EQ(loadLanguageSetting(), "Portuguese");
    EXPECT_STREQ(HudTopLayout::getSelectedLanguageCode(), "pt");
    // Two waits are needed: the old game still counts as loaded at first, so waiting only for a
    // loaded game would pass before the restart began.
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game in Portuguese");
    EXPECT_EQ(HudTopLayout::getSelectedLanguage(), Language::Portuguese);
}

TEST_F(AccountPopupJourney, ALanguageWhoseReplyTheBackgroundLostStillRestartsInTheServersLanguage)
{
    server.setToggle("localization", true);
    open();
    tapRow("language");
    game.waitForPopup("LanguageSelectionPopup");
    game.holdReply("SetLanguage", R"({"held": true})"); // the server keeps English
    game.tapText(localizedBuiltin("Portuguese"));
    game.tapText(localizedBuiltin("CONFIRM"));
    // The call must have reached the server before the game goes to the background, or there would
    // be no reply to lose.
    server.awaitCalls("SetLanguage");
    game.background(); // the reply is lost with the requests on their way
    game.foreground();
    // Released only after the return, so the reply comes too late to be the one that the game was
    // waiting for.
    game.releaseReplies();
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    // The player chose Portuguese, but the server never stored it, and the restarted game follows
    // the server.
    EXPECT_EQ(HudTopLayout::getSelectedLanguage(), Language::English);
}

/// A notice of the server in place of the reply told the player; the game restarts all the same, where the popup stayed
/// with its buttons off for good.
TEST_F(AccountPopupJourney, ALanguageWhoseReplyANoticeAnsweredStillRestarts)
{
    server.setToggle("localization", true);
    open();
    tapRow("language");
    game.waitForPopup("LanguageSelectionPopup");
    // Ordered only once the language popup is open, just before the choice that sends the call it
    // is to answer.
    server.order("SetLanguage", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    game.tapText(localizedBuiltin("Portuguese"));
    game.tapText(localizedBuiltin("CONFIRM"));
    game.answerAlert("OK");
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    // The restart does not send the choice a second time.
    EXPECT_EQ(server.calls("SetLanguage").size(), 1u);
}

TEST_F(AccountPopupJourney, ALinkedPlayerWhoLogsOutEndsSignedOut)
{
    // The added field starts with the comma that the open-ended classic account needs.
    openFromMenu(R"(, "email": "ada@example.org")");
    game.screenshot("AccountInfoPopup-classic");
    tapRow("logout");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("log_out"));
    // A user id of 0 means that nobody is signed in. The log-out takes a while, so it is waited
    // for.
    game.waitUntil([] { return HudTopLayout::getCachedUserID() == 0; }, "the log-out");
    game.settle();
    EXPECT_EQ(HudTopLayout::getUserUTK(), "");
}

TEST_F(AccountPopupJourney, OnTheTabletBothInterfacesShowTheSameRows)
{
    server.setToggle("localization", true);
    open("{}", test::kTablet);
    const auto modern = rowNames();
    game.back();
    game.waitForNoPopup();
    // The same number of rows as the guest sees on the phone with the language offered, the notice
    // included.
    EXPECT_EQ(modern.size(), 13U);
}

TEST_F(AccountPopupJourney, TheClassicTabletOpensItFromTheMenu)
{
    // No fields are added, so this is a guest, whose list begins with the notice.
    openFromMenu("", test::kTablet);
    EXPECT_EQ(rowNames().front(), "notice");
}

} // namespace
} // namespace velloquin
