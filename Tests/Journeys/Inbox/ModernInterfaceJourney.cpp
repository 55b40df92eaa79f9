#include "Controllers/Inbox/InboxHost.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"
#include "Tests/Journeys/Inbox/InboxFixture.h"

using namespace velloquin;

namespace {

/// Stands in for the profile, whose inbox tab hosts the controller in the modern interface.
class InboxTestHost : public LevelOne, public InboxHost {
public:
    void onEnter() override
    {
        LevelOne::onEnter();
        // As on the profile, the list's first row is the scene's own; the controller fills the rows after it.
        addTitleHeaderToScrollView("inbox");
        controller = engine::make<InboxController>(this, nullptr);
    }
    void onExit() override
    {
        controller = nullptr;
        LevelOne::onExit();
    }
    InboxController* getInboxController() const override { return controller.get(); }
    void clearInboxTabAlert() override { ++tabAlertsCleared; }

    static inline int tabAlertsCleared = 0;

private:
    engine::Ref<InboxController> controller;
};

REGISTER_SCENE(InboxTestHost);

class ModernInterfaceJourney : public test::InboxFixture {
protected:
    void openHost()
    {
        sceneStack().pushScene("InboxTestHost", "base");
        game.waitForScene("InboxTestHost");
        game.settle();
    }
};

TEST_F(ModernInterfaceJourney, AHostOtherThanTheInboxSceneLoadsTheListsItselfAndLosesItsBadge)
{
    launch("{}");
    mail(R"({"subject": "Hello from the studio"})");
    openHost();
    EXPECT_EQ(server.calls("GetFriendActivity").size(), 1u);
    EXPECT_EQ(subjectsShown(), (std::vector<std::string>{"Hello from the studio"}));
    EXPECT_TRUE(hud().isAlertOn(kMenuInbox));

    game.screenshot("InboxModernInterface");
    game.tap("content.[#1].btn_action");
    game.waitForPopup("InboxMessagePopup");
    EXPECT_EQ(InboxTestHost::tabAlertsCleared, 1);
    EXPECT_FALSE(hud().isAlertOn(kMenuInbox));
}

TEST_F(ModernInterfaceJourney, TheFirstPageOpensTheLaunchPopupOnceAndTheArticle)
{
    standInForPopup("ArticleLevelTwoPopup");
    launch("{}");
    server.control("offer_in_inbox", R"({"launch_popup": {"id": 31, "title": "A new season", "body": "It begins.",
                                        "button_text": "Go", "image": ""}, "story_id": 0, "news_id": 5})");
    openHost();
    game.waitForPopup("OneTimeLaunchPopup");
    sceneStack().popAllPopup();
    game.waitForNoPopup();

    server.control("offer_in_inbox", R"({"story_id": 12, "news_id": 5})");
    controller().reloadScene();
    game.waitForPopup("ArticleLevelTwoPopup");
    sceneStack().popAllPopup();
    game.waitForNoPopup();
    controller().reloadScene();
    game.settle();
    EXPECT_EQ(game.popupName(), "") << "each is offered once";
}

} // namespace
