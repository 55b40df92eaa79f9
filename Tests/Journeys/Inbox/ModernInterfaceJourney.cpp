/*
 * Drives the inbox as the modern interface hosts it, on the launch, mail and server helpers of
 * InboxFixture. The page is requested as the inbox scene but arrives as ProfileScene, so the
 * helpers here read the profile that is current on the scene stack. One test follows the alert
 * mark from the loaded list to the opened message. The other changes the server's control answer
 * between loads and clears the popups each time, so that the next popup can only come from the new
 * load.
 */
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Profiles/ProfileScene.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TabbedLayout.h"

using namespace velloquin;

namespace {

class ModernInterfaceJourney : public test::InboxFixture {
protected:
    /// In the modern interface the inbox is a tab of the profile.
    /// Unphotographed where a popup comes up over the page as it opens, which would stand in the page's picture.
    void openHost(bool photographed = true)
    {
        SwitchSceneManager::switchScene(SceneType::Inbox);
        if (photographed)
            game.waitForScene("ProfileScene");
        else
            test::waitForSceneUnphotographed(game, "ProfileScene");
        game.settle();
    }

    // Dereferences the cast directly, so it may be called only while ProfileScene is current,
    // which openHost has waited for.
    static ProfileScene& profile() { return *sceneStack().currentSceneAs<ProfileScene>(); }

    /// Whether the inbox tab's label carries the alert mark.
    static bool inboxTabAlerts()
    {
        const PlacableButton* tab = profile().getTabBar()->getButtonAt(ProfileScene::kInboxTab);
        // The mark is a font glyph inside the label's text, so a substring search finds it
        // wherever it stands.
        return tab->getLabelText().find(HudTopLayout::getFontSymbol("alert")) != std::string::npos;
    }
};

TEST_F(ModernInterfaceJourney, TheProfilesInboxTabLoadsTheListsItselfAndLosesItsBadge)
{
    launch("{}");
    mail(R"({"subject": "Hello from the studio"})");
    openHost();
    // The test makes no request of its own, so exactly one call means that opening the tab fetched
    // the lists, and did so once.
    EXPECT_EQ(server.calls("GetFriendActivity").size(), 1u);
    EXPECT_EQ(subjectsShown(), (std::vector<std::string>{"Hello from the studio"}));
    EXPECT_TRUE(hud().isAlertOn(kMenuInbox));
    ASSERT_EQ(profile().getCurrentTab(), ProfileScene::kInboxTab);
    EXPECT_TRUE(inboxTabAlerts());

    game.screenshot("InboxModernInterface");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    // Opening the message is enough: both marks are gone while its popup is still up.
    EXPECT_FALSE(inboxTabAlerts());
    EXPECT_FALSE(hud().isAlertOn(kMenuInbox));
}

TEST_F(ModernInterfaceJourney, TheFirstPageOpensTheLaunchPopupOnceAndTheArticle)
{
    standInForPopup("ArticleLevelTwoPopup");
    launch("{}");
    server.control("offer_in_inbox", R"({"launch_popup": {"id": 31, "title": "A new season", "body": "It begins.",
                                        "button_text": "Go", "image": ""}, "story_id": 0, "news_id": 5})");
    openHost(false);
    game.waitForPopup("OneTimeLaunchPopup");
    sceneStack().popAllPopup();
    game.waitForNoPopup();

    // This answer drops the launch popup and gives story_id 12 in place of 0, and now the article
    // comes up.
    server.control("offer_in_inbox", R"({"story_id": 12, "news_id": 5})");
    controller().reloadScene();
    game.waitForPopup("ArticleLevelTwoPopup");
    sceneStack().popAllPopup();
    game.waitForNoPopup();
    // The same answer is loaded a second time, so story 12 is offered again and must open nothing.
    controller().reloadScene();
    game.settle();
    EXPECT_EQ(game.popupName(), "") << "each is offered once";
}

} // namespace
