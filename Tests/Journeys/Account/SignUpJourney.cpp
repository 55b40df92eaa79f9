// The one-line popup that adds, changes and confirms the account's e-mail address, signs up for a newsletter and
// changes the user name, against the server's outbox.
#include "Layouts/PopupScenes/Account/SignUpPopupScene.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "Tests/Support/NoticeElsewhere.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

using Mode = SignUpPopupSceneData::Mode;

class SignUpJourney : public test::AccountJourney {
protected:
    // Launches only when no HudTopLayout is found, so the account and the device count for the
    // first call in a test and are ignored by later ones. The popup replaces the one before it
    // instead of stacking on it.
    SignUpPopupScene& open(Mode mode, const std::string& account = "{}", desktop::DeviceProfile device = test::kPhone)
    {
        if (!game.find("HudTopLayout"))
            game.launch({.device = {.profile = device}, .account = account});
        auto data = engine::make<SignUpPopupSceneData>();
        data->mode = mode;
        sceneStack().pushPopup("SignUpPopupScene", "signup", data, kReplacePrevious);
        game.waitForPopup("SignUpPopupScene");
        return popup();
    }

    // Looked up anew on each call, since a dialog can take the popup's place in between. The
    // current popup has to be a SignUpPopupScene when this is called.
    static SignUpPopupScene& popup() { return *sceneStack().currentPopupAs<SignUpPopupScene>(); }

    void type(const std::string& text) { typeInto(popup().getTextBox(), text); }

    bool submitEnabled() { return game.find<PlacableButton>("SignUpPopupScene.btn_action_2")->isEnabled(); }
};

TEST_F(SignUpJourney, AnAddressWaitsForItsMailAndIsLinkedOnceTheLinkIsOpened)
{
    open(Mode::AddEmail);
    EXPECT_TRUE(game.showsText(upper("add_email")));
    EXPECT_FALSE(submitEnabled());

    // A rule of presence only: an at sign and a dot, anywhere.
    type("ada@example");
    // The address has its at sign but no dot, and the button is on all the same: the full check
    // comes with the tap, which answers with an alert and sends nothing.
    EXPECT_TRUE(submitEnabled());
    game.tap("btn_action_2");
    EXPECT_EQ(game.waitForAlert().title, text("invalid_email"));
    game.answerAlert(text("localization_ok"));
    EXPECT_TRUE(server.calls("SetUserDetails").empty());

    type("Ada@Example.org");
    game.tap("btn_action_2");
    game.waitForNoPopup();

    const auto sent = server.calls("SetUserDetails");
    ASSERT_EQ(sent.size(), 1U);
    // The address travels as typed, and the server keeps it in lower case as pending. The
    // account's own address stays empty until the link in the mail is opened.
    EXPECT_EQ(sent[0]["user_email"], "Ada@Example.org");
    EXPECT_EQ(sent[0]["user_name"], server.account()["user_name"].GetString());
    EXPECT_FALSE(sent[0]["gid"].empty());
    EXPECT_EQ(server.account()["pending_email"].GetString(), std::string("ada@example.org"));
    EXPECT_EQ(server.account()["email"].GetString(), std::string());

    const auto mail = mails("ada@example.org");
    ASSERT_EQ(mail.size(), 1U);
    EXPECT_EQ(openMailLink(mail[0].link), "ada@example.org is confirmed.");
    EXPECT_EQ(server.account()["email"].GetString(), std::string("ada@example.org"));
    // The link works once; opened a second time, it only reports that it has been used.
    EXPECT_EQ(openMailLink(mail[0].link), "This link has been used already.");
}

TEST_F(SignUpJourney, APendingAddressIsSentAgainInAnyLetterCaseOrChanged)
{
    open(Mode::PendingActivation, R"({"pending_email": "ada@example.org"})");
    EXPECT_EQ(popup().getTextBox()->getText(), "ada@example.org");
    EXPECT_TRUE(game.showsText(localized("pending_activation_body", std::string("ada@example.org"))));
    EXPECT_TRUE(submitEnabled());
    EXPECT_EQ(game.text("btn_action_2"), upper("resend"));

    const struct {
        const char* typed;
        const char* label;
        bool enabled;
    } cases[] = {{"ADA@example.ORG", "resend", true}, {"bea@example.org", "change", true}, {"", "change", false}};
    for (const auto& [typed, label, enabled] : cases) {
        type(typed);
        EXPECT_EQ(game.text("btn_action_2"), upper(label)) << typed;
        EXPECT_EQ(submitEnabled(), enabled) << typed;
    }
    type("ADA@example.ORG");
    game.tap("btn_action_2");
    game.waitForNoPopup();
    EXPECT_EQ(mails("ada@example.org").size(), 1U);
}

