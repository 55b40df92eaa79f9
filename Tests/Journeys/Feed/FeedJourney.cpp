/*
 * These tests run the list of stories in StoriesLevelOne against the test server. They check how
 * its pages are requested, how its cards are built as they come into view, and where a tap on a
 * card leads. The fixture opens the scene, drags the list and reads its cells, while the server's
 * journal shows which requests went out and with which cursors. Several tests make the server
 * answer a page with a notice, and check that the list recovers and asks again. The first cell is
 * the title row, so the first story is in cell 1.
 */
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Feed/StoryModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Events/EventDetailsPopupData.h"
#include "Layouts/PushedScenes/Feed/StoriesLevelOne.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Support/ClassicMenu.h"
#include "Tests/Support/Editions.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/SpinningWheelLayout.h"

using namespace velloquin;

namespace {

// Account for the back key test, which needs a player with the classic interface and its menu.
constexpr const char* kClassicPlayer = R"({"is_classic_ui": true})";

class Feed : public test::Journey {
protected:
    // Returns when the scene is current, which can be before its cards are built, so tests that
    // touch a card settle the game first. An answer ordered from the server for the first page has
    // to be set up before this call, because opening the scene requests that page.
    StoriesLevelOne& open(const std::string& account = "{}")
    {
        game.launch({.account = account});
        SwitchSceneManager::switchScene(SceneType::Stories);
        game.waitForScene("StoriesLevelOne");
        return *sceneStack().currentSceneAs<StoriesLevelOne>();
    }

    // Looks the list up on each call through the current scene, so it is valid only while that
    // scene has a scroll view.
    static PlacableScrollView& list() { return *sceneStack().currentScene->getScrollView(); }

    /// The story of each cell after the title row, by its card, or 0 for a cell whose card is not built.
    static std::vector<std::int64_t> cardsBuilt()
    {
        // The result leaves out the title row, so element i belongs to cell i + 1. A cell without
        // a card keeps its place as 0, which lets a test count what is still to be built.
        std::vector<std::int64_t> stories;
        for (const ScrollCell* cell : list().getCells()) {
            if (cell->index == 0)
                continue;
            const auto* card = dynamic_cast<const StoryModuleLayout*>(cell->getCellData());
            stories.push_back(card ? card->getObjectDataId() : 0);
        }
        return stories;
    }

