/*
 * Sends links to the deep-link router and checks which scene, tab and popup come of them. An
 * outside link goes through arriveFromOutside(), which stores it as launch parameters, empties the
 * scene stack as a reload would and has the router act on what it stored. A link inside the game
 * goes through raise(), which leaves the stack as it stands. Both settle the game before they
 * return, so the expectations read a finished stack. The last two tests look instead at pixels
 * sent to the server and at a link from a second thread.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopupSceneData.h"
#include "Layouts/PushedScenes/Dressing/CreateLookSceneData.h"
#include "Layouts/PushedScenes/Dressing/EventStyleSceneData.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"

#include <thread>

using namespace velloquin;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DeepLinks : public test::FrameworkFixture {
protected:
    static DeepLinkManager& router() { return *DeepLinkManager::singleton(); }
    static const LevelOneData& tabData() { return *stack().currentScene->sceneDataAs<LevelOneData>(); }

    /// What the application does for a link from outside.
    void arriveFromOutside(const LinkRecord& link)
    {
        router().setLaunchLinkParams(link);
        // A failed ASSERT leaves this helper but not the test that called it, whose own
        // expectations then run against the old stack.
        ASSERT_TRUE(router().getDeferredReloadGame());
        router().setDeferredReloadGame(false);
        if (const engine::Ref<PushedSceneBase> scene = stack().currentScene)
            scene->removeFromParent();
        stack().clearAllData();
        router().executeCurrentState();
        game.settle();
    }

    void raise(const LinkRecord& link)
    {
        router().pushDeepLink(link);
        game.settle();
    }
};

using DeepLinkThreads = DeepLinks;

TEST_F(DeepLinks, WithoutALinkTheGameOpensOnItsLandingScene)
{
    session.landing = {.sceneType = SceneType::Events, .layoutName = "base", .tabId = 1, .eventId = 44};
    router().executeCurrentState();
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    EXPECT_EQ(tabData().filterMode, 1);
    EXPECT_EQ(tabData().gotoId, 44);

    // A home that the tutorial still locks gives way to the events hub.
    storeModels(R"([{"$": "UserTutorialProgressTrackerData", "id": 7}])");
    writeModel<UserTutorialProgressTrackerDataObject>(Session::kUserId)->lockedFeatures.leaderboard = true;
    session.landing = {.sceneType = SceneType::Home, .tabId = 1};
    router().executeCurrentState();
    game.settle();
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    // The landing's tab 1 was meant for the home scene; the fallback does not carry it over and
    // opens the hub on tab 0.
    EXPECT_EQ(tabData().filterMode, 0);
}

TEST_F(DeepLinks, AnOutsideLinkOpensItsSceneAndTabAndThenItsPopup)
{
    // The queued popup takes the place of the running sale's on that first entry.
    storeModels(R"([{"$": "UserData", "id": 7}])");
    writeModel<UserDataObject>(Session::kUserId)->saleData.timeEnding = 1000;
    hud.saleActive = true;
    arriveFromOutside({{"Scene", "InboxLevelOne"}, {"Tab", "1"}, {"SecondaryScene", "CurrencyPurchaseScene"}});
    EXPECT_EQ(stack().currentSceneName, "ProfileScene");
    EXPECT_EQ(tabData().filterMode, 1);
    EXPECT_THAT(popupsOnLayer(), ElementsAre("IAPPlusEarnPopup"));
    // The popup was taken off the queue when it opened, so a second call has nothing to launch.
    EXPECT_FALSE(router().checkAndLaunchQueuedPopup());
}

TEST_F(DeepLinks, AnOutsideLinkThatCannotOpenItsSceneFallsBackOnTheLandingScene)
{
    for (const char* scene : {"NoSuchScene", "ShopLevelTwo", "ClanLevelOne", "CreateLook"}) {
        // Each link also names a popup that does open inside the game, so the empty layer shows
        // that the fallback drops the whole link, not just the scene.
        arriveFromOutside({{"Scene", scene}, {"SecondaryScene", "First"}, {"LayoutName", "generic"}});
        EXPECT_EQ(stack().currentSceneName, "WhatsHotLevelOne") << scene;
        EXPECT_THAT(popupsOnLayer(), IsEmpty());
    }
}

TEST_F(DeepLinks, ABadTabOrIdOpensOnlyTheWebPage)
{
    // A tab of "null" does not spoil a link: the shop opens and serves as the scene that the bad
    // links must leave in place.
    raise({{"Scene", "ShopLevelOne"}, {"Tab", "null"}});
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, which is a tab the inbox does
    // have.
    const std::vector<LinkRecord> bad = {
        {{"Scene", "InboxLevelOne"}, {"Tab", "2"}},    {{"Scene", "InboxLevelOne"}, {"Tab", "abc"}},
        {{"Scene", "InboxLevelOne"}, {"Tab", "-1"}},   {{"Scene", "InboxLevelOne"}, {"Tab", "4294967297"}},
        {{"Scene", "WhatsHotLevelOne"}, {"Tab", "0"}}, {{"Scene", "InboxLevelOne"}, {"GoToId", "3"}},
    };
    for (LinkRecord link : bad) {
        link["SecondaryScene"] = "IAPPlusEarnPopup";
        link["Web"] = "https://example.com/";
        raise(link);
        EXPECT_EQ(stack().currentSceneName, "ShopLevelOne");
        EXPECT_THAT(popupsOnLayer(), IsEmpty());
    }
    EXPECT_EQ(game.serviceCalls("loadUrlInWebView").size(), bad.size());
}

TEST_F(DeepLinks, ALinkToAnEventOpensTheHubOnIt)
{
    raise({{"Scene", "EventLevelOne"}, {"GoToId", "12"}});
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    EXPECT_EQ(stack().currentScene->layoutName, "base");
    EXPECT_EQ(tabData().gotoId, 12);
    EXPECT_EQ(router().linkedEventId, 12);
}

TEST_F(DeepLinks, InsideTheGameALinkMayNameAnyMainDestination)
{
    session.uiVersion = 2;
    standIn<test::TestPage>({"CreateLook"});
    raise({{"Scene", "CreateLook"}});
    EXPECT_EQ(stack().currentSceneName, "CreateLook");
    // The link gives no layout, so "style" is chosen for it on the way.
    EXPECT_EQ(stack().getSceneHistory().back().layoutName, "style");
    EXPECT_TRUE(stack().currentScene->sceneDataAs<CreateLookSceneData>());
}

TEST_F(DeepLinks, InsideTheGameASecondarySceneOpensOverTheCurrentOne)
{
    raise({{"Scene", "ShopLevelOne"}});
    raise({{"SecondaryScene", "EarnPopup"}});
    EXPECT_EQ(stack().currentPopup->sceneDataAs<IAPPlusEarnPopupSceneData>()->getSelectedTab(),
              IAPPlusEarnPopupSceneData::TabEarn);

    raise({{"SecondaryScene", "First"}, {"LayoutName", "generic"}, {"popPrevious", "false"}});
    // Neither of these two opens: Second names no layout and Third names one with a path in it, so
    // First stays on top.
    raise({{"SecondaryScene", "Second"}});
    raise({{"SecondaryScene", "Third"}, {"LayoutName", "../generic"}});
    EXPECT_THAT(popupsOnLayer(), ElementsAre("IAPPlusEarnPopup", "First"));
    EXPECT_TRUE(stack().isLookModalHidden());
    EXPECT_EQ(stack().currentSceneName, "ShopLevelOne");
}

TEST_F(DeepLinks, EventsAndStoriesOpenOnlyWhenTheirModelsAllowIt)
{
    storeModels(R"([{"$": "EventData", "id": 1, "status": "vote"}, {"$": "EventData", "id": 2, "status": "featured"},
                    {"$": "StoryData", "id": 5}])");
    raise({{"Scene", "ShopLevelOne"}});
    // Event 1 is in voting and story 6 is not stored, so both links leave the shop in place.
    raise({{"SecondaryScene", "EventStyle"}, {"DataObjectNumber", "1"}});
    raise({{"SecondaryScene", "ArticleLevelTwo"}, {"DataObjectNumber", "6"}});
    EXPECT_EQ(stack().currentSceneName, "ShopLevelOne");

    raise({{"SecondaryScene", "EventStyle"}, {"DataObjectNumber", "2"}});
    EXPECT_EQ(stack().currentScene->sceneDataAs<EventStyleSceneData>()->eventId, 2);
    raise({{"SecondaryScene", "ArticleLevelTwo"}, {"DataObjectNumber", "5"}});
    EXPECT_EQ(stack().currentScene->sceneDataAs<LevelTwoData>()->currentTab, LevelTwoData::kEventTab);
}

using LinkPixels = test::Journey;

TEST_F(LinkPixels, AreKeptWhenSentFromTheBackgroundAndCannotAddFieldsOfTheirOwn)
{
    game.start();
    Pixlog::getInstance()->initialize("tivro");
    DeepLinkManager& router = *DeepLinkManager::singleton();
    // Sent unescaped in a query string, the key "a&forged" would split at the ampersand and pass
    // off "forged" as a field.
    router.addCachedPixlog({{"source", "1"}, {"state", "launch"}, {"first", "true"}, {"a&forged", "x"}});

    // Three flushes make two pixels: the background one sends the entry but keeps it, the first
    // foreground one sends it again and empties the cache, and the last finds nothing.
    for (const bool background : {true, false, false}) {
        router.executeCachedPixlogs(background);
        game.settle();
    }
    const auto pixels = server.pixels("Event");
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0]["state"], "background");
    EXPECT_EQ(pixels[1]["state"], "launch");
    EXPECT_EQ(pixels[1]["action_item"], "deep_link");
    EXPECT_EQ(pixels[1]["first"], "1");
    EXPECT_FALSE(pixels[1].has("forged"));
}

TEST_F(DeepLinkThreads, APromoCodeIsRedeemedOnTheMainThreadWithoutAReload)
{
    // join() returns after the worker has finished, so the empty list below means that the code
    // waits for the main thread's next step, not that the call is still running.
    std::thread([] { router().setLaunchLinkParams({{"Scene", "quenbryKey"}, {"GoToId", "VIP7"}}); }).join();
    EXPECT_THAT(session.promoCodes, IsEmpty());
    game.step();
    EXPECT_THAT(session.promoCodes, ElementsAre("VIP7"));
    EXPECT_EQ(loadQuenbryCode(), "VIP7");
    EXPECT_FALSE(router().getDeferredReloadGame());
}

} // namespace
