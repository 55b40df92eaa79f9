/*
 * Moves between scenes by type, by push and by going back, and checks the history, the popups, the
 * HUD and what stays in memory. Switching settles through the helpers, except where a test wants a
 * second request to arrive while the first is under way. The interface version set on the session
 * decides which scene a type leads to, so tests of the classic interface set it to 2 before they
 * go anywhere. The later tests drag and tap real tab scenes in both versions.
 */
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "Tests/Support/Photographs.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/TabbedLayout.h"

using namespace velloquin;
using engine::Ref;
using test::TestTab;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SceneSwitching : public test::FrameworkFixture {
protected:
    void go(SceneType type, Ref<SceneDataBase> data = {})
    {
        SwitchSceneManager::switchScene(type, std::move(data));
        game.settle();
    }

    void goBack()
    {
        stack().restorePreviousScene();
        game.settle();
    }

    static Names history()
    {
        Names names;
        for (const auto& record : stack().getSceneHistory())
            names.push_back(record.name);
        return names;
    }

    // Needs a current scene that carries LevelOneData. Tabs count from 0, so the third tab is 2.
    static int shownTab() { return stack().currentScene->sceneDataAs<LevelOneData>()->filterMode; }
    static void storeUser() { storeModels(R"([{"$": "UserData", "id": 7}])"); }
};

TEST_F(SceneSwitching, NamesAndTypesDependOnTheInterfaceVersion)
{
    struct Case {
        int version;
        const char* name;
        SceneType type;
        const char* nameOfType;
    };
    // The two lookups are not inverses. In version 3 "EventLevelOne" gives Events, but Events
    // gives back "EventsScene"; in version 2 the same type gives "EventLevelOne".
    const Case cases[] = {
        {3, "EventsScene", SceneType::Events, "EventsScene"},
        {3, "EventLevelOne", SceneType::Events, "EventsScene"},
        {3, "InboxLevelOne", SceneType::Inbox, "ProfileScene"},
        {3, "WhatsHotLevelOne", SceneType::Home, "WhatsHotLevelOne"},
        {3, "ClanScene", SceneType::Clan, "ClanScene"},
        {2, "EventsScene", SceneType::Events, "EventLevelOne"},
        {2, "EventStyleUltra", SceneType::EventStyle, "EventStyle"},
        {2, "ClanScene", SceneType::None, ""},
        {3, "", SceneType::None, ""},
    };
    for (const auto& [version, name, type, nameOfType] : cases) {
        session.uiVersion = version;
        EXPECT_EQ(SwitchSceneManager::getSceneTypeFromName(name), type) << name << version;
        EXPECT_EQ(SwitchSceneManager::getNameFromSceneType(type), nameOfType) << name << version;
    }
}

TEST_F(SceneSwitching, BackWalksTheHistoryAndEndsAtTheEventsHub)
{
    go(SceneType::Events);
    go(SceneType::Profile);
    // Changes the tab after arrival, so that the way back has something to restore.
    stack().currentSceneAs<LevelOne>()->tabActionThree();
    go(SceneType::ShopPage);
    // Going to the profile, itself a tab scene, dropped the events scene from the history, while
    // the shop page was added on top of the profile.
    EXPECT_THAT(history(), ElementsAre("ProfileScene", "ShopLevelTwo"));
    EXPECT_TRUE(hud.backButtonShown);

    goBack();
    EXPECT_EQ(stack().currentSceneName, "ProfileScene");
    EXPECT_EQ(shownTab(), 2);
    EXPECT_FALSE(hud.backButtonShown);

    // The profile is the only record left, so there is nothing earlier to return to and the events
    // hub opens instead.
    goBack();
    EXPECT_THAT(history(), ElementsAre("EventsScene"));
    EXPECT_TRUE(touchIsOn());
    // Five moves leave four marks, so not every move marks a button.
    EXPECT_THAT(hud.bottomButtons,
                ElementsAre(BottomButton::Events, BottomButton::Profile, BottomButton::More, BottomButton::Events));
}

