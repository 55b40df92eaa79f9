/*
 * Works the menu that slides in beside the classic bar: opening and closing it, what its entries
 * do, and what its header shows. Nearly all the steps go through openMenu and expectOpen, which
 * let the slide finish and then check that the HUD's own state, the menu's visibility and the
 * positions of bar and scene agree. The journeys that launch do so with is_classic_ui set in the
 * account, and tap the menu button of that bar. Outside effects are read from the recorded service
 * calls and from the pixels that reached the test server.
 */
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Journeys/Hud/HudJourney.h"
#include "Tests/Support/FrameworkRig.h"
#include "UI/Layout/Placer.h"

namespace test {
namespace {

using namespace velloquin;

class MainMenuJourney : public HudJourney {
protected:
    void openMenu()
    {
        game.tap("hud.menu.btn");
        expectOpen(true);
    }

    // Opening pushes the bar and the current scene to the right by the width of the menu, and
    // closing brings both back to 0. The scene is looked up anew on each call, so this also holds
    // after a change of scene.
    void expectOpen(bool open)
    {
        // In mid-slide the positions lie between the two ends, so the slide has to finish before
        // they are compared.
        game.settle();
        const float x = open ? hud().getSettingsLayout()->getContentSize().width : 0;
        EXPECT_EQ(hud().isMenuOpen(), open);
        EXPECT_EQ(game.isShown("SettingsLayout"), open);
        EXPECT_NEAR(hud().getPositionX(), x, 0.01);
        EXPECT_NEAR(sceneStack().currentScene->getPositionX(), x, 0.01);
    }

