/*
 * Drives a snapping slider with simulated touches and checks the thumb's place, the notches and
 * the two callbacks. The fixture builds the node tree in the running scene, and the touches go in
 * through the engine, so a test covers the whole path from finger to callback. The callbacks write
 * to vectors of the fixture, which the tests compare with the expected order of places. Positions
 * are handled as shares of the track, so with five places each step is 0.25.
 */
#include "Engine/Base/Director.h"
#include "Engine/Scene/Scene.h"
#include "Layouts/Framework/SliderControl.h"
#include "Tests/Layouts/Framework/FrameworkFixture.h"
#include "Tests/Support/EngineFixture.h"
#include "UI/Widgets/Quad.h"

#include <cmath>

namespace test {
namespace {

using engine::Vec2;
using namespace velloquin;

/// A slider of `stops` places on a 500 points long track, set up in the order that the game's selectors use.
class Sliders : public FrameworkFixture {
protected:
    static constexpr float kTrackLength = 500;
    static constexpr float kHeight = 40;
    static constexpr Vec2 kOrigin{100, 600};

    void build(int stops)
    {
        container = engine::make<engine::Node>();
        container->setPosition(kOrigin);
        // The slider has to hang in the running scene before a test sends touches, since they are
        // handed to the engine and not to the slider.
        engine::director().getRunningScene()->addChild(container);
        track = Quad::createHorizontalSpacer(kTrackLength, kHeight, Quad::GREY);
        // With its anchor at the lower left, the track starts exactly at the container's origin,
        // which along() and thumbShare() both take as share 0.
        track->setAnchorPoint({0, 0});
        thumb = Quad::createHorizontalSpacer(20, kHeight, Quad::TIPBLUE);
        thumb->setPositionY(kHeight);
        container->addChild(track);
        container->addChild(thumb);

        slider = engine::make<SliderControl>();
        slider->setEnabled(true);
        slider->setMinimumValue(0);
        // Places count from 0, so five stops give the range 0 to 4. One stop gives an empty range
        // and no stops give a maximum of -1.
        slider->setMaximumValue(static_cast<float>(stops - 1));
        slider->snapToPoints = true;
        slider->snapUpdateDelegate = [this](int index) { reached.push_back(index); };
        // Compares the active slider inside the callback, because by the time touch() returns it
        // has already been reset to null.
        slider->snapEndedDelegate = [this](int index) {
            ended.push_back(index);
            endedWhileDragging = SliderControl::currentActiveSlider == slider;
        };
        container->addChild(slider);
        slider->initWithSprites(track, thumb);
        // Counted after the track, thumb and slider are in the container and just before the
        // notches are made, so that notchShares() can take every later child for a notch. A child
        // added in between would be read as a notch too.
        notchesBefore = container->getChildrenCount();
        const auto notch = Quad::createHorizontalSpacer(4, 4, Quad::GREY);
        slider->setSnapPointsNotch(notch);
    }

    /// Where the finger is at that share of the track.
    static Vec2 along(float share) { return kOrigin + Vec2(share * kTrackLength, kHeight / 2); }
    /// The thumb's place as a share of the track.
    float thumbShare() const { return thumb->getPositionX() / kTrackLength; }

    std::vector<float> notchShares() const
    {
        std::vector<float> shares;
        const auto& children = container->getChildren();
        for (std::size_t index = notchesBefore; index < children.size(); ++index)
            shares.push_back(children[index]->getPositionX() / kTrackLength);
        return shares;
    }

    void touch(engine::TouchPhase phase, Vec2 point) { game.engine().touch(phase, point); }

