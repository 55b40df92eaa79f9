/*
 * Puts a small scene on the game layer and runs its slides and fades, checking where the node
 * starts, where it ends and which end of transition is reported. Reports arrive through
 * transitionFinished() and land in the scene's list. Since entering already adds one, tests clear
 * the list before they start a transition.
 */
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "UI/Layout/Placer.h"
#include "UI/MainScene.h"

using namespace velloquin;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A screen on the confirmation's layout, which has "dim" and "container" but no "header", that notes the ends of
/// its transitions.
class NotingScene : public PushedSceneBase {
public:
    NotingScene() { layoutName = "popup"; }

    void actionSequenceFinished(engine::Node* node, Transition transition) override
    {
        PushedSceneBase::actionSequenceFinished(node, transition);
        heard.push_back(transition == Transition::In ? "in" : "out");
    }

    std::vector<std::string> heard;
};

class SceneBase : public test::FrameworkFixture {
protected:
    /// A parsed screen on the game layer, its entrance already reported.
    NotingScene* enter()
    {
        const auto scene = engine::make<NotingScene>();
        // Must be set before the scene joins the layer: entering is what starts the entrance, and
        // without an animation it reports "in" right away.
        scene->animateTransition = false;
        scene->init();
        scene->parseLayout();
        MainScene::gameLayer()->addChild(scene);
        return scene;
    }
};

TEST_F(SceneBase, AScreenWithoutAnEntranceReportsItAsItEnters)
{
    const NotingScene* scene = enter();
    EXPECT_THAT(scene->heard, ElementsAre("in"));
}

TEST_F(SceneBase, SlidesStartAWindowAwayOrInPlaceAndComeBackToWhereTheNodeWas)
{
    NotingScene* scene = enter();
    engine::Node* container = scene->find("container");
    container->setAnchorPoint(engine::kAnchorTopLeft); // The slides would anchor it so.
    const Vec2 placed = container->getPosition();
    const Vec2 window(Placer::winWidth, Placer::winHeight);
    // Entrances begin one window away and end in place; exits begin in place. With the node at y
    // 300 in a window 1000 high, a slide from the bottom starts at -700.
    const struct {
        PushedSceneBase::SlideType type;
        Vec2 start;
        const char* heard;
    } slides[] = {
        {PushedSceneBase::SlideType::InFromBottom, placed - Vec2(0, window.y), "in"},
        {PushedSceneBase::SlideType::InFromLeft, placed - Vec2(window.x, 0), "in"},
        {PushedSceneBase::SlideType::OutToBottom, placed, "out"},
        {PushedSceneBase::SlideType::OutToLeft, placed, "out"},
        {PushedSceneBase::SlideType::OutToRight, placed, "out"},
        {PushedSceneBase::SlideType::InFromRight, placed + Vec2(window.x, 0), "in"},
    };
    for (const auto& [type, start, heard] : slides) {
        SCOPED_TRACE(static_cast<int>(type));
        // An exit leaves the node elsewhere, so each round puts it back first.
        container->setPosition(placed);
        scene->heard.clear();
        scene->transitionSlide("container", type, scene->transitionFinished());
        // Checked before any frame has run: the slide must move the node to its start within the
        // call, or it would show in its final place for a frame.
        EXPECT_EQ(container->getPosition(), start);
        EXPECT_THAT(scene->heard, IsEmpty());

        game.settle();
        EXPECT_THAT(scene->heard, ElementsAre(heard));
        // Only entrances promise to end where the node was placed.
        if (std::string(heard) == "in") {
            EXPECT_EQ(container->getPosition(), placed);
        }
    }
}

TEST_F(SceneBase, ADimFadeCountsAsAnExitOnlyWhenItsLabelSaysOut)
{
    NotingScene* scene = enter();
    ASSERT_TRUE(scene->findOptional("dim"));
    for (const char* label : {"modal_fade_in", "modal_fade_out"}) {
        scene->heard.clear();
        scene->transitionDimFade("animation_modal", label, scene->transitionFinished());
        // One frame in, the fade is still running and must not have reported yet.
        game.step();
        EXPECT_THAT(scene->heard, IsEmpty()) << label;
        game.settle();
        EXPECT_THAT(scene->heard, ElementsAre(std::string(label) == "modal_fade_out" ? "out" : "in")) << label;
    }
}

TEST_F(SceneBase, AKilledTransitionNeverReportsItsEnd)
{
    NotingScene* scene = enter();
    scene->heard.clear();
    scene->transitionSlideContainerRightToCenter(scene->transitionFinished());
    game.step(2);
    // Killing drops the report together with the movement. Settling afterwards gives a report that
    // survived the time to show itself.
    scene->killAnimations();
    game.settle();
    EXPECT_THAT(scene->heard, IsEmpty());
}

} // namespace
