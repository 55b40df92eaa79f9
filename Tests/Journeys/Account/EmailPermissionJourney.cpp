// The question whether the player would like the game's e-mail, from the account popup's promotions row.
#include "Layouts/PopupScenes/Account/SignUpPopupScene.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {
namespace {

// Takes the e-mail permission popup through its answers, once as a guest without an address and
// once as a player who already has the permission, and compares the calls sent to the server with
// the fact that the HUD keeps. Opening launches the game and then goes through the account popup's
// promotions row; the second half can be repeated alone within the same game once the popups are
// closed.
class EmailPermissionJourney : public test::AccountJourney {
protected:
    void open(const std::string& account, desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = account});
        reopen();
    }

    /// From the account popup's promotions row.
    void reopen()
    {
        game.openLink("SecondaryScene=AccountInfoPopup");
        game.waitForPopup("AccountInfoPopup");
        game.scrollTo("generic_option_sub_txt_contact.btn");
        game.tap("generic_option_sub_txt_contact.btn");
        game.waitForPopup("EmailPermissionPopup");
    }
};

TEST_F(EmailPermissionJourney, AGuestWhoSignsUpIsAskedForAnAddressThatBringsThePermissionWithIt)
{
    open("{}");
    EXPECT_TRUE(game.showsText("Stay in style"));
    EXPECT_EQ(game.text("btn_action_2"), upper("sign_up"));
    EXPECT_EQ(game.text("btn_action_1"), upper("no_do_not_sign_me_up"));
    EXPECT_FALSE(game.find<DynamicButton>("EmailPermissionPopup.img")->getImageURL().empty());

    game.tap("btn_action_2");
    game.waitForPopup("SignUpPopupScene");
    // Agreeing alone sends nothing for a guest: the permission goes out only once an address has
    // been given.
    EXPECT_TRUE(server.calls("EmailPermissions").empty());
    typeInto(sceneStack().currentPopupAs<SignUpPopupScene>()->getTextBox(), "ada@example.org");
    game.tap("btn_action_2");
    game.waitForNoPopup();
    const auto permissions = server.calls("EmailPermissions");
    // Fatal, because the lines below index the first call.
    ASSERT_EQ(permissions.size(), 1U);
    EXPECT_EQ(permissions[0]["status"], "true");
    EXPECT_EQ(permissions[0]["email_permission_type_key"], "newsletter");
    EXPECT_EQ(server.calls("SetUserDetails").at(0)["user_email"], "ada@example.org");
    EXPECT_TRUE(hud().facts.emailPermissions);
}

TEST_F(EmailPermissionJourney, APlayerWhoHasItMayKeepItOrUnsubscribe)
{
    open(R"({"email": "ada@example.org", "email_permissions": true})", test::kTablet);
    // The fact is set after the permission popup has opened, so the test backs out through both
    // popups and opens it again to get one built with the fact in place.
    hud().facts.emailPermissions = true;
    game.back();
    game.waitForPopup("AccountInfoPopup"); // the account popup is made anew as the permission popup closes
    game.back();
    game.waitForNoPopup();
    reopen();
    EXPECT_EQ(game.text("btn_action_2"), upper("keep"));
    game.tap("btn_action_2");
    game.waitForPopup("AccountInfoPopup");
    // Keeping the permission sends no call, which also makes the first recorded call further down
    // the one from unsubscribing.
    EXPECT_TRUE(server.calls("EmailPermissions").empty());
    game.back();
    game.waitForNoPopup();

    reopen();
    EXPECT_EQ(game.text("btn_action_1"), upper("unsubscribe"));
    game.tap("btn_action_1");
    game.waitForPopup("AccountInfoPopup");
    EXPECT_EQ(server.calls("EmailPermissions").at(0)["status"], "false");
    EXPECT_FALSE(hud().facts.emailPermissions);
}

} // namespace
} // namespace velloquin
