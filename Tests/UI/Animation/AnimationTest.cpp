/*
 * Plays keyframe files on a quad and checks how they are parsed, chosen by device, run and ended.
 * A test writes JSON text to the scratch folder, has the manager build an animation from it, gives
 * it the actor, plays a labelled run and advances game time. The actor and the completion counter
 * belong to the fixture, so animations loaded within one test share them.
 */
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Director.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/Journey.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/Quad.h"

using namespace velloquin;
using engine::Ref;
using engine::Vec2;

namespace {

/// A 720 x 1280 phone on a 1440 x 1280 stage: half a point to the unit across, and one down.
class Animations : public test::DeviceFixture {
protected:
    Animations()
    {
        Placer::setStage(1440, 1280);
        actor = Quad::createHorizontalSpacer(100, 40, engine::colors::kRed);
        actor->setOriginalColor(engine::colors::kRed);
        actor->setAnchorPoint({0, 0});
        engine::director().getRunningScene()->addChild(actor);
    }

    static AnimationManager& manager() { return *AnimationManager::getInstance(); }

    void package(const std::string& name, const std::string& text)
    {
        engine::FileUtils::writeFile(game.engine().scratchDirectory() / (name + ".json"), text);
    }

    /// An animation of these keyframes on the actor, which counts its completions.
    Ref<VQAnimation> load(const std::string& keyframes, const std::string& flags = "")
    {
        // The running number gives each load its own file, so a second load within a test reads
        // its own keyframes.
        const std::string name = "animation_" + std::to_string(++files);
        package(name, R"({"stageInfo": {"w": 1440, "h": 1280}, "flags": [)" + flags + R"(], "keyframes": [)" +
                          keyframes + "]}");
        auto animation = manager().createWithJSONFileName(name, [this](VQAnimation*) { ++completions; });
        animation->setAnimActor(actor);
        return animation;
    }

    Ref<Quad> actor;
    int completions = 0;
    int files = 0;
};

// Two runs in one file, told apart by label. What counts is the change within a run: B lasts one
// second, from 5 to 6, and moves by 300 - 100 = 200 units.
constexpr const char* kTwoRuns = R"(
    {"label": "A", "time": 0, "x": 0}, {"label": "A", "time": 0.5, "x": 20}, {"label": "A", "time": 1, "x": 60},
    {"label": "B", "time": 5, "y": 100}, {"label": "B", "time": 5.5, "y": 200}, {"label": "B", "time": 6, "y": 300})";

TEST(AnimationFiles, OddValuesLoadByTheFormatsRules)
{
    // An alpha of 300 wraps to 300 - 256 = 44, 127.9 loses its fraction and -2.5 ends at 0. A
    // stage width of 0 gives way to 1536, a strength of 0.5 becomes 1, and y changes sign. Values
    // of the wrong type, such as the text "7" for x, read as 0 or as empty text.
    const auto file = AnimationFile::parse(R"({"stageInfo": {"w": 0}, "flags": [1, "fullscreen"], "keyframes": [
        {"alpha": 300, "effect_strength": 0.5, "y": 10, "label": 4, "x": "7"},
        {"alpha": 127.9, "effect_strength": 2, "frame": 3.9}, {"alpha": -2.5, "time": 1e300}]})");
    ASSERT_EQ(file->frames.size(), 3u);
    EXPECT_TRUE(file->fullscreen);
    EXPECT_EQ(file->stageWidth, 1536);
    const auto& frames = file->frames;
    EXPECT_EQ(std::vector<int>({frames[0].alpha, frames[1].alpha, frames[2].alpha}), std::vector({44, 127, 0}));
    EXPECT_EQ(frames[0].effectStrength, 1);
    EXPECT_EQ(frames[1].effectStrength, 2);
    EXPECT_EQ(frames[0].y, -10);
    EXPECT_EQ(frames[0].x, 0);
    EXPECT_EQ(frames[0].label, "");
    EXPECT_EQ(frames[0].scaleX, 0);
    EXPECT_EQ(frames[1].frame, 3);
}

TEST_F(Animations, APhonePrefersItsVariantAndABadFileGivesNothing)
{
    package("animation_wave", R"({"keyframes": [{}]})");
    package("animation_phone_wave", R"({"keyframes": [{}, {}]})");
    package("animation_broken", R"({"keyframes": [)");
    // The plain file has one keyframe and the phone's has two, so the count tells which was read.
    EXPECT_EQ(manager().createWithJSONFileName("animation_wave")->getFrames().size(), 2u);
    EXPECT_FALSE(manager().createWithJSONFileName("animation_broken"));
    EXPECT_FALSE(manager().createWithJSONFileName("lost"));
    EXPECT_EQ(game.takeAssetProblems().size(), 2u);
}

