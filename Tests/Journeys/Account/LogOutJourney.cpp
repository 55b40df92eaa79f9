// The log-out popup and the server selection, which only a link or a script opens: both end at the welcome with no
// user left behind.
#include "Layouts/PopupScenes/Account/LogoutPopupScene.h"
#include "Layouts/PopupScenes/Account/ServerInfoPopup.h"
#include "Layouts/PopupScenes/Account/ServerInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Account/SignUpPopupScene.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ActionManager.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

class LogOutJourney : public test::AccountJourney {
protected:
    // The account is the JSON the server's player starts with, and an empty object means a guest
    // with nothing linked. The wait at the end lets a test look for the popup's buttons at once.
    void openLogOut(const std::string& account = "{}", desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}, .account = account});
        sceneStack().pushPopup("LogoutPopupScene", "logout");
        game.waitForPopup("LogoutPopupScene");
    }

    void openServers(desktop::DeviceProfile device = test::kPhone)
    {
        game.launch({.device = {.profile = device}});
        sceneStack().pushPopup("ServerInfoPopup", "account", engine::make<ServerInfoPopupSceneData>());
        game.waitForPopup("ServerInfoPopup");
    }

    PlacableButton* button(const std::string& path) const { return game.find<PlacableButton>(path); }

    // Must follow the confirming tap directly. It waits for the cached user id to become 0 and
    // then reads the token and the session id without letting another frame pass, because a new
    // guest would soon fill all three again.
    void expectSignedOutAtTheWelcome()
    {
        // Looked at in the frame of the log-out: the welcome of the newer flow goes on to make a new guest.
        game.waitUntil([] { return HudTopLayout::getCachedUserID() == 0; }, "the log-out");
        EXPECT_EQ(HudTopLayout::getUserUTK(), "");
        EXPECT_EQ(ActionManager::singleton()->getSessionId(), "");
    }
};

TEST_F(LogOutJourney, ALinkedAccountOffersNoLinkAndTheConfirmedLogOutForgetsEverything)
{
    // With both an address and a Facebook id on the account, the two link buttons are off and
    // carry the linked texts in place of an offer.
    openLogOut(R"({"email": "ada@example.org", "facebook_id": 4242})");
    EXPECT_FALSE(button("btn_signin")->isEnabled());
    EXPECT_EQ(game.text("btn_signin"), text("linked_email"));
    EXPECT_FALSE(button("btn_facebook")->isEnabled());
    EXPECT_EQ(game.text("btn_facebook"), text("linked_facebook"));

    // The first round cancels, which has to bring the log-out popup back, as the second round taps
    // the same footer button again.
    game.tap("footer.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("cancel"));
    game.waitForPopup("LogoutPopupScene");
    game.tap("footer.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("log_out"));
    expectSignedOutAtTheWelcome();
    // The newer flow's welcome makes a new guest at once and shows the loading of that player.
    game.waitFor("LoadScene");
}

TEST_F(LogOutJourney, OnTheNewerFlowTheDeviceGoesOnAsANewGuestAndNothingMoreIsAskedForTheOldPlayer)
{
    openLogOut(R"({"email": "ada@example.org"})");
    // Both are read before the log-out, which empties them; afterwards the game could no longer
    // tell which session was dropped.
    const std::int32_t player = userId();
    const std::string droppedSession = ActionManager::singleton()->getSessionId();
    // Whatever the launch sent is dropped from the journal, so that the calls counted and searched
    // below are just those made from the log-out on.
    server.clearJournal();
    game.tap("footer.btn_action_2");
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("log_out"));
    expectSignedOutAtTheWelcome();
    game.settle();

    EXPECT_EQ(server.calls("InitializeUser").size(), 1U);
    // The guest is checked from three sides: the server's account has a new id, the game has taken
    // it over, and the session the game now uses belongs to it on the server.
    const std::int32_t guest = server.account()["id"].GetInt();
    EXPECT_NE(guest, player);
    EXPECT_EQ(userId(), guest);
    EXPECT_EQ(server.sessionHolder(ActionManager::singleton()->getSessionId()), guest);
    for (const test::TestServer::Request& call : server.calls())
        EXPECT_NE(call["sid"], droppedSession) << call.name << " was sent for the player who logged out";
    EXPECT_FALSE(game.isShown("ConnectionErrorPopup"));
}

TEST_F(LogOutJourney, AGuestLinksAnAddressFromItOrFacebookWithoutThePushToken)
{
    openLogOut("{}", test::kTablet);
    game.tap("btn_facebook");
    game.waitUntil([&] { return !server.calls("SetUserDetails").empty(); }, "the link");
    const auto link = server.calls("SetUserDetails").at(0);
    EXPECT_FALSE(link.has("device_token"));
    EXPECT_TRUE(link.has("facebook_id"));
    EXPECT_TRUE(link.has("gid"));
    game.settle();

    game.tap("btn_signin");
    game.waitForPopup("SignUpPopupScene");
    EXPECT_TRUE(game.showsText(upper("add_email")));
}

TEST_F(LogOutJourney, AFailedFacebookLinkTellsWhyInADialogInItsPlace)
{
    openLogOut();
    // The prepared reply with status 1 makes the link fail. The dialog takes the popup's place,
    // and its OK has to bring the popup back with the Facebook button on, so that the player can
    // try again.
    server.reply("SetUserDetails", R"({"ResponseMetadata": {"status": 1}})");
    game.tap("btn_facebook");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(text("localization_login_error")));
    game.tapText(text("localization_ok"));
    game.waitForPopup("LogoutPopupScene");
    EXPECT_TRUE(button("btn_facebook")->isEnabled());
}

TEST_F(LogOutJourney, TheServerInUseIsTickedAndCancellingChangesNothing)
{
    openServers();
    EXPECT_TRUE(game.showsText("PRODUCTION is your current server."));
    EXPECT_TRUE(game.showsText("STAGE Server"));
    EXPECT_EQ(game.text("account_item_serverinuse.btn"), HudTopLayout::getFontSymbol("tick"));
    // Tapping the server already in use asks for no confirmation: after settling, the same popup
    // is still on top.
    game.tap("account_item_serverinuse.btn");
    game.settle();
    EXPECT_EQ(game.popupName(), "ServerInfoPopup");

    game.tap("account_item_stage.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Switch to STAGE?"));
    game.tapText("Cancel");
    game.waitForPopup("ServerInfoPopup");
    EXPECT_TRUE(button("account_item_qa.btn")->isEnabled());
    EXPECT_NE(HudTopLayout::getCachedUserID(), 0);
}

TEST_F(LogOutJourney, AConfirmedSwitchRecordsTheTargetAndStartsAgainSignedOut)
{
    openServers(test::kTablet);
    game.tap("account_item_qa.btn");
    game.waitForPopup("ConfirmationPopup");
    game.tapText("Switch");
    expectSignedOutAtTheWelcome();
    // The switch only stores its choice: the preference has changed, while currentServer in the
    // running game is still Production.
    EXPECT_EQ(getPrefsInt("selectedServer"), 5);
    EXPECT_EQ(GameConstants::getInstance()->currentServer, GameConstants::Server::Production);
}

TEST_F(LogOutJourney, WithoutItsDataTheServerSelectionStillClosesByTheBackKey)
{
    game.launch();
    // No scene data is passed here, so the popup has to come up and answer the back key without
    // it.
    sceneStack().pushPopup("ServerInfoPopup", "account");
    game.waitForPopup("ServerInfoPopup");
    game.back();
    game.waitForNoPopup();
}

} // namespace
} // namespace velloquin
