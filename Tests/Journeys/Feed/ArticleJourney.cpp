/*
 * These tests open a story as the ArticleLevelTwoPopup and check what its body shows and what its
 * buttons do. The fixture launches the game, caches the stories and pushes the popup with a story
 * id, so launching has to come before opening. The checks then read the popup's scroll view cell
 * by cell, and the requests and web pages that the game asked for. The last test leaves the popup
 * aside and taps through the tips of an alert banner in the current scene.
 */
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/AlertLayout.h"
#include "Layouts/Feed/StoriesLayout.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"

using namespace velloquin;

namespace {

using test::kPicturedStory;
using test::kSpringStory;

class Article : public test::Journey {
protected:
    // The popup data carries a story id and not the story, so the stories are cached here, before
    // a test opens one.
    void launch()
    {
        game.launch();
        test::cacheAllStories(game);
    }

    // Returns once the popup is up. A newsId of -1 stands for an article that no news popup led
    // to. Opening a second article over a first leaves both in the popup count, which the clan
    // search test relies on.
    void open(int storyId, int newsId = -1, bool returnToClanSearch = false)
    {
        auto data = engine::make<ArticleLevelTwoPopupSceneData>();
        data->setModuleDataId(storyId);
        data->setnewsId(newsId);
        data->setReturnToClanSearch(returnToClanSearch);
        sceneStack().pushPopup("ArticleLevelTwoPopup", "modal", data, kReplacePrevious);
        game.waitForPopup("ArticleLevelTwoPopup");
    }

    // Dereferences the lookup, so it may be used only while a StoriesLayout is on screen. The test
    // of an unknown story calls game.find itself, because there the layout is missing.
    PlacableScrollView& body() const { return *game.find<StoriesLayout>("StoriesLayout")->getScrollView(); }

    /// What each cell of the body holds, by the class or layout of its first node.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> kinds;
        for (const ScrollCell* cell : body().getCells()) {
            // A cell whose data is no PlacableLayout gives an empty string, so it still takes its
            // place in the list. A layout without an object type is listed by its layoutName
            // instead.
            const auto* layout = dynamic_cast<const PlacableLayout*>(cell->getCellData());
            const std::string type = layout ? layout->getObjectType() : "";
            kinds.push_back(type.empty() && layout ? layout->layoutName : type);
        }
        return kinds;
    }

    // Keeps the order of the cells, so index 0 is the picture nearest the top of the article.
    std::vector<ScalableImageLayout*> pictures() const
    {
        std::vector<ScalableImageLayout*> found;
        for (const ScrollCell* cell : body().getCells()) {
            if (auto* picture = dynamic_cast<ScalableImageLayout*>(cell->getCellData()))
                found.push_back(picture);
        }
        return found;
    }
};

TEST_F(Article, PicturesThatSetTheirSizeAreFittedToThePageAndOneThatFailsIsLeftOut)
{
    launch();
    open(kPicturedStory);
    EXPECT_EQ(game.text("txt_title"), "Three Silhouettes");
    // The order matters as much as the contents: a StoryModuleLayout is followed by a spacer, a
    // picture is not, and a picture that failed leaves neither a cell nor a gap.
    const std::vector<std::string> expected = {"StoryModuleLayout", "story_spacer",        "StoryModuleLayout",
                                               "story_spacer",      "ScalableImageLayout", "StoryModuleLayout",
                                               "story_spacer",      "ScalableImageLayout", "HomePageFooterLayout"};
    EXPECT_EQ(rows(), expected);
    const engine::Rect page = game.find<StoriesLayout>("StoriesLayout")->getWorldBoundingBox();
    const engine::Rect first = body().getCells().front()->getWorldBoundingBox();
    // Both boxes are in world coordinates, so their top edges can be subtracted. The 40 units are
    // scaled by the same factor as the layout, which keeps the check valid on other window sizes.
    EXPECT_GE(page.maxY() - first.maxY(), 40 * Placer::getMinScale()) << "paper between the header and the first line";

    const float width = body().getContentSize().width;
    const auto shown = pictures();
    // Stops the test here on a wrong count, since both elements are indexed below.
    ASSERT_EQ(shown.size(), 2u);
    const PlacableButton* wide = shown[0]->getImage();
    EXPECT_FLOAT_EQ(wide->getBoundingBox().size.width, width);
    EXPECT_FLOAT_EQ(shown[0]->getContentSize().height, wide->getBoundingBox().size.height);
    const PlacableButton* narrow = shown[1]->getImage();
    EXPECT_LT(narrow->getContentSize().width, width);
    // A picture narrower than the page keeps its width and is centred: on a page 600 wide, one of
    // 400 stands at x = (600 - 400) / 2 = 100.
    EXPECT_FLOAT_EQ(narrow->getPositionX(), (width - narrow->getContentSize().width) / 2);

    // Only the narrow picture's element has a website.
    EXPECT_FALSE(wide->isEnabled());
    // The narrow picture is the row just above the footer, so scrolling to the footer brings it
    // within reach of the tap.
    game.scrollTo("HomePageFooterLayout");
    game.tap(*narrow);
    game.settle();
    const auto pages = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], "https://example.com/cropped-jacket");
    EXPECT_EQ(pages[0][1], "Link");

    EXPECT_TRUE(game.isShown("HomePageFooterLayout.btn_action_1"));
    EXPECT_TRUE(game.isShown("HomePageFooterLayout.btn_action_2"));
    game.screenshot("ArticleWithPictures");
    game.tap("btn_close");
    game.waitForNoPopup();
}