    /// Across the middle of the window, between fractions of its width.
    void dragAcross(float from, float to)
    {
        const float y = Placer::winHeight / 2;
        game.dragBetween({Placer::winWidth * from, y}, {Placer::winWidth * to, y});
    }
};

TEST_F(MainMenuJourney, ItOpensAndClosesByButtonDragAndFlick)
{
    game.launch({.account = kClassicPlayer});
    openMenu();
    game.screenshot("MainMenu");
    game.tap("hud.menu.btn");
    expectOpen(false);

    // A drag has to go far enough to count: ending at 0.3 of the width falls back to closed,
    // ending at 0.6 opens. The same holds for closing, where 0.9 to 0.7 is too short and 0.9 to
    // 0.3 is enough.
    dragAcross(0.02f, 0.3f);
    expectOpen(false);
    dragAcross(0.02f, 0.6f);
    expectOpen(true);
    dragAcross(0.9f, 0.7f);
    expectOpen(true);
    dragAcross(0.9f, 0.3f);
    expectOpen(false);

    game.fling("ShopLevelOne", {Placer::winWidth / 4, 0});
    expectOpen(true);
    // This lands on the strip of scene still in view beside the menu. It must close the menu and
    // go no further, hence the checks for the same scene and no popup.
    game.tapAt({Placer::winWidth * 0.9f, Placer::winHeight / 2});
    expectOpen(false);
    EXPECT_EQ(sceneName(), "ShopLevelOne");
    EXPECT_EQ(game.popupName(), "");

    hud().lockSettings(true);
    game.tap("hud.menu.btn");
    expectOpen(false);
}

TEST_F(MainMenuJourney, AnEntryActsOnceTheMenuHasClosed)
{
    FrameworkRig::standIn<LevelOne>({"InboxLevelOne"});
    game.launch({.account = kClassicPlayer});
    const PushedSceneBase* shop = sceneStack().currentScene;
    // The shop is already the current scene and the diamonds open a popup, so neither entry may
    // replace the scene.
    for (const char* entry : {"settings_item_cart.btn", "settings_item_diamond.btn"}) {
        openMenu();
        game.tap(entry);
        expectOpen(false);
        EXPECT_EQ(sceneStack().currentScene.get(), shop) << entry;
    }
    // The diamonds open the premium store over the scene.
    game.waitUntil([] { return sceneStack().getPopupByName("IAPPlusEarnPopup") != nullptr; }, "the store");
    // The store has to be gone before the menu button can be used again.
    sceneStack().popAllPopup(false, true);
    game.settle();

    openMenu();
    game.scrollTo("settings_item_spanner");
    game.doubleTap("settings_item_spanner.btn");
    // Asked before the menu has had time to close: the entry is still waiting then. After the
    // slide the double tap must have counted once.
    EXPECT_THAT(game.serviceCalls("showFaq"), testing::IsEmpty());
    expectOpen(false);
    EXPECT_EQ(game.serviceCalls("showFaq").size(), 1U);

    openMenu();
    game.scrollTo("settings_item_mail");
    game.tap("settings_item_mail.btn");
    game.waitForScene("InboxLevelOne");
    // The menu has to open over the scene that has just arrived too, since expectOpen measures the
    // position of that one.
    openMenu();

    // The tickets lead to the events, which are there.
    game.tap("settings_item_ticket.btn");
    game.waitForScene("EventLevelOne");
}

TEST_F(MainMenuJourney, ASceneThatArrivesInMidSlideLeavesTheMenuClosedAndWorking)
{
    game.launch({.account = kClassicPlayer});
    game.tap("hud.menu.btn");
    // Without a slide under way the rest would prove nothing, so the journey stops here if there
    // is none.
    ASSERT_TRUE(hud().isMenuSliding());
    SwitchSceneManager::switchScene(SceneType::Shop);
    game.waitForScene("ShopLevelOne");
    expectOpen(false);
    openMenu();
}

TEST_F(MainMenuJourney, TheBackKeyClosesTheMenuThenGoesBackOnceThenQuits)
{
    game.launch({.account = kClassicPlayer});
    openMenu();
    game.back();
    expectOpen(false);

    game.tapText("By Type");
    game.tapText("Dresses");
    game.waitForScene("ShopLevelTwo");
    // Back leads from the second level to the first, and from there, with nothing left to return
    // to, the next press asks the platform to quit.
    game.back();
    game.waitForScene("ShopLevelOne");
    EXPECT_THAT(game.serviceCalls("exitGame"), testing::IsEmpty());

    game.back();
    EXPECT_EQ(game.serviceCalls("exitGame").size(), 1U);
}

TEST_F(MainMenuJourney, TheHeaderFollowsThePlayerUpwardsOnly)
{
    server.setGameData(R"({"closet_level_bonus_flag": true, "socail_features_enabled": false})");
    game.launch({.device = {.profile = kTablet},
                 .account = R"({"is_classic_ui": true, "user_name": "Ada", "closet_value": 5000, "style_stars": 3.5,
                                "new_messages": true})"});
    // The rise in closet value below would raise a banner; the pause keeps it off the screen.
    NotificationManager::getInstance()->setPaused(true);
    hud().setAlert(kMenuDeals, true);
    openMenu();
    const auto* meter = game.find<ProfilePicMeter>("settings_profile.ProfilePicMeter");
    // 5,000 is the very start of level 2, and the meter starts at 14, not at 0.
    EXPECT_EQ(meter->getPercentage(), 14);
    EXPECT_EQ(game.find("settings_item_people"), nullptr);
    EXPECT_TRUE(game.isShown("settings_item_mail.alert_exclamation"));
    EXPECT_TRUE(game.isShown("settings_item_tag.alert_new"));

    serverChanges(R"({"user_name": "Stylist1234567890123", "closet_value": 20000, "style_stars": 3.0})");
    game.settle();
    // The name is cut after eleven characters and closed with three dots.
    EXPECT_TRUE(game.showsText("Profile:Stylist1234..."));
    EXPECT_THAT(game.text("txt_closet_num"), testing::EndsWith("$20,000"));
    // The server now says 3.0, but the figure keeps the 3.5 it had reached.
    EXPECT_THAT(game.text("txt_style_num"), testing::EndsWith("3.50"));
    EXPECT_EQ(game.text("settings_profile.level.txt"), "3");
    // The meter was found before the change, so this also shows that the header is updated in
    // place. 20,000 is half way through level 3: 14 + 72 / 2 = 50.
    EXPECT_FLOAT_EQ(meter->getPercentage(), 50);
    game.screenshot("MainMenu");
}

TEST_F(MainMenuJourney, TheVipEntryStandsBetweenShopAndDealsWithItsIconAndOnlyClosesTheMenu)
{
    server.setGameData(R"({"achievements_enabled": true})");
    game.launch({.account = kClassicPlayer});
    openMenu();
    // World y grows upwards, so the greater value belongs to the higher row.
    const auto top = [&](const char* row) { return game.find(row)->convertToWorldSpace({0, 0}).y; };
    // The rows run down the list: each one lower than the one before.
    EXPECT_GT(top("settings_item_cart"), top("settings_item_vip"));
    EXPECT_GT(top("settings_item_vip"), top("settings_item_tag"));
    EXPECT_EQ(game.text("settings_item_vip.txt_icn"), HudTopLayout::getFontSymbol("vip"));
    // The check above would also pass if the symbol were just the word "vip"; this rules that out.
    EXPECT_NE(HudTopLayout::getFontSymbol("vip"), "vip");
    game.screenshot("MainMenu-vip");

    game.tap("settings_item_vip.btn");
    expectOpen(false);
    EXPECT_EQ(sceneName(), "ShopLevelOne");
    EXPECT_EQ(game.popupName(), "");
}

TEST_F(MainMenuJourney, ThePerfectLookOpensItsLinkInTheWebViewWithAPixelThatNamesNoPlayer)
{
    // The same address as in the game data below, so the two must change together. Its "?" and "&"
    // have to reach the web view untouched.
    const std::string link = "https://looks.example/perfect?week=3&tag=red";
    server.setToggle("perfect_look_menu_item", true);
    server.setGameData(R"({"perfect_look_url": "https://looks.example/perfect?week=3&tag=red"})");
    game.launch({.account = kClassicPlayer});
    openMenu();
    game.scrollTo("settings_item_crown_up");
    game.tap("settings_item_crown_up.btn");
    expectOpen(false);

    const auto opened = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].at(0), link);
    std::vector<TestServer::Request> taps;
    for (const auto& pixel : server.pixels("Event")) {
        // Other events arrive at the same pixel address, so the menu's own taps are picked out
        // before they are counted.
        if (pixel["action_item"] == "tap_menu_link")
            taps.push_back(pixel);
    }
    ASSERT_EQ(taps.size(), 1U);
    EXPECT_EQ(taps[0]["type"], "perfect_lk");
    EXPECT_EQ(taps[0]["name"], "https%3a%2f%2flooks.example%2fperfect%3fweek%3d3%26tag%3dred"); // encoded once more
    EXPECT_FALSE(taps[0].has("tivro_id"));
}

TEST_F(MainMenuJourney, EveryEleventhVisitToTheStoreExplainsIt)
{
    game.start();
    // Asking is what counts as a visit, so shouldShowAlert must be called exactly once a turn; it
    // says yes at 11 and at 22.
    for (int visit = 1; visit <= 22; ++visit)
        EXPECT_EQ(SettingsLayout::shouldShowAlert(), visit % 11 == 0) << visit;
}

} // namespace
} // namespace test
