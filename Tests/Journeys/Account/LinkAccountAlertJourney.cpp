// The alert that asks a guest to keep the closet before a log-out, or when what's hot is told to: its footer opens
// only once the player links, types an address or ticks the disclaimer.
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"
#include "Layouts/PopupScenes/Account/LayoutGenericLinkAccountAlert.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

class LinkAccountAlertJourney : public test::AccountJourney {
protected:
    /// As a guest's log-out from the account popup opens it.
    LayoutGenericLinkAccountAlert& openFromLogOut(desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}});
        game.openLink("SecondaryScene=AccountInfoPopup");
        game.waitForPopup("AccountInfoPopup");
        game.scrollTo("generic_option_sub_txt_logout.btn");
        game.tap("generic_option_sub_txt_logout.btn");
        game.waitForPopup("LayoutGenericLinkAccountAlert");
        return alert();
    }

    static LayoutGenericLinkAccountAlert& alert()
    {
        return *sceneStack().currentPopupAs<LayoutGenericLinkAccountAlert>();
    }

    bool footerShows(const char* button) { return game.isShown(std::string("footer.") + button); }

    void tick()
    {
        game.scrollTo("generic_option_confirm.btn");
        game.tap("generic_option_confirm.btn");
        game.settle();
    }

    void typeAddress(const std::string& address)
    {
        game.scrollTo("generic_input_single.btn");
        typeInto(alert().getTextBox(), address);
    }

    void waitForTheLogOut()
    {
        game.waitUntil([] { return HudTopLayout::getCachedUserID() == 0; }, "the log-out");
        game.settle();
    }
};

TEST_F(LinkAccountAlertJourney, TheDisclaimerAloneGoesOnUnlinkedAndLogsOut)
{
    openFromLogOut();
    EXPECT_FALSE(footerShows("btn_set_2"));
    EXPECT_TRUE(game.showsText(text("keychain_popup_footer_warning_small")));
    game.back(); // the alert waits for an answer
    game.settle();
    EXPECT_EQ(game.popupName(), "LayoutGenericLinkAccountAlert");

    tick();
    EXPECT_TRUE(footerShows("btn_set_2.btn_1"));
    EXPECT_TRUE(footerShows("btn_set_2.btn_2"));
    game.screenshot("LayoutGenericLinkAccountAlert-ticked");
    game.tap("btn_set_2.btn_2");
    waitForTheLogOut();
    EXPECT_EQ(server.calls("LinkAccountPopup").at(0)["button_clicked"], "2");
    EXPECT_TRUE(server.calls("SetUserDetails").empty());
}

TEST_F(LinkAccountAlertJourney, TickingAndTypingExcludeEachOther)
{
    openFromLogOut();
    typeAddress("ada@example.org");
    EXPECT_TRUE(footerShows("btn_set_2.btn_2"));
    tick();
    EXPECT_EQ(alert().getTextBox()->getText(), "");
    EXPECT_FALSE(alert().getEmailChanged());
    EXPECT_TRUE(alert().getCheckedAgreement());

    typeAddress("bea@example.org");
    EXPECT_FALSE(alert().getCheckedAgreement());
    EXPECT_TRUE(alert().getEmailChanged());
    typeAddress("");
    EXPECT_FALSE(footerShows("btn_set_2"));
}

TEST_F(LinkAccountAlertJourney, ATypedAddressIsLinkedFirstAndThenTheLogOutGoesOn)
{
    openFromLogOut();
    typeAddress("Ada@Example.org");
    game.tap("btn_set_2.btn_2");
    waitForTheLogOut();
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["user_email"], "Ada@Example.org");
    EXPECT_EQ(server.calls("LinkAccountPopup").at(0)["button_clicked"], "1");
    EXPECT_EQ(mails("ada@example.org").size(), 1U);
}