TEST_F(SceneSwitching, ASceneChangeClosesThePopupsAndBackDoesNotOvertakeIt)
{
    go(SceneType::Events);
    open("First");
    const auto events = record({"WILL_LOAD_SCENE", "SCENE_LOADING", "REMOVE_SCENE"});
    SwitchSceneManager::switchScene(SceneType::Profile);
    // Asked for in the same frame as the switch. The events show a single load, of the profile:
    // going back neither cancels the switch nor starts another.
    goBack();

    EXPECT_THAT(*events,
                ElementsAre("WILL_LOAD_SCENE ProfileScene", "SCENE_LOADING ProfileScene", "REMOVE_SCENE EventsScene"));
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
}

TEST_F(SceneSwitching, TheHistoryKeepsTheLatestFifteenScenes)
{
    go(SceneType::Events);
    // With the events scene this makes 16 records, one more than is kept, so the oldest,
    // "EventsScene", falls out.
    for (int page = 0; page < 15; ++page) {
        stack().pushScene("ShopLevelTwo", "base");
        game.step();
    }
    EXPECT_EQ(history(), Names(15, "ShopLevelTwo"));
}

TEST_F(SceneSwitching, PoppingASceneClosesItsPopupsToo)
{
    go(SceneType::Profile);
    go(SceneType::Article);
    open("First");
    stack().popScene("EventPage");
    // Follows the scene's pop within the same frame, so a popup is asked to close while the scene
    // change is already closing it.
    closeTop();
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    EXPECT_THAT(popupsOnLayer(), IsEmpty());
    EXPECT_TRUE(touchIsOn());
}

TEST_F(SceneSwitching, TheClassicEventsSceneComesBackPreservedUntilAnotherTabDropsIt)
{
    session.uiVersion = 2;
    const auto data = engine::make<LevelOneData>();
    go(SceneType::Events, data);
    Ref<TestTab> events = stack().currentSceneAs<TestTab>();

    // Two trips, because the preserved state must be cleared on return and then set again on the
    // next leave.
    for (int trip = 0; trip < 2; ++trip) {
        go(SceneType::ShopPage);
        EXPECT_TRUE(events->getisSceneCurrentlyPreserved());
        EXPECT_FALSE(events->isVisible());
        // A hidden list that still listened would take drags meant for the scene above it.
        EXPECT_FALSE(events->getScrollView()->isListenerEnabled());
        goBack();
        ASSERT_EQ(stack().currentScene.get(), events.get());
        EXPECT_FALSE(events->getisSceneCurrentlyPreserved());
        EXPECT_TRUE(events->isVisible());
        EXPECT_TRUE(touchIsOn());
    }
    // Both returns showed the instance already loaded; a rebuilt one would have loaded again.
    EXPECT_EQ(events->loads, 1);

    go(SceneType::ShopPage);
    go(SceneType::Profile);
    // Another tab scene drops the preserved one, which leaves the test's own reference.
    EXPECT_EQ(events->getReferenceCount(), 1);
    // The scene holds the data, so it has to go before the data's count can fall to the test's own
    // handle.
    events = nullptr;
    EXPECT_EQ(data->getReferenceCount(), 1);
}

TEST_F(SceneSwitching, TheProfileOpensOnTheInboxWhenAskedOrWhenThereIsMail)
{
    go(SceneType::Profile);
    EXPECT_EQ(shownTab(), 0);
    // Inbox has no scene of its own in this version: it opens the profile on tab 1.
    go(SceneType::Inbox);
    EXPECT_EQ(shownTab(), 1);
    // With mail waiting, a plain request for the profile lands on the inbox too.
    hud.inboxAlert = true;
    go(SceneType::Profile);
    EXPECT_EQ(shownTab(), 1);
}