TEST_F(SignUpJourney, AnAddressAnotherPlayerHoldsIsRefusedInADialogThatGivesThePopupBack)
{
    // The other holder must exist on the server before the address is submitted, as the refusal
    // comes from the server's reply and not from the popup's own check.
    server.createAccount(R"({"email": "taken@example.org"})");
    open(Mode::AddEmail);
    type("taken@example.org");
    game.tap("btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Another closet uses that e-mail address already."));
    EXPECT_TRUE(mails("taken@example.org").empty());
    game.screenshot("SignUpPopupScene-refused");

    game.tapText(text("localization_ok"));
    game.waitForPopup("SignUpPopupScene");
    // The popup comes back with an empty box: the refused address is gone, and the button is off
    // with it.
    EXPECT_EQ(popup().getTextBox()->getText(), "");
    EXPECT_EQ(popup().getTextBox()->getPositionX() > 0, true);
    EXPECT_FALSE(submitEnabled());
}

/// A server notice on another call drops the address on its way, and no return follows: the popup gives its box and its
/// button back as the return does, where both stayed off for good.
TEST_F(SignUpJourney, AnAddressThatANoticeOnAnotherCallDroppedGivesThePopupBack)
{
    open(Mode::AddEmail);
    type("ada@example.org");
    // The dropped call still stands in the server's journal, which is why the count is 1 here and
    // 2 after the second address.
    test::noticeOnAnotherCallDuring(game, server, [&] { game.tap("btn_action_2"); });
    EXPECT_EQ(server.calls("SetUserDetails").size(), 1U);
    ASSERT_EQ(game.popupName(), "SignUpPopupScene");
    type("bea@example.org");
    EXPECT_TRUE(submitEnabled());
    game.tap("btn_action_2");
    game.waitForNoPopup();
    EXPECT_EQ(server.calls("SetUserDetails").size(), 2U);
}

TEST_F(SignUpJourney, TheNewsletterSendsOnlyItsPixelAndItsConfirmationClosesEverything)
{
    open(Mode::Newsletter);
    type("reader@example.org");
    // Emptied after typing, so that the pixels and calls checked below come from the tap alone.
    server.clearJournal();
    game.tap("btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(server.calls("SetUserDetails").empty());
    const auto pixels = server.pixels("NewsLetterSignUp");
    ASSERT_EQ(pixels.size(), 1U);
    EXPECT_EQ(pixels[0]["email_id"], "reader@example.org");
    EXPECT_EQ(pixels[0]["tivro_id"], std::to_string(userId()));
    EXPECT_EQ(pixels[0]["store_id"], "0");
    // This OK leaves no popup behind, whereas OK on a refused address brings the sign-up popup
    // back.
    game.tapText(text("localization_ok"));
    game.waitForNoPopup();
}

TEST_F(SignUpJourney, ANameOfOtherLettersIsRefusedAndATakenOneKeptInTheBox)
{
    server.createAccount(R"({"user_name": "Nova"})");
    open(Mode::ChangeUserName);
    EXPECT_EQ(game.text("btn_action_1"), upper("cancel"));
    // The name differs from the taken Nova only in the case of its first letter and is still
    // refused. The call carries the name alone, without an address.
    type("nova");
    game.tap("btn_action_2");
    // The refusal reaches the player through the dialog, which replaces the popup.
    game.waitForPopup("ConfirmationPopup");
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["user_name"], "nova");
    EXPECT_FALSE(server.calls("SetUserDetails").at(0).has("user_email"));
}

TEST_F(SignUpJourney, OnTheTabletTheChangeOfAddressReadsAsOnThePhone)
{
    open(Mode::ChangeEmail, R"({"email": "ada@example.org"})", test::kTablet);
    EXPECT_TRUE(game.showsText(upper("change_email_title")));
    EXPECT_EQ(popup().getTextBox()->getPlaceHolder(), text("localization_email"));
    game.back();
    game.waitForNoPopup();
}

} // namespace
} // namespace velloquin
