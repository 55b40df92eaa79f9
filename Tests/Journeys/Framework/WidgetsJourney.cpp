/*
 * Runs single widgets inside a launched game and checks what a player would notice: texts,
 * opacity, pixels and whether a callback fires. The fixture launches the game first, and a test
 * then lays its widgets over the running scene and advances the game, since loads and animations
 * take several frames. The picture tests work through files on disk, the texture cache and the
 * server's record of downloads, so a picture's url and version decide which file it shares with
 * another widget. Pixel checks for cut-away parts compare against a blue backdrop placed just
 * beneath the picture.
 */
#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Scene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/Journey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Pictures/ScalableImageLayout.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/Quad.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {
namespace {

class WidgetsJourney : public test::Journey {
protected:
    WidgetsJourney() { game.launch(); }

    static void putOnTop(engine::Node* node, engine::Vec2 position)
    {
        node->setPosition(position);
        // The high order draws the node above the game's own, and a backdrop at 9'999 lies
        // directly beneath it.
        engine::director().getRunningScene()->addChild(node, 10'000);
    }

    /// A picture widget with a box of its own, as a layout would place it.
    static DynamicButton* showPicture(const std::string& url, int version, engine::Vec2 position, int* readyCount)
    {
        // The callback keeps the pointer, so the counter must outlive the widget. The scene holds
        // the widget, so a caller that still needs it after removal must hold a Ref.
        auto* picture = engine::create<DynamicButton>();
        picture->oldSize = {300, 200};
        picture->setAnchorPoint(engine::kAnchorMiddle);
        putOnTop(picture, position);
        picture->onImageReady = [readyCount](DynamicButton*) { ++*readyCount; };
        picture->showPicture(url, version);
        return picture;
    }

    engine::Color3 pixelAt(engine::Vec2 point) { return game.engine().pixelAt(point).rgb(); }

    /// A point of the picture whose colour is far from grey, or none.
    std::optional<engine::Vec2> colourfulPointOf(const engine::Node& picture)
    {
        const engine::Rect box = picture.getWorldBoundingBox();
        // Samples a grid that starts 10 in from the edge with steps of 20: a box of 300 by 200
        // gives at most 15 by 10 points.
        for (float x = box.minX() + 10; x < box.maxX(); x += 20) {
            for (float y = box.minY() + 10; y < box.maxY(); y += 20) {
                if (spread(pixelAt({x, y})) > 60)
                    return engine::Vec2(x, y);
            }
        }
        return std::nullopt;
    }

    // Zero for a pure grey, whose channels are equal; {200, 120, 90} gives 110.
    static int spread(engine::Color3 color)
    {
        return std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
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
    // Released at 0.48 of the track, the grip snaps to one of 19 equal steps: 0.48 * 19 = 9.12, so
    // step 9.
    game.dragBetween(along(0), along(0.48f));
    EXPECT_TRUE(game.showsText("Strength: 5.0"));
    const float snapped = grip.getPositionX();
    EXPECT_NEAR(snapped, track.size.width * 9 / 19, 1);

    // The finger ends 300 above the track, which counts as leaving the slider, so 0.9 is not kept.
    game.dragBetween(along(0.48f), along(0.9f) + engine::Vec2(0, 300));
    EXPECT_EQ(grip.getPositionX(), snapped) << "a finger that leaves the slider gives the value back";
}

TEST_F(WidgetsJourney, ARatingShowsHalfStarsAndPopsThemIn)
{
    auto* rating = createLayout<RatingLayout>();
    putOnTop(rating, {100, 600});
    // 3.7 fills three stars, halves the fourth and hides the fifth.
    rating->setStars(3.7f);
    EXPECT_TRUE(rating->find("star_3.full")->isVisibleInTree());
    EXPECT_TRUE(rating->find("star_4.half")->isVisibleInTree());
    EXPECT_FALSE(rating->find("star_4.full")->isVisibleInTree());
    EXPECT_FALSE(rating->find("star_5")->isVisible());

    rating->setStars(2, true, 0.5f);
    // An animated star starts transparent and settles at scale 1.01, while one set without
    // animation rests at 1. The last checks rely on this: a late pop-in would leave star_1 off 1.
    EXPECT_EQ(rating->find("star_2.full")->getOpacity(), 0);
    game.advance(2);
    EXPECT_EQ(rating->find("star_2.full")->getOpacity(), 255);
    EXPECT_NEAR(rating->find("star_2")->getScale(), 1.01, 0.001);

    // Pop-ins that have not started when the rating changes never start.
    rating->setStars(5, true, 1);
    game.advance(0.5);
    rating->setStars(1);
    game.advance(0.4);
    EXPECT_FLOAT_EQ(rating->find("star_1")->getScale(), 1);
    game.advance(3);
    EXPECT_FLOAT_EQ(rating->find("star_1")->getScale(), 1);
    EXPECT_FALSE(rating->find("star_5")->isVisible());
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
    // The backspace finds only the protected prefix, c is taken, the restriction refuses the dash,
    // 1 is taken and the newline ends the editing: abc1.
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
    // Leaving the scene at once silences this picture, so the one failure counted below belongs to
    // the second.
    showMissing("nowhere/left.jpg")->removeFromParent();
    showMissing("nowhere/missing.jpg");
    game.advance(2);
    // The first try and three retries make 4 requests, and the failure is reported once, after the
    // last. The requested name gains _hd before its extension.
    EXPECT_EQ(server.downloads("missing_hd.jpg").size(), 4);
    EXPECT_EQ(failures, 1);
}

TEST_F(WidgetsJourney, AnAvatarPictureTooShortForItsHeaderFailsLikeAMissingOne)
{
    // The file is planted where a finished download would lie, under its _hd name. Two bytes
    // cannot hold an image header.
    ASSERT_TRUE(
        simple_file_io::writeFileAtomically(NetworkManager::getFilePathOnDisk("nowhere/short_hd.png"), "\x01\x02"));
    int failures = 0;
    auto* picture = engine::create<DynamicButton>();
    picture->oldSize = {300, 300};
    putOnTop(picture, {360, 640});
    picture->isAvatarImage = true;
    picture->retryDownloads = true;
    picture->downloadRetries = 0;
    picture->onImageFailed = [&failures] { ++failures; };
    picture->showPicture("nowhere/short.png");
    game.advance(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(picture->getTexture(), nullptr);
}

TEST_F(WidgetsJourney, APictureFadesInAndASecondWidgetTakesItFromTheCacheInGreyOrInACircle)
{
    int ready = 0;
    DynamicButton* first = showPicture("brand_banner/11.jpg", 1, {360, 900}, &ready);
    // 0.1 falls within the fade, so the opacity is still short of 255.
    game.advance(0.1);
    EXPECT_LT(first->getOpacity(), 255) << "fading in";
    game.advance(1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(first->isDisplayingContent());
    // Chosen before the shader is applied: a point that was already grey would prove nothing.
    const std::optional<engine::Vec2> colourful = colourfulPointOf(*first);
    ASSERT_TRUE(colourful);

    // Blue shows where the circle leaves the picture out.
    Quad* backdrop = Quad::createHorizontalSpacer(400, 300, Quad::TIPBLUE);
    engine::director().getRunningScene()->addChild(backdrop, 9'999);
    // The position is the top left corner, so the quad covers x 160 to 560 and y 250 to 550,
    // around the second picture's 210 to 510 and 300 to 500.
    backdrop->setPosition(160, 550);
    int secondReady = 0;
    DynamicButton* second = showPicture("brand_banner/11.jpg", 1, {360, 400}, &secondReady);
    game.advance(1);
    EXPECT_EQ(secondReady, 1);
    EXPECT_EQ(server.downloads("brand_banner/11").size(), 1);

    first->applyGreyShader();
    second->createCircleShader();
    // The shaders reach the pixels only once a frame has been drawn with them.
    game.step();
    EXPECT_LT(spread(pixelAt(*colourful)), 8) << "grey";
    const engine::Rect circle = second->getWorldBoundingBox();
    EXPECT_EQ(pixelAt(circle.origin + engine::Vec2(4, 4)), Quad::TIPBLUE.rgb()) << "a corner outside the circle";
    EXPECT_NE(pixelAt(circle.center()), Quad::TIPBLUE.rgb());
}

TEST_F(WidgetsJourney, AMaskCutsAwayThePictureWhereItIsWhite)
{
    // White on the left half, black on the right.
    constexpr int kSide = 64;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Alpha stays 255 throughout, so the mask must work by brightness: columns 0 to 31
            // cut, 32 to 63 keep.
            const std::uint8_t level = x < kSide / 2 ? 255 : 0;
            pixels.insert(pixels.end(), {level, level, level, 255});
        }
    }
    // The name must carry _hd and version 1, the version given to showPicture below, for the load
    // to find the mask on disk.
    ASSERT_TRUE(simple_file_io::writeFileAtomically(
        NetworkManager::getFilePathOnDisk(addURLVersionToFilename("nowhere/halves_hd.png", 1)),
        engine::Image(kSide, kSide, pixels).encodePng()));

    Quad* backdrop = Quad::createHorizontalSpacer(720, 600, Quad::TIPBLUE);
    engine::director().getRunningScene()->addChild(backdrop, 9'999);
    backdrop->setPosition(0, 1000);
    int ready = 0;
    auto* picture = engine::create<DynamicButton>();
    picture->oldSize = {300, 200};
    picture->setAnchorPoint(engine::kAnchorMiddle);
    putOnTop(picture, {360, 700});
    picture->onImageReady = [&ready](DynamicButton*) { ++ready; };
    picture->setMaskURL("nowhere/halves.png");
    picture->showPicture("brand_banner/11.jpg", 1);
    game.advance(1);
    ASSERT_EQ(ready, 1);

    const engine::Rect box = picture->getWorldBoundingBox();
    const engine::Vec2 middle = box.center();
    // A quarter of 300 is 75, so the points lie at x 285 and 435, clear of the seam at 360.
    EXPECT_EQ(pixelAt({box.minX() + box.size.width / 4, middle.y}), Quad::TIPBLUE.rgb()) << "cut away";
    EXPECT_NE(pixelAt({box.maxX() - box.size.width / 4, middle.y}), Quad::TIPBLUE.rgb()) << "kept";
}

TEST_F(WidgetsJourney, APictureClearedOrGoneAtAnyStageOfItsLoadIsNeverShown)
{
    int downloadedReady = 0;
    DynamicButton* downloaded = showPicture("brand_banner/11.jpg", 2, {360, 900}, &downloadedReady);
    game.advance(1);
    ASSERT_EQ(downloadedReady, 1);
    // This load served to put the file on disk. While its widget stayed, the texture would be in
    // use and removeUnusedTextures would keep it.
    downloaded->removeFromParent();

    // With the file at hand and its texture dropped, each stage of a load takes a frame or so.
    for (int frames = 0; frames < 8; ++frames) {
        SCOPED_TRACE(frames);
        game.step();
        engine::textureCache().removeUnusedTextures();
        int ready = 0;
        int otherReady = 0;
        DynamicButton* cleared = showPicture("brand_banner/11.jpg", 2, {200, 400}, &ready);
        // The Ref keeps the widget alive after it leaves the scene, so a late report to ready
        // would still be noticed.
        const engine::Ref<DynamicButton> gone = showPicture("brand_banner/11.jpg", 2, {500, 400}, &ready);
        DynamicButton* other = showPicture("brand_banner/11.jpg", 2, {360, 200}, &otherReady);
        game.step(frames);
        cleared->clear();
        gone->removeFromParent();
        // After enough frames the pictures may already be up, so only reports that come after the
        // interruption count as wrong.
        const int readyBefore = ready;
        game.advance(1);
        EXPECT_EQ(ready, readyBefore);
        EXPECT_EQ(cleared->getTexture(), nullptr);
        EXPECT_EQ(otherReady, 1) << "a widget that waits for the same file still gets it";
        // Both widgets must let go of the texture, or the next round would find it cached and skip
        // the stages under test.
        cleared->removeFromParent();
        other->removeFromParent();
    }
}

TEST_F(WidgetsJourney, AScalableImageTellsItsOwnerOnceItsPictureHasLoadedAndNotAfterItLeft)
{
    int ready = 0;
    int leftReady = 0;
    const auto create = [](int version, int* count) {
        return engine::Ref<ScalableImageLayout>(
            ScalableImageLayout::create("brand_banner/11.jpg", version, [count] { ++*count; }));
    };
    const auto versioned = create(2, &ready);
    // With -1 the file keeps its bare name, while version 2 appends _2, so these two load
    // different files.
    const auto plain = create(-1, &ready);
    const auto left = create(3, &leftReady);
    putOnTop(left, {});
    left->removeFromParent();
    game.advance(2);

    // Neither of the two that reported had a parent, so a load does not need the scene; it is
    // leaving it that silences the third.
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(leftReady, 0);
    EXPECT_EQ(left->getImage(), nullptr);
    for (const char* file : {"brand_banner/11_hd.jpg_2", "brand_banner/11_hd.jpg"})
        EXPECT_TRUE(simple_file_io::FileExists(NetworkManager::getFilePathOnDisk(file))) << file;
    EXPECT_THAT(versioned->getObjectDataType(), testing::EndsWith("brand_banner/11_hd.jpg"));

    ASSERT_NE(versioned->getImage(), nullptr);
    EXPECT_EQ(versioned->getImage()->getParent(), nullptr) << "the owner adds the layout, which then adds its picture";
    putOnTop(versioned, {100, 300});
    EXPECT_EQ(versioned->getImage()->getParent(), versioned.get());
}

} // namespace
} // namespace velloquin
