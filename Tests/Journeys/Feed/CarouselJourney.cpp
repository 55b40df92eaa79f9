/*
 * These tests drive the FeatureModuleLayout carousel by time, by drags and by direct touch calls,
 * and check which story it shows. The fixture launches the game, caches the stories, and lays a
 * carousel with the given ids over the current scene. The clock is moved by hand, so the
 * five-second turns can be checked just before and just after they fall due. The navigation dots
 * are read from the carousel's own children.
 */
#include "Layouts/Feed/FeatureModuleLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Feed/ArticleLevelTwoPopupSceneData.h"
#include "Tests/Journeys/Feed/FeedWorld.h"
#include "Tests/Support/Journey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"

using namespace velloquin;

namespace {

/// No screen adds the carousel: it is laid over the middle of the shop. A list under it would pause it, as any touch
/// that moves on it does.
class Carousel : public test::Journey {
protected:
    // Caches the stories before the carousel is made from their ids. The carousel becomes a child
    // of the current scene, so the returned reference is good while that scene keeps it.
    FeatureModuleLayout& open(std::vector<long> storyIds)
    {
        game.launch();
        test::cacheAllStories(game);
        auto* carousel = createLayout<FeatureModuleLayout>(std::move(storyIds));
        carousel->setPosition({0, Placer::winHeight / 4});
        sceneStack().currentScene->addChild(carousel, 1);
        game.settle();
        return *carousel;
    }

    bool dotShown(const char* layout, std::size_t story) const
    {
        std::size_t index = 0;
        for (engine::Node* child : game.find("FeatureModuleLayout.nav")->getChildren()) {
            const auto* dot = dynamic_cast<const NavigationModuleLayout*>(child);
            // The index moves on only for dots of the wanted layout, because the earlier
            // conditions stop the expression first. With children selected, disabled, selected,
            // disabled, asking for "nav_selected" and story 1 gives the third child. If no dot
            // matches, the answer is false, as for a hidden one.
            if (dot && dot->layoutName == layout && index++ == story)
                return dot->isVisible();
        }
        return false;
    }
};

TEST_F(Carousel, TwoStoriesTakeTurnsEveryFiveSecondsAndTheDotsFollow)
{
    FeatureModuleLayout& carousel = open({test::kSpringStory, test::kColourStory});
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
    EXPECT_EQ(game.text("FeatureModuleLayout.info.txt_title"), "The Spring Edit");
    EXPECT_TRUE(dotShown("nav_selected", 0));
    EXPECT_FALSE(dotShown("nav_disabled", 0));
    // Laid over the shop, the carousel is photographed apart from the game's screens.
    game.screenshot("StageFeatureModuleLayout");

    // Half a second past the first turn and well short of the second, so exactly one step is due.
    game.advance(5.5);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 1u);
    EXPECT_EQ(game.text("FeatureModuleLayout.info.txt_title"), "Colour of the Month");
    EXPECT_FALSE(game.isShown("FeatureModuleLayout.tag")); // That story has no tag.
    EXPECT_TRUE(dotShown("nav_selected", 1));
    EXPECT_FALSE(dotShown("nav_selected", 0));

    game.advance(5.0);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
    EXPECT_TRUE(dotShown("nav_selected", 0));
    EXPECT_TRUE(game.isShown("FeatureModuleLayout.tag"));
}

TEST_F(Carousel, AShortSwipeSnapsBackAndALongOneStepsAndRestartsTheClock)
{
    FeatureModuleLayout& carousel = open({test::kSpringStory, test::kColourStory});
    const float width = Placer::winWidth;
    // A fifth of the width is too short to step, so the picture has to slide back to x = 0. The
    // half width dragged next is enough.
    game.drag("FeatureModuleLayout.img_2", {-width / 5, 0});
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
    EXPECT_FLOAT_EQ(game.find("FeatureModuleLayout.img_2")->getPositionX(), 0);

    game.drag("FeatureModuleLayout.img_2", {-width / 2, 0});
    // Steps a fixed number of frames, as the time they take is needed next: 40 frames at 60 a
    // second are about 0.67 seconds, and 4.8 less that brings the clock to 4.8 seconds after the
    // swipe. One second more makes 5.8, past the turn.
    game.step(40);
    EXPECT_EQ(carousel.getCurrentStory(), 1u);
    // The clock started again with the swipe: the next step comes five seconds after it.
    game.advance(4.8 - 40 / 60.0);
    EXPECT_EQ(carousel.getCurrentStory(), 1u);
    game.advance(1);
    EXPECT_EQ(carousel.getCurrentStory(), 0u);

    // Dragging the other way from story 0 wraps round to the last story, which is story 1 of two.
    game.drag("FeatureModuleLayout.img_3", {width / 2, 0});
    game.step(40);
    EXPECT_EQ(carousel.getCurrentStory(), 1u);
}

TEST_F(Carousel, AFingerThatStaysOrBarelyMovesHoldsTheCarouselUntilADragItClaimsEnds)
{
    FeatureModuleLayout& carousel = open({test::kSpringStory, test::kColourStory});
    // Less than the claim threshold, which is a 220th of the window's width.
    carousel.touchMoved(1, 1);
    game.advance(12);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
    // Lifting a finger that never claimed the touch does not restart the turns. That takes the
    // claimed drag further down, after which the carousel steps by itself again.
    carousel.touchEnd(0);
    game.advance(12);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);

    game.drag("FeatureModuleLayout.img_2", {-Placer::winWidth / 2, 0});
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 1u);
    game.advance(5.5);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
}

TEST_F(Carousel, OneStoryStaysStillAndATapOpensIt)
{
    FeatureModuleLayout& carousel = open({test::kColourStory});
    // Long enough for two turns. The position is checked as well as the index, since a lone story
    // that slid round to itself would keep index 0.
    game.advance(11);
    game.settle();
    EXPECT_EQ(carousel.getCurrentStory(), 0u);
    EXPECT_FLOAT_EQ(game.find("FeatureModuleLayout.img_1")->getPositionX(), 0);

    game.tap("FeatureModuleLayout.img_1");
    game.waitForPopup("ArticleLevelTwoPopup");
    // The popup's data holds the id of the story that was tapped, which shows that the tap passed
    // on the right one.
    EXPECT_EQ(sceneStack().currentPopup->sceneDataAs<ArticleLevelTwoPopupSceneData>()->getModuleDataId(),
              test::kColourStory);
}

} // namespace
