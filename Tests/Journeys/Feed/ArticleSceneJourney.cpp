/*
 * These tests show a story as a full scene, ArticleLevelTwo, in its article, shop and event modes.
 * The fixture launches the game with a chosen account and device, caches the stories, and then
 * switches to the scene with a copy of the story in its data. The tests read the scene's list and
 * footer, and follow the buttons to the web page, the event or the shop. A second fixture runs the
 * paragraph check once for each edition of the interface.
 */
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/Ref.h"
#include "Layouts/Feed/HomePageFooterLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PushedScenes/Feed/ArticleLevelTwo.h"
#include "Layouts/PushedScenes/Framework/LevelTwoData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Support/Editions.h"
#include "Tests/Support/Journey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"

using namespace velloquin;

namespace {

class ArticleScene : public test::Journey {
protected:
    // The interface version goes to Journey on construction, before launch() is called, so a
    // derived fixture has to choose it in its own constructor.
    explicit ArticleScene(int interfaceVersion = 3) : Journey({.interfaceVersion = interfaceVersion}) {}

    // The account is JSON text. The closet test uses it to give the player a closet value, and
    // other tests keep the empty object.
    void launch(const std::string& account = "{}", const desktop::DeviceProfile& device = test::kPhone)
    {
        test::GameDriver::Launch options;
        options.device.profile = device;
        options.account = account;
        game.launch(options);
        test::cacheAllStories(game);
    }

    // Copies the story out of the cache and dereferences the result, so launch() must have run and
    // the id must be a cached one. The returned reference is to the current scene and should not
    // be used after a switch to another.
    ArticleLevelTwo& open(int storyId, int mode, std::int64_t eventId = -1)
    {
        auto data = engine::make<LevelTwoData>();
        data->story = *copyModel<StoryDataObject>(storyId);
        data->currentTab = mode;
        data->eventId = eventId;
        SwitchSceneManager::switchScene(SceneType::Article, data);
        game.waitForScene("ArticleLevelTwo");
        return *sceneStack().currentSceneAs<ArticleLevelTwo>();
    }

    // Looks up the current scene on each call, so it follows a scene switch, whereas a reference
    // kept from an earlier call would not.
    static PlacableScrollView& list() { return *sceneStack().currentScene->getScrollView(); }
};

TEST_F(ArticleScene, TheArticleIsItsCardsWithSpacersAndItsFooterAndIsBuiltOnce)
{
    launch();
    ArticleLevelTwo& scene = open(test::kSpringStory, ArticleLevelTwo::kArticleMode);
    EXPECT_EQ(scene.getShownMode(), ArticleLevelTwo::kArticleShown);
    const auto story = copyModel<StoryDataObject>(test::kSpringStory);
    // A card and a spacer for each element but the footer.
    EXPECT_EQ(list().getCellCount(), static_cast<int>(story->articleData.size() - 1) * 2 + 1);
    ASSERT_NE(list().getLastCell(), nullptr);
    EXPECT_NE(dynamic_cast<HomePageFooterLayout*>(list().getLastCell()->getCellData()), nullptr);
    // The spring story is about no event: no footer.
    EXPECT_FALSE(game.isShown("article_footer"));

    // Held, so that a new cell cannot be given the old one's address.
    const engine::Ref<ScrollCell> first = list().getCellAtIndex(0);
    // Choosing the tab that is already shown must keep the cells, while reloadScene() must build
    // new ones. Comparing the address of the first cell tells the two apart.
    scene.tabActionOne();
    EXPECT_EQ(list().getCellAtIndex(0), first.get());
    scene.reloadScene();
    game.settle();
    EXPECT_NE(list().getCellAtIndex(0), first.get());
}

TEST_F(ArticleScene, TheShopListsTheStorysGarmentsFourARow)
{
    launch();
    ArticleLevelTwo& scene = open(test::kShopStory, ArticleLevelTwo::kShopMode);
    game.settle();
    EXPECT_EQ(scene.getShownMode(), ArticleLevelTwo::kShopShown);
    int tiles = 0;
    for (const ScrollCell* cell : list().getCells()) {
        int inRow = 0;
        // The comparison adds 1 for a garment tile and 0 for any other child, so decorations in a
        // row do not disturb the count.
        for (engine::Node* child : cell->getChildren())
            inRow += dynamic_cast<GarmentIconLayout*>(child) != nullptr;
        EXPECT_LE(inRow, 4);
        tiles += inRow;
    }
    EXPECT_EQ(tiles, 12);
    // Three cells of at most four tiles can hold twelve only if each is full, so this also shows
    // that no row is short.
    EXPECT_EQ(list().getCellCount(), 3);
    game.screenshot("ArticleLevelTwoShop");
}

TEST_F(ArticleScene, AnOpenEventOffersCreateLookThenTheWebsiteAndCreateLookOpensTheEvent)
{
    launch();
    open(test::kGardenPartyStory, ArticleLevelTwo::kArticleMode);
    EXPECT_TRUE(game.isShown("article_footer.event"));
    EXPECT_EQ(game.text("article_footer.btn_action_1"), "CREATE A LOOK");
    EXPECT_EQ(game.text("article_footer.btn_action_2"), "WEB SITE");
    EXPECT_TRUE(game.isShown("article_footer.btn_action_2"));
    EXPECT_FALSE(game.isShown("article_footer.btn_action_3"));
    // The two buttons stand together in the middle of the footer, in their order.
    const engine::Rect createLook = game.find("article_footer.btn_action_1")->getWorldBoundingBox();
    const engine::Rect website = game.find("article_footer.btn_action_2")->getWorldBoundingBox();
    EXPECT_LT(createLook.maxX(), website.minX());
    // The midpoint of the pair is half the sum of its outer edges: buttons reaching from 100 to
    // 500 have their middle at 300, which is right for a scene 600 wide.
    EXPECT_NEAR((createLook.minX() + website.maxX()) / 2, sceneStack().currentScene->getContentSize().width / 2, 1.0f);
    game.screenshot("ArticleLevelTwo");

    // The website comes first because it leaves the scene in place. Creating a look switches to
    // another scene, and the footer goes with it.
    game.tap("article_footer.btn_action_2");
    game.settle();
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], "https://example.com/garden-party");

    game.tap("article_footer.btn_action_1");
    game.waitForScene("EventStyleUltra");
}

