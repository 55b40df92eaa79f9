/*
 * Taps the numbered buttons of the bottom bar and the rows of its flyout, and checks which scene,
 * popup, lock or badge comes of it. Locks come from the account's locked_features map, where a
 * feature that is listed is locked and one that is left out is free. Badges are set through the
 * HUD or straight on HudBottomLayout and read back by badge(). Destinations are told apart by
 * scene name, and "nothing happened" by comparing the current scene's pointer with one taken
 * earlier.
 */
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Hud/HudJourney.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Widgets/PlacableButton.h"

namespace test {
namespace {

using namespace velloquin;

class BottomBarJourney : public HudJourney {
protected:
    void openFlyout()
    {
        game.tap("nav_5.btn");
        game.waitForPopup("MenuFlyout");
    }

    /// What the badge of a button shows; empty when it has none.
    std::string badge(int button)
    {
        // A button has two badge shapes, and the "wide " prefix lets a journey tell them apart: 7
        // reads "7", while 42 reads "wide 42".
        const std::string path = "nav_" + std::to_string(button) + ".alert.";
        if (game.isShown(path + "alert_2"))
            return "wide " + game.text(path + "alert_2");
        return game.isShown(path + "alert_1") ? game.text(path + "alert_1") : "";
    }
};

TEST_F(BottomBarJourney, ALockedButtonExplainsItselfUntilTheServerUnlocksIt)
{
    game.launch({.account = R"({"locked_features": {"leaderboard": 3, "clan_join": 7}})"});
    EXPECT_FALSE(game.isShown("nav_4.lock"));
    game.screenshot("BottomBarWithLocks");
    game.tap("nav_1.btn");
    game.waitForPopup("ConfirmationPopup");
    // The 3 in the message is the value given for the leaderboard in locked_features.
    EXPECT_TRUE(game.showsText("leaderboards open: 3"));
    game.tapText("OK");
    game.waitForNoPopup();

    // The leaderboard is missing from the new map and so comes free; clan_join is still listed,
    // with another number, and stays locked.
    serverChanges(R"({"locked_features": {"clan_join": 4}})");
    game.waitUntil([&] { return !game.isShown("nav_1.lock"); }, "the lock to go");
    EXPECT_TRUE(game.isShown("nav_2.lock"));
    game.tap("nav_1.btn");
    game.waitForScene("WhatsHotLevelOne");
    // The button of the destination in use is disabled, and comes back once another scene has
    // taken over.
    EXPECT_FALSE(game.find<PlacableButton>("nav_1.btn")->isEnabled());
    // The first visit asks for the player's location, in the tour popup: later.
    game.waitForPopup("TourPopup");
    game.tap("btn_action_1");
    game.waitForNoPopup();

    openFlyout();
    game.tapText("Shop");
    game.waitForScene("ShopLevelOne");
    EXPECT_TRUE(game.find<PlacableButton>("nav_1.btn")->isEnabled());
}

TEST_F(BottomBarJourney, TheProfileLockSaysItsMessageAsWrittenAndGoesWithoutATip)
{
    FrameworkRig::standIn<LevelOne>({"ProfileScene"});
    game.launch({.account = R"({"locked_features": {"profile": 2}})"});
    // A downloaded text that is not a pattern: its "%" must not be taken for a conversion.
    LocalizationManager::mgr.setString("profile_locked_message", "Enter 100% more events for your profile.", "", false);
    EXPECT_TRUE(game.isShown("nav_4.lock"));
    game.tap("nav_4.btn");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("Enter 100% more events for your profile."));
    game.tapText("OK");
    game.waitForNoPopup();
    // The tap on the locked button may explain itself, but must not leave the shop.
    EXPECT_EQ(sceneName(), "ShopLevelOne");