TEST_F(Animations, ARunMovesRelativelyAndCompletesOnce)
{
    actor->setPosition(300, 900);
    const auto animation = load(kTwoRuns);
    EXPECT_FALSE(animation->playAnimationLabel("C"));
    ASSERT_TRUE(animation->playAnimationLabel("B"));
    // B begins at once, with no wait for second 5: it still plays after 0.9 of its second and is
    // over at 1.2.
    game.advance(0.9);
    EXPECT_TRUE(manager().isAnimationPlaying());
    game.advance(0.3);

    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(actor->getPosition().distance({300, 800}), 0, 0.01); // Down, by the smaller factor.
    EXPECT_FALSE(manager().isAnimationPlaying());
    // The test's own reference is the last one, so the manager has let go of the finished
    // animation.
    EXPECT_EQ(animation->getReferenceCount(), 1);
}

TEST_F(Animations, AFullscreenFileMovesByTheWindowsHeightButItsCopyDoesNot)
{
    const auto animation = load(kTwoRuns, R"("fullscreen")");
    animation->playAnimationLabel("B");
    game.settle();
    // At a factor of 1 the 200 units are 200 points. The copy goes by the smaller factor of 0.5
    // and adds 100, which ends at -300.
    EXPECT_NEAR(actor->getPositionY(), -200, 0.01);

    const auto copy = animation->makeCopy();
    copy->setAnimActor(actor);
    copy->playAnimationLabel("B");
    game.settle();
    EXPECT_NEAR(actor->getPositionY(), -300, 0.01);
}

TEST_F(Animations, ALoopGoesOnFromWhereItIsUntilKilledAndCallsNobody)
{
    const auto animation = load(kTwoRuns);
    animation->playAnimationLabel("A", true);
    // A pass of A covers 60 units, or 30 points. Three passes make 90 and the rest of the time
    // goes beyond that, which a loop that jumped back to its start could not reach.
    game.advance(3.3);
    EXPECT_GT(actor->getPositionX(), 90);
    EXPECT_EQ(actor->getPositionY(), 0);
    EXPECT_FALSE(manager().isAnimationPlaying());

    manager().killAnimation(animation);
    const Vec2 stoppedAt = actor->getPosition();
    game.advance(2);
    EXPECT_EQ(actor->getPosition(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(animation->getReferenceCount(), 1);
}

TEST_F(Animations, AnchorScaleAndFadeArePlayedAndCanBeUndoneAfterwards)
{
    actor->setAnchorPoint({0, 1});
    actor->setPosition(10, 500);
    const auto animation = load(R"({"scaleX": 1, "scaleY": 1, "alpha": 200}, {"time": 1, "scaleX": 3, "scaleY": 2,
        "alpha": 50, "anchorX": 0.5, "anchorY": 0.5, "effect": "ease_in", "effect_strength": 2})");
    bool actionRan = false;
    // Set only if the counter is still 0, so the action has to run before the completion callback.
    animation->setCompletionAction(engine::actions::call([&] { actionRan = completions == 0; }));
    animation->saveActorProperties();
    animation->playAnimationLabel("");
    // The anchor goes from the top left corner to the centre, so the position shifts by half of
    // 100 x 40 and the picture stays where it was.
    EXPECT_EQ(actor->getPosition(), Vec2(60, 480));
    EXPECT_EQ(actor->getOpacity(), 200);

    game.advance(0.5);
    // Easing in at strength 2 squares the elapsed half: 1 + (3 - 1) x 0.25 = 1.5.
    EXPECT_NEAR(actor->getScaleX(), 1.5, 0.05);
    EXPECT_NEAR(actor->getOpacity(), 125, 4); // The fade is never eased.
    game.settle();
    EXPECT_TRUE(actionRan);

    animation->restoreActorProperties();
    EXPECT_EQ(actor->getBoundingBox(), engine::Rect(10, 460, 100, 40));
    EXPECT_EQ(actor->getOpacity(), 255);
}

TEST_F(Animations, ASingleKeyframeCompletesAndAnActorThatLeavesEndsItsRun)
{
    load(R"({"label": "still", "scaleX": 2}, {"label": "other", "time": 9, "x": 500})")->playAnimationLabel("still");
    game.step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(actor->getPositionX(), 0);

    // The test keeps no reference to this animation, so the run itself has to hold it until the
    // actor leaves.
    load(kTwoRuns)->playAnimationLabel("A");
    actor->removeFromParent();
    EXPECT_FALSE(manager().isAnimationPlaying());
}

} // namespace
