#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Scene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/TextEditBox.h"

namespace velloquin {
namespace {

class WidgetsJourney : public test::Journey {
protected:
    WidgetsJourney() { game.launch(); }

    static void putOnTop(engine::Node* node, engine::Vec2 position)
    {
        node->setPosition(position);
        engine::director().getRunningScene()->addChild(node, 10'000);
    }
};

TEST_F(WidgetsJourney, TheAnimationPreviewStepsThroughItsRunsAndItsSliderSnaps)
{
    sceneStack().pushScene("AnimationLevelOne", "base");
    game.waitForScene("AnimationLevelOne");
    game.tapText("Prev");
    EXPECT_EQ(game.text("txt_name"), "Exponential");
    game.tapText("Next");
    EXPECT_EQ(game.text("txt_name"), "Sine");

    const engine::Node& grip = game.waitFor("slider.grip");
    const engine::Rect track = game.waitFor("slider.bg").getWorldBoundingBox();
    const auto along = [&](float share) {
        return engine::Vec2(track.minX() + share * track.size.width, track.center().y);
    };
    game.dragBetween(along(0), along(0.48f));
    EXPECT_TRUE(game.showsText("Strength: 5.0"));
    const float snapped = grip.getPositionX();
    EXPECT_NEAR(snapped, track.size.width * 9 / 19, 1);

    game.dragBetween(along(0.48f), along(0.9f) + engine::Vec2(0, 300));
    EXPECT_EQ(grip.getPositionX(), snapped) << "a finger that leaves the slider gives the value back";
}

TEST_F(WidgetsJourney, ARatingShowsHalfStarsAndPopsThemIn)
{
    auto* rating = createLayout<RatingLayout>();
    putOnTop(rating, {100, 600});
    rating->setStars(3.7f);
    EXPECT_TRUE(rating->find("star_3.full")->isVisibleInTree());
    EXPECT_TRUE(rating->find("star_4.half")->isVisibleInTree());
    EXPECT_FALSE(rating->find("star_4.full")->isVisibleInTree());
    EXPECT_FALSE(rating->find("star_5")->isVisible());

    rating->setStars(2, true, 0.5f);
    EXPECT_EQ(rating->find("star_2.full")->getOpacity(), 0);
    game.advance(2);
    EXPECT_EQ(rating->find("star_2.full")->getOpacity(), 255);
    EXPECT_NEAR(rating->find("star_2")->getScale(), 1.01, 0.001);
}

TEST_F(WidgetsJourney, ATextBoxGuardsItsPrefixAndHoldsTouchesUntilTheFrameAfter)
{
    auto* box = TextEditBox::create({400, 80}, nullptr, TextEditBox::TextEditType::Plain);
    putOnTop(box, {360, 640});
    box->setText("ab");
    box->setUneditableTextLength(2);
    box->setInputRestriction(TextEditBox::kLettersAndDigits);
    int returns = 0;
    box->returnDelegate = [&returns] { ++returns; };

    box->openKeyboard();
    EXPECT_FALSE(engine::eventDispatcher().isEnabled());
    for (const char* key : {"\b", "c", "-", "1", "\n"})
        game.type(key);
    game.step();
    EXPECT_EQ(box->getText(), "abc1");
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(engine::eventDispatcher().isEnabled());
}

TEST_F(WidgetsJourney, AMissingPictureIsTriedFourTimesAndOneThatIsLeftIsNeverReported)
{
    int failures = 0;
    const auto showMissing = [&](const char* url) {
        auto* picture = engine::create<DynamicButton>();
        putOnTop(picture, {});
        picture->retryDownloads = true;
        picture->downloadRetries = 0;
        picture->onImageFailed = [&failures] { ++failures; };
        picture->showPicture(url, 1);
        return picture;
    };
    showMissing("nowhere/left.jpg")->removeFromParent();
    showMissing("nowhere/missing.jpg");
    game.advance(2);
    EXPECT_EQ(server.downloads("missing_hd.jpg").size(), 4);
    EXPECT_EQ(failures, 1);
}

} // namespace
} // namespace velloquin