/// A link that the server refuses is told in the alert's own dialog, in the server's words or, when it gives none, in
/// the game's; the dialog's button gives the alert back, its box empty and its footer closed.
TEST_F(LinkAccountAlertJourney, ARefusedAddressIsToldInADialogAndGivesTheAlertBack)
{
    server.createAccount(R"({"email": "taken@example.org"})");
    openFromLogOut();
    struct Refusal {
        const char* replyData; ///< Empty: the server's own refusal of an address that another player holds.
        std::string told;
    };
    const Refusal refusals[] = {
        {"", "Another closet uses that e-mail address already."},
        {R"({"ResponseMetadata": {"status": 1}})", text("localization_fail_signup")},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.told);
        if (*refusal.replyData)
            server.reply("SetUserDetails", refusal.replyData);
        typeAddress("taken@example.org");
        game.tap("btn_set_2.btn_2");
        game.waitForPopup("ConfirmationPopup");
        EXPECT_TRUE(game.showsText(refusal.told));
        EXPECT_TRUE(server.calls("LinkAccountPopup").empty());
        game.tapText(text("localization_ok"));
        game.waitForPopup("LayoutGenericLinkAccountAlert");
        EXPECT_NE(HudTopLayout::getCachedUserID(), 0);
        EXPECT_EQ(alert().getTextBox()->getText(), "");
        EXPECT_FALSE(footerShows("btn_set_2"));
    }
}

/// A Facebook link that the server refuses is told in the platform's alert, in the server's words or the game's; the
/// Facebook login is closed and the button takes touches again, with the footer under the ticked disclaimer.
TEST_F(LinkAccountAlertJourney, ARefusedFacebookLinkIsToldInAnAlertAndGivesTheButtonBack)
{
    openFromLogOut();
    tick();
    struct Refusal {
        const char* replyData;
        std::string told;
    };
    const Refusal refusals[] = {
        {R"({"ResponseMetadata": {"status": 1, "title": "Linked", "message": "Not with that login."}})",
         "Not with that login."},
        {R"({"ResponseMetadata": {"status": 1}})", text("localization_login_error")},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.told);
        server.reply("SetUserDetails", refusal.replyData);
        game.tapText(upper("keychain_popup_sign_facebook"));
        game.waitForPopup("ConfirmationPopup");
        game.tapText(upper("yes"));
        const desktop::Alert told = game.waitForAlert();
        EXPECT_EQ(told.title, "");
        EXPECT_EQ(told.message, refusal.told);
        game.answerAlert(text("localization_ok"));
        game.settle();
        ASSERT_EQ(game.popupName(), "LayoutGenericLinkAccountAlert");
        EXPECT_FALSE(isLoggedIntoFacebook());
        EXPECT_FALSE(alert().getLinkedAccount());
        EXPECT_TRUE(game.find<PlacableButton>("generic_btn_facebook.btn")->getIsTouchEnabled());
        EXPECT_TRUE(game.find<PlacableButton>("btn_set_2.btn_2")->isEnabled());
    }
    EXPECT_TRUE(server.calls("LinkAccountPopup").empty());
    EXPECT_NE(HudTopLayout::getCachedUserID(), 0);
}

/// A server notice on another call drops the typed address on its way, and no return follows: the alert gives its box
/// and its buttons back without a dialog of its own, where they stayed off for good, and the next try goes on. The
/// emptied box leaves nothing typed or ticked, so the footer closes again: its continue button, left standing, logged
/// the guest out unlinked without the disclaimer.
TEST_F(LinkAccountAlertJourney, AnAddressThatANoticeOnAnotherCallDroppedGivesTheAlertBack)
{
    openFromLogOut();
    typeAddress("Ada@Example.org");
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("btn_set_2.btn_2"); });
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1U);
    ASSERT_EQ(game.popupName(), "LayoutGenericLinkAccountAlert");
    EXPECT_NE(HudTopLayout::getCachedUserID(), 0);
    EXPECT_FALSE(alert().getRunningLinkEmail());
    EXPECT_FALSE(footerShows("btn_set_2"));
    EXPECT_TRUE(game.showsText(text("keychain_popup_footer_warning_small")));
    typeAddress("Ada@Example.org");
    game.tap("btn_set_2.btn_2");
    waitForTheLogOut();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 2U);
}