TEST_F(ArticleScene, APlayerWithTooSmallAClosetForTheEventIsOfferedTheShop)
{
    // The closet value of 900 lies below the 20,000 that the popup is expected to name, and both
    // numbers have to appear in its text.
    launch(R"({"closet_value": 900})");
    const auto found = server.control("find_events", R"({"kind": "closet_minimum", "status": "available"})");
    // Has to hold before the first event is read, as an empty answer has no element 0.
    ASSERT_GT(found.Size(), 0u);
    const std::int64_t eventId = found[0]["id"].GetInt64();
    // The request is sent and left to settle before the scene opens, so that its answer has been
    // dealt with by the time the event mode looks at the event.
    callServer(&server, "GetUserEventStories", {});
    game.settle();

    open(test::kGardenPartyStory, ArticleLevelTwo::kEventMode, eventId);
    game.waitForPopup("ConfirmationPopup");
    EXPECT_TRUE(game.showsText("20,000"));
    EXPECT_TRUE(game.showsText("900"));
    // The button is found by its localized label, so the test does not depend on the wording of
    // one language.
    game.tapText(localized("shop"));
    game.waitForScene("ShopLevelOne");
}

class ArticleSceneEditions : public ArticleScene, public testing::WithParamInterface<test::Edition> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used
    // here already.
    ArticleSceneEditions() : ArticleScene(GetParam().interfaceVersion) {}
};

TEST_P(ArticleSceneEditions, TheArticlesParagraphsStandInTheMiddleOfTheScreen)
{
    launch("{}", GetParam().device);
    open(test::kGardenPartyStory, ArticleLevelTwo::kArticleMode);
    // The paragraphs are laid out for the narrower page of a brand's popup, and stand in the middle of the scene.
    const float middle = sceneStack().currentScene->getContentSize().width / 2;
    int paragraphs = 0;
    for (const ScrollCell* cell : list().getCells()) {
        const auto* row = dynamic_cast<const StoryModuleLayout*>(cell->getCellData());
        const engine::Node* text = row ? row->findOptional("txt") : nullptr;
        // The text is null whenever the row is, so layoutName is not read through a null pointer.
        // Cards of other layouts are passed over even if they have a "txt" node.
        if (!text || row->layoutName != "story_txt")
            continue;
        ++paragraphs;
        EXPECT_NEAR(text->getWorldBoundingBox().center().x, middle, 1.0f);
        EXPECT_FLOAT_EQ(row->getContentSize().width, list().getContentSize().width);
    }
    // An exact count, so that a paragraph that is lost or is no longer recognised fails the test
    // instead of going unchecked.
    EXPECT_EQ(paragraphs, 2);
    game.screenshot("ArticleLevelTwo-" + std::to_string(GetParam().interfaceVersion));
}

INSTANTIATE_TEST_SUITE_P(All, ArticleSceneEditions, test::everyEdition(), test::editionName);

} // namespace
