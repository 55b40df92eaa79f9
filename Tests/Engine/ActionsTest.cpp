/*
 * Runs timed actions on scene nodes and checks what they have done after a known number of frames
 * of 1/60 second. The tests start actions with runAction, move time on with step, stepSeconds or
 * Clock::advance, and then read the node. Calls made through note add letters to one string, which
 * shows what ran and in which order. The easing curves are checked apart, as plain functions
 * without a scene.
 */
#include "Engine/Actions/Actions.h"

#include "Engine/Actions/ActionManager.h"
#include "Engine/Actions/TweenDelegate.h"
#include "Engine/Base/Clock.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::actions;
using testing::ElementsAre;

namespace {

class ActionsTest : public test::EngineFixture {
protected:
    Ref<Action> note(char letter)
    {
        return call([this, letter] { calls += letter; });
    }

    Node* node = addToScene<Node>();
    std::string calls;
};

TEST(Easing, FollowsTheStandardCurves)
{
    // For the first three curves the parameter acts as an exponent: In with 3 gives 0.25^3 =
    // 0.015625, Out with 2 gives 0.25^(1/2) = 0.5, and InOut with 2 gives half of 0.5^2 = 0.125.
    const struct {
        Easing easing;
        float parameter;
        float atAQuarter;
    } cases[] = {
        {Easing::In, 3, 0.015625f},
        {Easing::Out, 2, 0.5f},
        {Easing::InOut, 2, 0.125f},
        {Easing::SineIn, 0, 0.07612f},
        {Easing::SineOut, 0, 0.38268f},
        {Easing::SineInOut, 0, 0.14645f},
        {Easing::ExponentialIn, 0, 0.00552f},
        {Easing::ExponentialOut, 0, 0.82322f},
        {Easing::ExponentialInOut, 0, 0.015625f},
        {Easing::BackIn, 0, -0.06414f},
        {Easing::BackOut, 0, 0.81741f},
        {Easing::BackInOut, 0, -0.09968f},
        {Easing::BounceIn, 0, 0.02734f},
        {Easing::BounceOut, 0, 0.47266f},
        {Easing::BounceInOut, 0, 0.11719f},
        {Easing::ElasticIn, 0, -0.00552f},
        {Easing::ElasticOut, 0, 0.91161f},
        {Easing::ElasticInOut, 10, 0.01486f},
    };
    for (const auto& [easing, parameter, atAQuarter] : cases) {
        SCOPED_TRACE(static_cast<int>(easing));
        EXPECT_NEAR(applyEasing(easing, 0.25f, parameter), atAQuarter, 1e-4);
        // The ends must match exactly; the plain exponential 2^(10(t - 1)) would still give about
        // 0.001 at 0.
        EXPECT_EQ(applyEasing(easing, 0, parameter), 0);
        EXPECT_EQ(applyEasing(easing, 1, parameter), 1);
    }
}

TEST_F(ActionsTest, ATweenEndsOnExactlyItsEndValue)
{
    struct Listener : Node, TweenDelegate {
        void updateTweenAction(float value, const std::string& key) override { values[key].push_back(value); }
        std::map<std::string, std::vector<float>> values;
    };
    auto* listener = addToScene<Listener>();
    // In floats, 1000.1 plus the whole difference need not come to exactly 0.3f, so the last
    // update has to pass the end value itself.
    listener->runAction(sequence({delay(0.07f), ease(Easing::ElasticOut, tween(0.33f, "x", 1000.1f, 0.3f))}));
    listener->runAction(tween(0, "instant", 1, 2));
    node->runAction(tween(0.1f, "nobody listens", 0, 1));
    stepSeconds(1);
    EXPECT_EQ(listener->values["x"].back(), 0.3f);
    EXPECT_THAT(listener->values["instant"], ElementsAre(2));
}

TEST_F(ActionsTest, CompositesKeepTheirOrderAndTiming)
{
    // The null entry is skipped, not taken as the end of the list. The spawn lasts as long as its
    // longest part, 0.5 seconds or 30 frames, so 'c' waits for the move although the fade ends
    // after 15.
    node->runAction(sequence({note('a'), spawn({moveTo(0.5f, {30, 0}), fadeOut(0.25f), note('b')}), note('c'), nullptr,
                              repeat(sequence({delay(0.1f), note('d')}), 3), hide()}));
    step(15);
    EXPECT_EQ(calls, "ab");
    EXPECT_NEAR(node->getPositionX(), 15, 0.01);
    EXPECT_EQ(node->getOpacity(), 0);
    step(15);
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(node->getPosition(), Vec2(30, 0));

    // One long frame has to carry its time through all three rounds of 0.1 seconds and on to
    // hide().
    Clock::advance(10);
    step();
    EXPECT_EQ(calls, "abcddd");
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(actionManager().hasFiniteActionsRunning());
}

TEST_F(ActionsTest, MovesAddUpAndRotationTakesTheShortWay)
{
    node->setRotation(350);
    node->runAction(moveBy(0.5f, {100, 0}));
    node->runAction(moveBy(0.25f, {-10, 40}));
    node->runAction(rotateTo(0.5f, 10));
    step(15);
    // Half of the 20 degrees from 350 through 360 to 10 ends at 0; the long way round would be at
    // 180 here.
    EXPECT_NEAR(node->getRotation(), 0, 0.01);
    step(15);
    EXPECT_LT(node->getPosition().distance({90, 40}), 0.01);
}

TEST_F(ActionsTest, TheSlowFrameThatStartedAnActionDoesNotUseItUp)
{
    step();
    node->runAction(moveBy(1, {60, 0}));
    // These five seconds pass before the action's first update, which must count one frame only:
    // 60 units / 60 = 1.
    Clock::advance(5);
    step();
    EXPECT_NEAR(node->getPositionX(), 1, 0.01);
}

TEST_F(ActionsTest, AnEndlessRepeatLosesNoTimeBetweenRounds)
{
    // A round takes 6.6 frames. If each round began on a fresh frame, it would cost 7, and two
    // seconds would reach only about 189 degrees.
    node->runAction(repeatForever(rotateBy(0.11f, 11)))->setTag(7);
    stepSeconds(2);
    EXPECT_NEAR(node->getRotation(), 200, 0.1);
    EXPECT_FALSE(actionManager().hasFiniteActionsRunning());
    node->stopActionByTag(7);
    step(5);
    EXPECT_NEAR(node->getRotation(), 200, 0.1);
}

TEST_F(ActionsTest, ACallMayStopRestartOrDestroyWhatRunsIt)
{
    node->runAction(sequence({note('a'), call([&] { node->stopAllActions(); }), note('x')}));
    step(2);

    Ref<Action> looping;
    // The lambda refers to the variable, not to its value, so it finds the finished sequence when
    // it runs. Each frame restarts the sequence from within, which adds one 'b' and never reaches
    // 'x'.
    looping = sequence({note('b'), call([&] { node->runAction(looping); }), note('x')});
    node->runAction(looping);
    step(3);
    node->stopAction(looping);

    const int nodesBefore = Node::liveCount();
    // The scene's reference is the last one, so removeSelf destroys the node while its action
    // runs; the node pointer must not be used afterwards.
    node->runAction(repeatForever(sequence({note('c'), removeSelf(), note('x')})));
    step(3);
    EXPECT_EQ(calls, "abbbc");
    EXPECT_EQ(Node::liveCount(), nodesBefore - 1);
}

TEST_F(ActionsTest, ARetainedActionRunsAgainAndPausesWithItsTarget)
{
    // The reference keeps the action alive once it has finished. Each run starts from the scale it
    // finds: 1 to 2, then 2 to 4.
    const Ref<Action> grow = scaleBy(0.1f, 2);
    node->runAction(grow);
    stepSeconds(0.1);
    node->runAction(grow);
    actionManager().pauseTarget(node);
    stepSeconds(1);
    EXPECT_EQ(node->getScale(), 2);
    actionManager().resumeTarget(node);
    stepSeconds(0.1);
    EXPECT_EQ(node->getScale(), 4);
}

} // namespace