class ArticleOnDevices : public Article, public testing::WithParamInterface<desktop::DeviceProfile> {};

TEST_P(ArticleOnDevices, ParagraphsStandInTheMiddleOfThePage)
{
    // Launches by itself rather than through the fixture's launch(), which takes no device, and so
    // has to cache the stories too.
    game.launch({.device = {.profile = GetParam()}});
    test::cacheAllStories(game);
    open(kSpringStory);
    // The rows are laid out for the narrower page of a brand's popup, and stand in the middle of this one.
    const engine::Rect page = body().getWorldBoundingBox();
    int paragraphs = 0;
    for (const ScrollCell* cell : body().getCells()) {
        const auto* row = dynamic_cast<const StoryModuleLayout*>(cell->getCellData());
        const engine::Node* text = row ? row->findOptional("txt") : nullptr;
        // A null row also gives a null text, so the first test guards the use of row in the
        // second.
        if (!text || row->layoutName != "story_txt")
            continue;
        ++paragraphs;
        EXPECT_NEAR(text->getWorldBoundingBox().center().x, page.center().x, 1.0f);
        EXPECT_FLOAT_EQ(row->getContentSize().width, body().getContentSize().width);
    }
    // Without this count the test would pass on a body with no paragraphs, as the loop would check
    // nothing.
    EXPECT_GT(paragraphs, 1);
    game.screenshot("ArticleParagraphs");
}

INSTANTIATE_TEST_SUITE_P(Devices, ArticleOnDevices, testing::Values(test::kPhone, test::kTablet),
                         [](const auto& device) { return std::string(device.param.name); });

TEST_F(Article, TheStoryOfANewsPopupIsReportedAsSeenAndAnUnknownStoryStaysEmpty)
{
    launch();
    open(kSpringStory, 5);
    // Waits for the request, since the popup can be up before the report reaches the server. Both
    // values arrive as strings.
    const auto views = server.awaitCalls("SetViewedNewsLaunchPopup");
    EXPECT_EQ(views[0]["story_id"], "9001");
    EXPECT_EQ(views[0]["news_id"], "5");
    EXPECT_TRUE(server.calls("ViewPopup").empty());
    // A footer with a website and no newsletter offers the one button.
    game.scrollTo("HomePageFooterLayout");
    EXPECT_TRUE(game.isShown("HomePageFooterLayout.btn_action_1"));
    EXPECT_FALSE(game.isShown("HomePageFooterLayout.btn_action_2"));
    // It stands in the middle of the footer, under the centred subtitle.
    const engine::Node* lone = game.find("HomePageFooterLayout.btn_action_1");
    const float left = lone->getPositionX();
    // The space to the right is what the parent's width leaves after the left space and the
    // button: with a parent of 600, a button of 200 and a left space of 200, it is also 200.
    const float right = lone->getParent()->getContentSize().width - left - lone->getContentSize().width;
    EXPECT_NEAR(left, right, 1.0f);
    game.tap("btn_close");
    game.waitForNoPopup();

    // The first article has already reported a view. Without clearing the journal, that call would
    // make the last check fail.
    server.clearJournal();
    open(123456, 5);
    EXPECT_EQ(game.find("StoriesLayout"), nullptr);
    EXPECT_TRUE(server.calls("SetViewedNewsLaunchPopup").empty());
}

TEST_F(Article, ClosingForTheClanSearchStepsBackOnePopup)
{
    launch();
    open(kSpringStory);
    // The flag is set on the upper popup alone. Closing it uncovers the first article, and closing
    // that one, opened without the flag, leaves no popup.
    open(kPicturedStory, -1, true);
    EXPECT_EQ(sceneStack().getPopupCount(), 2);
    game.tap("btn_close");
    game.settle();
    EXPECT_EQ(sceneStack().getPopupCount(), 1);
    game.tap("btn_close");
    game.waitForNoPopup();
}

TEST_F(Article, ANewsBannerCyclesThroughItsTips)
{
    launch();
    auto* banner = createLayout<AlertLayout>("First", "alert_multi", AlertLayout::alertTextType::MultiLine);
    banner->tipTexts = {"First", "Second", "Third"};
    // The banner already shows tip 0, so the first tap leads to "Second", and the third goes past
    // the end of the list and back to "First".
    banner->tipIndex = 0;
    sceneStack().currentScene->getScrollView()->addRow(banner);
    game.scrollTo("AlertLayout.btn");
    for (const char* expected : {"Second", "Third", "First"}) {
        game.tap("AlertLayout.btn");
        game.settle();
        EXPECT_EQ(game.text("AlertLayout.txt"), expected);
    }
}

} // namespace