TEST_F(LinkAccountAlertJourney, CancelKeepsThePlayerSignedIn)
{
    openFromLogOut();
    tick();
    game.tap("btn_set_2.btn_1");
    game.waitForPopup("AccountInfoPopup");
    EXPECT_NE(HudTopLayout::getCachedUserID(), 0);
    EXPECT_TRUE(server.calls("LinkAccountPopup").empty());
}

TEST_F(LinkAccountAlertJourney, AFacebookLinkWhoseReplyTheBackgroundLostGivesTheFacebookButtonBack)
{
    openFromLogOut();
    game.holdReply("SetUserDetails", R"({"held": true})"); // the server links nothing
    game.tapText(upper("keychain_popup_sign_facebook"));
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("yes"));
    server.awaitCalls("SetUserDetails");
    game.background(); // the reply is lost with the requests on their way
    game.foreground();
    game.releaseReplies();
    game.settle();
    ASSERT_EQ(game.popupName(), "LayoutGenericLinkAccountAlert");
    EXPECT_TRUE(game.find<PlacableButton>("generic_btn_facebook.btn")->getIsTouchEnabled());

    // The link goes again, and then the log-out.
    game.tapText(upper("keychain_popup_sign_facebook"));
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("yes"));
    waitForTheLogOut();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 2u);
    EXPECT_EQ(server.calls("LinkAccountPopup").at(0)["button_clicked"], "1");
}

/// The back key does nothing here and the header's close is hidden: the footer is the only way on. A Facebook login
/// that the player cancels or that fails gives it back, where its buttons stayed off under a ticked disclaimer.
TEST_F(LinkAccountAlertJourney, ACancelledOrFailedFacebookLoginGivesTheFooterBack)
{
    openFromLogOut();
    tick();
    for (const test::Outcome outcome : {test::Outcome::Cancel, test::Outcome::Failure}) {
        game.script(test::OutsideService::Facebook, outcome);
        game.tapText(upper("keychain_popup_sign_facebook"));
        game.settle();
        ASSERT_EQ(game.popupName(), "LayoutGenericLinkAccountAlert");
        EXPECT_TRUE(game.find<PlacableButton>("btn_set_2.btn_1")->isEnabled());
        EXPECT_TRUE(game.find<PlacableButton>("btn_set_2.btn_2")->isEnabled());
        EXPECT_TRUE(game.find<PlacableButton>("generic_btn_facebook.btn")->getIsTouchEnabled());
    }
    game.tap("btn_set_2.btn_1");
    game.waitForPopup("AccountInfoPopup");
    EXPECT_TRUE(server.calls("SetUserDetails").empty());
}

TEST_F(LinkAccountAlertJourney, WhatsHotAsksWithOneButtonAndFacebookLinksFromIt)
{
    game.launch({.device = {.profile = test::kTablet},
                 .account = R"({"landing_scene": "WhatsHotLevelOne", "show_popup_index": 9})"});
    // The alert comes first; the first visit's location prompt waits under it.
    game.waitForPopup("LayoutGenericLinkAccountAlert");
    EXPECT_FALSE(footerShows("btn_set_1"));
    EXPECT_TRUE(game.showsText(text("keychain_popup_footer_warning")));
    EXPECT_FALSE(game.isShown("header.btn"));

    game.tapText(upper("keychain_popup_sign_facebook"));
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("yes"));
    game.waitForPopup("TourPopup");
    game.tap("btn_action_1");
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["facebook_id"], getFBId());
    EXPECT_EQ(server.calls("LinkAccountPopup").at(0)["button_clicked"], "1");
    EXPECT_EQ(server.account()["show_popup_index"].GetInt(), 0);
}

} // namespace
} // namespace velloquin