TEST_F(SceneSwitching, ALockedDestinationDoesNothingUnlessTheLoginFlowIsTheOldOne)
{
    // The tracker must be stored before writeModel can change it.
    storeModels(R"([{"$": "UserTutorialProgressTrackerData", "id": 7}])");
    writeModel<UserTutorialProgressTrackerDataObject>(Session::kUserId)->lockedFeatures.voting = true;
    go(SceneType::Voting);
    EXPECT_FALSE(stack().currentScene);
    // A locked destination does not even mark its button, unlike a type without a scene.
    EXPECT_THAT(hud.bottomButtons, IsEmpty());

    session.oldLoginFlow = true;
    go(SceneType::Voting);
    EXPECT_EQ(shownTab(), 2);
}

TEST_F(SceneSwitching, ATypeWithoutASceneOpensNothingButIsMarkedOnTheBottomBar)
{
    go(SceneType::Events);
    go(SceneType::None);
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    EXPECT_THAT(hud.bottomButtons, ElementsAre(BottomButton::Events, BottomButton::More));

    session.uiVersion = 2;
    // In version 2 the clan has no scene, and the marks stay as they were.
    go(SceneType::Clan);
    EXPECT_EQ(stack().currentSceneName, "EventsScene");
    EXPECT_THAT(hud.bottomButtons, ElementsAre(BottomButton::Events, BottomButton::More));
}

