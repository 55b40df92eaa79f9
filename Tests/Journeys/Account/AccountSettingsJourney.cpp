// The account popup's settings that reach beyond it: sharing the location, the interface and avatar versions, which
// restart the game, and clearing the cache, which ends it.
#include "Layouts/PopupScenes/Account/AccountInfoPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/Preferences.h"
#include "Tests/Journeys/Account/AccountFixture.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {
namespace {

class AccountSettingsJourney : public test::AccountJourney {
protected:
    void open(const std::string& account = "{}")
    {
        if (!game.find("HudTopLayout"))
            game.launch({.account = account});
        game.openLink("SecondaryScene=AccountInfoPopup");
        game.waitForPopup("AccountInfoPopup");
    }

    static AccountInfoPopup& popup() { return *sceneStack().currentPopupAs<AccountInfoPopup>(); }

    void tapRow(AccountInfoPopup::AccountButton row)
    {
        PlacableButton* button = popup().buttonOf(row);
        ASSERT_NE(button, nullptr);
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
    setPrefsLong("default_hair", 2103);
    tapRow(AccountInfoPopup::AccountButton::SwitchUI);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText(text("account_popup_modern_line1")));
    game.tapText(upper("sure"));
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
    server.reply("SetUserDetails", R"({"ResponseMetadata": {"status": 1}})");
    tapRow(AccountInfoPopup::AccountButton::UISwitchLayout);
    game.waitForPopup("ConfirmationPopup");
    game.tapText(upper("sure"));
    game.waitUntil([] { return !GameApplication::getInstance()->getIsGameLoaded(); }, "the restart");
    game.waitUntil([] { return GameApplication::getInstance()->getIsGameLoaded(); }, "the game again");
    EXPECT_EQ(HudTopLayout::getUserAvatarVersion(), 3);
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
}

} // namespace
} // namespace velloquin