    engine::Ref<engine::Node> container;
    engine::Ref<Quad> track;
    engine::Ref<Quad> thumb;
    engine::Ref<SliderControl> slider;
    std::size_t notchesBefore = 0;
    std::vector<int> reached;
    std::vector<int> ended;
    bool endedWhileDragging = false;
};

TEST_F(Sliders, FivePlacesGiveFiveNotchesAndSnapWhereTheFingerIs)
{
    build(5);
    EXPECT_THAT(notchShares(), testing::ElementsAre(0, 0.25, 0.5, 0.75, 1));

    // The finger at 0.6 lies at 0.6 * 4 = 2.4, which snaps to place 2. getValue() gives the share
    // 2 / 4 = 0.5 and not the index.
    touch(engine::TouchPhase::Began, along(0.6f));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    // 0.55 * 4 = 2.2 stays at place 2 and adds no report, while 0.65 * 4 = 2.6 moves on to place
    // 3.
    touch(engine::TouchPhase::Moved, along(0.55f));
    touch(engine::TouchPhase::Moved, along(0.65f));
    EXPECT_THAT(reached, testing::ElementsAre(2, 3)) << "the first touch always reports, the same point never";
    touch(engine::TouchPhase::Ended, along(0.65f));
    EXPECT_THAT(ended, testing::ElementsAre(3));
    EXPECT_TRUE(endedWhileDragging) << "the owner hears of the end before the slider lets go of the touch";
    EXPECT_FLOAT_EQ(thumbShare(), 0.75f);
    EXPECT_EQ(SliderControl::currentActiveSlider, nullptr);

    slider->setSliderSnapIndex(1);
    EXPECT_FLOAT_EQ(thumbShare(), 0.25f);
    // The last of five places has index 4, so 5 is out of range and leaves the thumb where it was.
    slider->setSliderSnapIndex(5);
    EXPECT_FLOAT_EQ(thumbShare(), 0.25f);
    EXPECT_THAT(reached, testing::ElementsAre(2, 3)) << "placing the thumb in code reports nothing";
}

TEST_F(Sliders, AFingerThatLeavesGivesTheValueBackAndEndsNothing)
{
    build(5);
    slider->setSliderSnapIndex(1);
    // 0.9 * 4 = 3.6 snaps to the last place, so the thumb is visibly away from 0.25 before the
    // finger leaves.
    touch(engine::TouchPhase::Began, along(0.9f));
    EXPECT_FLOAT_EQ(thumbShare(), 1);
    // 300 points above the middle of a track 40 points high is well outside, although the share
    // along the track is unchanged.
    touch(engine::TouchPhase::Moved, along(0.9f) + Vec2(0, 300));
    EXPECT_FLOAT_EQ(thumbShare(), 0.25f);
    touch(engine::TouchPhase::Moved, along(0.5f));
    EXPECT_FLOAT_EQ(thumbShare(), 0.25f) << "the drag does not resume for this touch";
    touch(engine::TouchPhase::Ended, along(0.5f));
    EXPECT_TRUE(ended.empty());

    // A disabled slider ignores a whole touch, even one right on the track.
    slider->setEnabled(false);
    touch(engine::TouchPhase::Began, along(0.5f));
    touch(engine::TouchPhase::Ended, along(0.5f));
    EXPECT_FLOAT_EQ(thumbShare(), 0.25f);
}

TEST_F(Sliders, ASingleOrNoPlaceHasNoStepsNoNotchesAndStaysAtTheStart)
{
    // Both counts leave no range to divide by, and a share computed as 0 / 0 would be NaN, hence
    // the check on the thumb's position.
    for (const int stops : {1, 0}) {
        SCOPED_TRACE(stops);
        reached.clear();
        build(stops);
        EXPECT_TRUE(notchShares().empty());
        slider->setSliderSnapIndex(0);
        touch(engine::TouchPhase::Began, along(0.7f));
        touch(engine::TouchPhase::Moved, along(0.9f));
        touch(engine::TouchPhase::Ended, along(0.9f));
        EXPECT_FALSE(std::isnan(thumb->getPositionX()));
        EXPECT_EQ(slider->getValue(), 0);
        EXPECT_TRUE(reached.empty());
        // The next pass builds another slider at the same place, and this one would otherwise
        // still lie under its touches.
        container->removeFromParent();
    }
}

} // namespace
} // namespace test