    /// Drags the list to its end until no request follows.
    void scrollToTheEnd()
    {
        // A positive y moves the content up and brings later stories into view, and a negative one
        // moves back towards the title. The number of drags is fixed, so the loop ends even if
        // pages keep coming.
        for (int drag = 0; drag < 40; ++drag)
            game.drag("StoriesLevelOne.content", {0, 900});
        game.settle();
    }
};

TEST_F(Feed, TheFirstPageBuildsWhatFillsTheScreenAndLeavesTheRestToItsCells)
{
    open();
    const auto first = server.calls("GetUserStories");
    ASSERT_EQ(first.size(), 1u);
    // The first page is requested without cursors. Their absence is what marks a request as one
    // for the start of the list.
    EXPECT_FALSE(first[0].has("last_id") || first[0].has("index"));
    // One cell for the title row and one for each story of the page, whether or not its card is
    // built yet.
    EXPECT_EQ(list().getCellCount(), 1 + test::kStoriesOnAPage);
    const std::vector<std::int64_t> built = cardsBuilt();
    EXPECT_EQ(built.front(), test::kSpringStory);
    // Cards below the screen are made when they come into view.
    EXPECT_TRUE(std::count(built.begin(), built.end(), 0) > 0 || built.size() < 6);
    game.screenshot("StoriesLevelOne");
}

TEST_F(Feed, TheNextPageFollowsTheCursorsOnceHoweverOftenTheBottomIsReached)
{
    open();
    scrollToTheEnd();
    EXPECT_GE(list().getCellCount(), 1 + 2 * test::kStoriesOnAPage);
    std::map<std::string, int> pages;
    // Counts the requests by their pair of cursors, so the same page asked for twice shows up as
    // 2. A pair that was never sent reads as 0, so the check below fails for a missing request as
    // well as for a repeated one.
    for (const auto& call : server.calls("GetUserStories"))
        ++pages[call["last_id"] + "/" + call["index"]];
    EXPECT_EQ(pages["9006/6"], 1);
}

TEST_F(Feed, AFurtherPageThatAServerNoticeAnsweredIsAskedForAgainByTheNextScroll)
{
    open();
    // Drops the request for the first page, so that the calls counted from here on are those for
    // further pages.
    server.clearJournal();
    server.order("GetUserStories", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    // Stops at the first request, so the notice can be answered before another drag. The limit of
    // 40 keeps the loop finite if no request is ever sent, and the assertion after it then fails.
    for (int drag = 0; drag < 40 && server.calls("GetUserStories").empty(); ++drag) {
        game.drag("StoriesLevelOne.content", {0, 900});
        game.settle();
    }
    ASSERT_EQ(server.calls("GetUserStories").size(), 1u);
    game.answerAlert("OK");
    game.settle();
    EXPECT_FALSE(list().loadingMore) << "the list's wheel is gone";

    scrollToTheEnd();
    const auto asked = server.calls("GetUserStories");
    ASSERT_GE(asked.size(), 2u);
    // The refused page must not move the cursors on. The second request has to repeat those of the
    // first, or the stories of that page would be skipped.
    EXPECT_EQ(asked[1]["last_id"] + "/" + asked[1]["index"], asked[0]["last_id"] + "/" + asked[0]["index"]);
    EXPECT_GE(list().getCellCount(), 1 + 2 * test::kStoriesOnAPage);
}

TEST_F(Feed, AFreshFirstPageThatAServerNoticeAnsweredLeavesTheListAsItWasAndTouchable)
{
    open();
    game.settle();
    server.clearJournal();
    server.order("GetUserStories", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    // Taken before the pull, as the place the content has to return to once the notice is
    // answered.
    const float top = list().getContentLayer()->getPositionY();
    game.drag("StoriesLevelOne.content", {0, -900});
    game.settle();
    ASSERT_EQ(server.calls("GetUserStories").size(), 1u);
    game.answerAlert("OK");
    game.settle();
    EXPECT_EQ(list().getCellCount(), 1 + test::kStoriesOnAPage) << "the list stays";
    EXPECT_FLOAT_EQ(list().getContentLayer()->getPositionY(), top) << "and lets go of its pull";
    game.screenshot("StoriesLevelOne.refresh_refused");

    // Opening an article shows that the list takes touches again after the refusal, and closing it
    // leaves the list free for the next pull.
    game.tapText("The Spring Edit");
    game.waitForPopup("ArticleLevelTwoPopup");
    game.tap("btn_close");
    game.waitForNoPopup();
    // And a pull asks again.
    game.drag("StoriesLevelOne.content", {0, -900});
    game.settle();
    EXPECT_EQ(server.calls("GetUserStories").size(), 2u);
}

TEST_F(Feed, AFirstPageThatAServerNoticeAnsweredShowsNoWheelAndAPullAsksAgain)
{
    // Ordered before the scene opens, because opening it sends the very request that is to be
    // refused.
    server.order("GetUserStories", 2, R"({"title": "Notice", "message": "Later", "button_text": "OK"})");
    open();
    // The notice comes as the answer to this request, so the test waits for the request before it
    // looks for the alert.
    server.awaitCalls("GetUserStories");
    game.answerAlert("OK");
    game.settle();
    const SpinningWheelLayout* wheel = list().getSpinningWheel();
    // Passes both when the list has no wheel and when it has one that is hidden. The null check
    // comes first, so isVisible() is not called on a missing wheel.
    EXPECT_FALSE(wheel && wheel->isVisible()) << "no page is coming";

    game.drag("StoriesLevelOne.content", {0, -900});
    game.settle();
    // The journal was not cleared in this test, so the two calls are the refused one and the one
    // made by the pull.
    EXPECT_EQ(server.calls("GetUserStories").size(), 2u);
    EXPECT_EQ(list().getCellCount(), 1 + test::kStoriesOnAPage);
}

TEST_F(Feed, ACellScrolledOutAndBackShowsTheSameStory)
{
    open();
    scrollToTheEnd();
    for (int drag = 0; drag < 40; ++drag)
        game.drag("StoriesLevelOne.content", {0, -900});
    game.settle();
    const std::vector<std::int64_t> built = cardsBuilt();
    EXPECT_EQ(built.front(), test::kSpringStory);
    // Element 1 is the second story, in cell 2, since the title row is left out. A card built
    // again for the wrong story would show another id here.
    EXPECT_EQ(built.at(1), 9002);
}

TEST_F(Feed, PullingRefreshesFromTheFirstPage)
{
    open();
    server.clearJournal();
    // Pulling down at the top of the list asks for fresh stories. The new page replaces the old
    // one, so the cell count stays at one page and the title row.
    game.drag("StoriesLevelOne.content", {0, -900});
    game.settle();
    const auto asked = server.calls("GetUserStories");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].has("last_id") || asked[0].has("index"));
    EXPECT_EQ(list().getCellCount(), 1 + test::kStoriesOnAPage);
}

TEST_F(Feed, ALinkToAStoryScrollsItsCardToTheTop)
{
    game.launch();
    game.openLink("Scene=StoriesLevelOne&GoToId=9004");
    game.waitForScene("StoriesLevelOne");
    // The title row is cell 0 and the stories start with 9001 in cell 1, so story 9004 is in cell
    // 4.
    const ScrollCell* cell = list().getCellAtIndex(4);
    ASSERT_NE(cell, nullptr);
    // The cell's position is relative to the content layer, so the layer's own offset is added:
    // with the layer at -200 and the cell at 1000, the result is 800, the top of a list 800 high.
    const float cellTop = list().getContentLayer()->getPositionY() + cell->getPositionY();
    EXPECT_NEAR(cellTop, list().getContentSize().height, 2);
    // The jump passes over cards that were never in view, so the target's own card has to be built
    // on arrival.
    EXPECT_NE(dynamic_cast<StoryModuleLayout*>(cell->getCellData()), nullptr);
}

TEST_F(Feed, ACardsPictureAndItsTextBothCountAClickAndOpenItsArticle)
{
    open();
    game.settle();
    auto* card = dynamic_cast<StoryModuleLayout*>(list().getCellAtIndex(1)->getCellData());
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->getObjectDataId(), test::kSpringStory);
    DynamicButton* picture = nullptr;
    // The callback has no way to end the walk, so the null check keeps the first picture found and
    // ignores later ones.
    PlacableLayout::runForEachChild(card, [&](engine::Node* node) {
        if (!picture)
            picture = dynamic_cast<DynamicButton*>(node);
    });
    ASSERT_NE(picture, nullptr);