    serverChanges(R"({"locked_features": {}})");
    game.waitUntil([&] { return !game.isShown("nav_4.lock"); }, "the lock to go");
    game.tap("nav_4.btn");
    game.waitForScene("ProfileScene");
}

TEST_F(BottomBarJourney, DestinationsThatAreNotThereLeaveTheSceneInUse)
{
    game.launch();
    // Kept just to compare identities: the same pointer later on means that the scene was neither
    // left nor built again.
    const PushedSceneBase* shop = sceneStack().currentScene;
    // The diamonds open the premium store over the scene.
    game.tap("base_header.btn");
    game.waitForPopup("IAPPlusEarnPopup");
    game.tap("IAPPlusEarnPopup.header.btn");
    game.waitForNoPopup();
    EXPECT_EQ(sceneStack().currentScene.get(), shop);
    openFlyout();
    // The partners' deals are there too.
    game.tapText("Shop Online");
    game.waitForScene("DealsLevelOne");
}

TEST_F(BottomBarJourney, AlertsShareTheirButtonsBadge)
{
    game.launch();
    HudBottomLayout& bar = *HudBottomLayout::getInstance();
    hud().setAlert(kMenuInbox, true);
    hud().setAlert(kMenuProfile, true);
    // The inbox and the profile share button 4, so clearing one alert must leave the badge up for
    // the other.
    hud().setAlert(kMenuInbox, false);
    EXPECT_EQ(badge(4), "!");
    hud().setAlert(kMenuProfile, false);
    EXPECT_EQ(badge(4), "");

    // Zero stands between two counts to show that the badge goes away and comes back; 150 is cut
    // to "99+".
    for (const auto& [unread, shown] : {std::pair{7, "7"}, {0, ""}, {42, "wide 42"}, {150, "wide 99+"}}) {
        bar.setAlertByValue(kMenuClan, unread);
        EXPECT_EQ(badge(2), shown);
    }
    hud().setAlert(kMenuDeals, true);
    EXPECT_EQ(badge(5), "!");
    bar.toggleButtonOn(BottomButton::Events);
    game.screenshot("BottomBarWithBadges");

    openFlyout();
    EXPECT_THAT(game.text("content.[#1].txt"), testing::HasSubstr(HudTopLayout::getFontSymbol("alert")));
    bar.turnOffAlerts();
    // Joined together, the two texts are empty only if both badges are gone.
    EXPECT_EQ(badge(2) + badge(5), "");
}

TEST_F(BottomBarJourney, ALockedRowShowsItsMessageAndTheFlyoutReturns)
{
    server.setToggle("screen_recording", true);
    game.launch({.device = {.profile = kTablet}, .account = R"({"locked_features": {"story": 2}})"});
    game.screenshot("ModernBars");
    openFlyout();
    game.tapText("Fashion Feed");
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("unlock the fashion feed"));
    game.tapText("OK");
    // The flyout comes back by itself once the message is answered; nothing taps button 5 again.
    game.waitForPopup("MenuFlyout");

    game.tapText("Record the Screen");
    game.waitForNoPopup();
    EXPECT_EQ(game.serviceCalls("startScreenRecording").size(), 1U);
}

TEST_F(BottomBarJourney, TheFlyoutClosesByItsCrossByATapBesideItAndByTheBackKey)
{
    game.launch();
    const PushedSceneBase* shop = sceneStack().currentScene;
    openFlyout();
    EXPECT_FALSE(game.showsText("Record the Screen"));
    // A tap on the title lies inside the flyout and must leave it open, or the cross tapped next
    // would not be there.
    game.tap("header.txt_title");
    game.settle();
    game.tap("header.btn_close");
    game.waitForNoPopup();

    openFlyout();
    game.tap("btn_hit");
    game.waitForNoPopup();

    openFlyout();
    game.back();
    // The second press comes before the flyout has had time to settle, and must neither leave the
    // shop nor quit the game.
    game.back();
    game.waitForNoPopup();
    EXPECT_EQ(sceneStack().currentScene.get(), shop);
    EXPECT_THAT(game.serviceCalls("exitGame"), testing::IsEmpty());
}

} // namespace
} // namespace test