TEST_F(SceneSwitching, APlayerWithoutAClanGetsTheClanStartScene)
{
    // A clan id of 0 stands for no clan.
    storeModels(R"([{"$": "UserData", "id": 7, "clan_id": 0}, {"$": "FeatureToggles", "id": 1}])");
    go(SceneType::Clan);
    EXPECT_EQ(stack().currentSceneName, "ClanStartScene");
    // The start scene carries no data, so shownTab() cannot be used on it.
    EXPECT_FALSE(stack().currentScene->getSceneData());

    // The clan is looked up at each switch, so the change takes effect on the next one.
    writeModel<UserDataObject>(Session::kUserId)->clanId = 3;
    go(SceneType::Clan);
    EXPECT_EQ(stack().currentSceneName, "ClanScene");
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(SceneSwitching, ATabSceneLoadsOnceAndNotWhileTheMenuSlides)
{
    hud.menuSliding = true;
    go(SceneType::Events);
    const TestTab* scene = stack().currentSceneAs<TestTab>();
    // Settling is not enough to load while the menu slides; the load is put off, not lost, and
    // comes once the menu is still.
    EXPECT_EQ(scene->loads, 0);
    hud.menuSliding = false;
    game.advance(1);
    EXPECT_EQ(scene->loads, 1);
}

/// A tab scene as the features build them: a tab bar over rows, refilled by pull-to-refresh.
class TabbedScene : public TestTab {
public:
    void runRequests() override
    {
        TestTab::runRequests();
        getScrollView()->setRefreshDataCallback([this] { ++refreshes; });
        createModules();
        for (int row = 1; row <= 40; ++row)
            getScrollView()->addRow(createBaseTxt("Row " + std::to_string(row)));
    }

    void setupTabBar() override
    {
        tabBar = createLayout<TabbedLayout>(2);
        tabBar->setButtonLabel(0, "LATEST");
        tabBar->setButtonLabel(1, "POPULAR");
        tabBar->setButtonCallback(1, {this, &LevelOne::tabActionTwo});
        // Starts on the first tab, so that the tap on "POPULAR" is a real change.
        tabActionOne();
    }

    int refreshes = 0;
};

class TabScenes : public SceneSwitching, public testing::WithParamInterface<int> {};
// Each test of this suite runs twice, once per interface version, and reads its own through
// GetParam().
INSTANTIATE_TEST_SUITE_P(InInterfaceVersion, TabScenes, testing::Values(2, 3));

TEST_P(TabScenes, RefreshByAPullKeepTheirTabBarPinnedAndLeaveNothingBehind)
{
    session.uiVersion = GetParam();
    stack().pushScene("LevelTwo", "base");
    test::waitForSceneUnphotographed(game, "LevelTwo");
    game.screenshot("StageLevelTwo");
    // Counted with only the plain page showing. The test ends on the same kind of page, so any
    // difference is what the tab scene left behind.
    const int nodesWithoutTheScene = engine::Node::liveCount();

    // Registered after the baseline is taken and before the push that builds the scene by this
    // name.
    standIn<TabbedScene>({"LevelOne"});
    stack().pushScene("LevelOne", GetParam() == 3 ? "base" : "level_1");
    // The rows are this test's own: the picture of the scene is the plain one's, below.
    test::waitForSceneUnphotographed(game, "LevelOne");
    game.drag("content", {0, 500});
    game.settle();
    // The list has scrolled, yet the tab can still be tapped: "Row 1" is out of sight while the
    // bar stays pinned.
    game.tapText("POPULAR");
    EXPECT_FALSE(game.isShown("[=Row 1]"));
    EXPECT_TRUE(game.find<PlacableButton>("btn_2")->isToggled());

    // A pull of 1140, far more than the 500 dragged before, so the list gets back to its top and
    // is pulled on past it, which asks for one refresh.
    game.dragBetween({360, 1150}, {360, 10});
    game.settle();
    EXPECT_EQ(stack().currentSceneAs<TabbedScene>()->refreshes, 1);
    game.screenshot("StageTabbedScene-refreshing-" + std::to_string(GetParam()));

    stack().pushScene("LevelTwo", "base");
    game.settle();
    EXPECT_EQ(engine::Node::liveCount(), nodesWithoutTheScene);
}

TEST_P(TabScenes, APlainOneWaitsForItsRowsBehindItsListsSpinningWheel)
{
    session.uiVersion = GetParam();
    stack().pushScene("LevelOne", GetParam() == 3 ? "base" : "level_1");
    // The bare base of the tab scenes has no rows of its own: its picture is a stage's, apart from the game's.
    test::waitForSceneUnphotographed(game, "LevelOne");
    game.screenshot("StageLevelOne");
    EXPECT_EQ(stack().currentSceneAs<LevelOne>()->getScrollView()->getRowCount(), 0);
}

TEST_F(SceneSwitching, EachSaleOpensItsPopupOnce)
{
    storeUser();
    hud.saleActive = true;
    // The end time tells one sale from the next. A new one opens the popup again, while the same
    // one does not reopen it when user data is updated on the profile.
    for (const int endTime : {1000, 2000}) {
        writeModel<UserDataObject>(Session::kUserId)->saleData.timeEnding = endTime;
        go(SceneType::Events);
        EXPECT_THAT(popupsOnLayer(), ElementsAre("IAPSalePopup"));
        go(SceneType::Profile);
        stack().currentScene->onUserDataUpdated();
        EXPECT_THAT(popupsOnLayer(), IsEmpty());
    }
}

TEST_F(SceneSwitching, InTheClassicInterfaceASidewaysDragMovesTheMenuUnlessAPopupIsOpen)
{
    session.uiVersion = 2;
    go(SceneType::Shop);
    game.dragBetween({100, 600}, {400, 600});
    // The finger moves 300 sideways, and more than 200 of it must reach the menu.
    EXPECT_GT(hud.menuDrag, 200);
    EXPECT_THAT(hud.slides, ElementsAre(Hud::MenuSlide::SettleByPosition));
    // The list must not have claimed the drag as a scroll.
    EXPECT_EQ(PlacableScrollView::getCurrentScrollingView(), nullptr);

    // The value stays from the first drag, so it is cleared to make the second one's effect
    // visible.
    hud.menuDrag = 0;
    open("First");
    game.dragBetween({100, 600}, {400, 600});
    EXPECT_EQ(hud.menuDrag, 0);
}

} // namespace