    // The picture is where a player taps first.
    game.tap(*picture);
    game.waitForPopup("ArticleLevelTwoPopup");
    ASSERT_EQ(server.calls("HomepageTopClick").size(), 1u);
    EXPECT_EQ(server.calls("HomepageTopClick")[0]["story_id"], std::to_string(test::kSpringStory));
    // The article covers the list, so it is closed before the text of the same card is tapped. The
    // click count goes from 1 to 2, one for each way in.
    game.tap("btn_close");
    game.waitForNoPopup();

    game.tapText("The Spring Edit");
    game.waitForPopup("ArticleLevelTwoPopup");
    EXPECT_EQ(server.calls("HomepageTopClick").size(), 2u);
}

TEST_F(Feed, APhotoCreditNamesItsStudioAndOpensItsPage)
{
    open();
    game.settle();
    StoryModuleLayout* card = nullptr;
    // Looks through the cells before each drag, since a card exists only once its cell has come
    // into view. Ten drags are the limit, and the assertion after the loop reports a card that was
    // not found.
    for (int drag = 0; drag < 10 && !card; ++drag) {
        for (const ScrollCell* cell : list().getCells()) {
            auto* built = dynamic_cast<StoryModuleLayout*>(cell->getCellData());
            // The null check comes first because cells without a built card, and the title row,
            // fail the cast.
            if (built && built->getObjectDataId() == 9005)
                card = built;
        }
        if (!card) {
            game.drag("StoriesLevelOne.content", {0, 500});
            game.settle();
        }
    }
    ASSERT_NE(card, nullptr);
    PlacableLayout* picture = card->childLayout("feed_img");
    ASSERT_NE(picture, nullptr);
    // The camera symbol is part of the same text as the studio's name, whereas the title of the
    // web page checked below is the name alone.
    EXPECT_EQ(picture->getText("txt_credit_name"), "Studio Lune " + HudTopLayout::getFontSymbol("camera"));
    game.scrollTo("StoryModuleLayout.feed_img.btn_credit");
    game.screenshot("StoriesLevelOne.credit");
    // The button is looked up inside this card's picture, so a credit on another card cannot be
    // tapped by mistake.
    game.tap(*picture->find("btn_credit"));
    game.settle();
    const auto opened = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at(0), "https://example.com/lune");
    EXPECT_EQ(opened[0].at(1), "Studio Lune");
    EXPECT_TRUE(server.calls("HomepageTopClick").empty()) << "the credit is not the story";
}

TEST_F(Feed, AStoryAboutAnEventWhoseRequirementsAreBehindALinkOpensThatLinkFromTheEventsDetails)
{
    open();
    game.settle();
    // The story's event keeps its requirements on a page of its own.
    if (auto event = writeModel<EventDataObject>(1)) {
        // Both fields are set before the card is tapped, so the popup opens with them in place. If
        // the event were not cached, this block would be skipped and the check of
        // hasHiddenRequirements would stop the test.
        event->restrictionHidden = true;
        event->restrictionUrl = "https://example.com/brief";
    }
    // Drags until the event's text is on screen, because tapText needs it there. If it is already
    // showing, nothing is dragged.
    for (int drag = 0; drag < 10 && !game.showsText("Dress for the garden."); ++drag) {
        game.drag("StoriesLevelOne.content", {0, 500});
        game.settle();
    }
    game.tapText("Dress for the garden.");
    game.waitForPopup("EventDetailsPopup");
    ASSERT_TRUE(sceneStack().currentPopup->sceneDataAs<EventDetailsPopupData>()->hasHiddenRequirements);

    // The button can lie below the visible part of the popup, so it is scrolled into view before
    // the tap.
    game.scrollTo("event_requirements.no.btn");
    game.tap("event_requirements.no.btn");
    game.settle();
    const auto opened = game.serviceCalls("loadUrlInWebView");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].at(0), "https://example.com/brief");
}

// Derives from Journey and not from Feed, because the interface version has to be passed to the
// constructor, so the test opens the scene itself. The device of the edition is given later, at
// launch.
class FeedEditions : public test::Journey, public testing::WithParamInterface<test::Edition> {
protected:
    FeedEditions() : Journey({.interfaceVersion = GetParam().interfaceVersion}) {}
};

TEST_P(FeedEditions, TheFirstCardStandsWholeUnderTheTitleRow)
{
    game.launch({.device = {.profile = GetParam().device}});
    SwitchSceneManager::switchScene(SceneType::Stories);
    game.waitForScene("StoriesLevelOne");
    game.settle();
    PlacableScrollView& list = *sceneStack().currentScene->getScrollView();
    // Cell 1 is dereferenced next, so the title row and at least one story have to be there.
    ASSERT_GE(list.getCellCount(), 2);
    auto* card = dynamic_cast<StoryModuleLayout*>(list.getCellAtIndex(1)->getCellData());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getObjectDataId(), test::kSpringStory);
    const engine::Rect shown = list.getWorldBoundingBox();
    const engine::Rect box = card->getWorldBoundingBox();
    // Compares the left and right edges in world coordinates and allows one unit for rounding. A
    // card wider than the list, or shifted to one side, fails on at least one of the two.
    EXPECT_GE(box.minX(), shown.minX() - 1);
    EXPECT_LE(box.maxX(), shown.maxX() + 1);
    EXPECT_TRUE(game.showsText("The Spring Edit"));
    game.screenshot("StoriesLevelOne-" + std::to_string(GetParam().interfaceVersion));
}

INSTANTIATE_TEST_SUITE_P(All, FeedEditions, test::everyEdition(), test::editionName);

TEST_F(Feed, TheBackKeyClosesTheMenuElseQuits)
{
    open(kClassicPlayer);
    test::checkTheBackKeyClosesTheMenuElseQuits(game);
}

} // namespace
