#include "Engine/Render/Program.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Engine/Pictures.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::colors;
using testing::ElementsAre;

namespace {

class DrawingTest : public test::EngineFixture {
protected:
    DrawingTest() : EngineFixture({100, 100}) {}

    template <class T, class... Args>
    T* addCentred(Args&&... args)
    {
        T* node = addToScene<T>(std::forward<Args>(args)...);
        node->setPosition(50, 50);
        return node;
    }

    /// The letters of the colours amid the four quarters, in reading order; "." for black or nothing.
    static std::string quartersOf(const Image& image)
    {
        const std::pair<Color3, char> letters[] = {
            {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}, {kWhite, 'w'}, {kBlack, '.'}};
        std::string found;
        for (const int y : {25, 75}) {
            for (const int x : {25, 75}) {
                const auto* match =
                    std::ranges::find(letters, image.getPixel(x, y).rgb(), [](auto& each) { return each.first; });
                found += match == std::end(letters) ? '?' : match->second;
            }
        }
        return found;
    }

    std::string shown() { return quartersOf(*screenshot()); }

    static void fill(Color4 color, const Rect& area) { renderer().drawQuadNow({}, makeQuad(area, color)); }

    Ref<Texture> texture = make<Texture>(test::quartersPicture(100).get());
};

TEST_F(DrawingTest, ASpriteShowsItsRectangleUprightFlippedOrTurned)
{
    auto* sprite = addCentred<Sprite>(texture.get());
    EXPECT_EQ(shown(), "rgbw");
    sprite->setFlippedX(true);
    EXPECT_EQ(shown(), "grwb");
    sprite->setFlippedY(true);
    EXPECT_EQ(shown(), "wbgr");
    sprite->setRotation(90);
    EXPECT_EQ(shown(), "gwrb");
    sprite->setTextureRect({50, 0, 50, 50});
    sprite->setScale(2);
    EXPECT_EQ(shown(), "gggg");
    sprite->setTexture(nullptr);
    EXPECT_EQ(shown(), "....");
}

TEST_F(DrawingTest, OpacityAndVertexColoursBlendPremultiplied)
{
    addToScene<ColorLayer>(kBlue);
    auto* sprite = addCentred<Sprite>();
    sprite->setTextureRect({0, 0, 100, 100});
    sprite->setColor(kRed);
    sprite->setOpacity(51);
    EXPECT_EQ(pixelAt({50, 50}), Color4(51, 0, 204, 255));

    sprite->setVertexColors({kBlack, kBlack, kGreen, kGreen});
    EXPECT_NEAR(pixelAt({50, 75}).g, 192, 2);
}

TEST_F(DrawingTest, AnOpaqueColourCoversWhatIsBeneathAndTheNextTranslucentOneStillBlends)
{
    addToScene<ColorLayer>(kBlue);
    addToScene<ColorLayer>(kRed, Size(50, 100));
    auto* veil = addToScene<ColorLayer>(kWhite);
    veil->setOpacity(51);
    EXPECT_EQ(pixelAt({25, 50}), Color4(255, 51, 51, 255));
    EXPECT_EQ(pixelAt({75, 50}), Color4(51, 51, 255, 255));

    veil->setOpacity(254);
    EXPECT_EQ(pixelAt({75, 50}), Color4(254, 254, 255, 255));
}

TEST_F(DrawingTest, WhatAnOpaqueRectangleWhollyCoversIsLeftOutButWhatShowsBesideOrThroughItIsDrawn)
{
    // A picture under a flat colour: two materials, so each drawn is a draw call of its own.
    addCentred<Sprite>(texture.get());
    auto* cover = addToScene<ColorLayer>(kRed);
    auto before = renderer().getDrawCallCount();
    EXPECT_EQ(shown(), "rrrr");
    EXPECT_EQ(renderer().getDrawCallCount() - before, 1u) << "only the red cover";

    // One pixel short of the picture, or not quite opaque: the picture is drawn.
    cover->setContentSize({100, 99});
    before = renderer().getDrawCallCount();
    screenshot();
    EXPECT_EQ(renderer().getDrawCallCount() - before, 2u);
    cover->setContentSize({100, 100});
    cover->setOpacity(254);
    before = renderer().getDrawCallCount();
    screenshot();
    EXPECT_EQ(renderer().getDrawCallCount() - before, 2u);

    // Two halves that meet hide it together.
    cover->setOpacity(255);
    cover->setContentSize({50, 100});
    addToScene<ColorLayer>(kGreen, Size(50, 100))->setPosition(50, 0);
    before = renderer().getDrawCallCount();
    EXPECT_EQ(shown(), "rgrg");
    EXPECT_EQ(renderer().getDrawCallCount() - before, 1u) << "the two halves, in one batch";
}

TEST_F(DrawingTest, WhatAnOpaqueRectangleCoversInLargePartIsPaintedOnlyWhereItShowsAndShowsTheSame)
{
    // Any command but a clip's ends what later pictures hide, so a frame with one paints everything beneath.
    struct Barrier : Node {
        void draw(Renderer& out, const Transform&) override
        {
            if (enabled)
                out.addCommand(
                    nullptr, [] {}, 0);
        }
        bool enabled = false;
    };
    // A flat background, a picture and a card over all but a strip down the left, as a popup over a scene.
    addToScene<ColorLayer>(Color4(0, 0, 255, 255));
    addCentred<Sprite>(texture.get());
    auto* barrier = addToScene<Barrier>();
    addToScene<ColorLayer>(kWhite, Size(90, 100))->setPosition(10, 0);
    renderer().setDrawCounting(true);

    const struct {
        bool barrier;
        std::uint64_t filled;
    } cases[] = {
        {true, 100 * 100 + 100 * 100 + 90 * 100}, // everything, in full
        {false, 10 * 100 + 10 * 100 + 90 * 100},  // the strip of the background, and the picture clipped to it
    };
    std::vector<Ref<Image>> images;
    for (const auto& each : cases) {
        barrier->enabled = each.barrier;
        const DrawCounts before = renderer().getDrawCounts();
        images.push_back(screenshot());
        EXPECT_EQ((renderer().getDrawCounts() - before).pixelsFilled, each.filled) << each.barrier;
    }
    EXPECT_EQ(images[0]->getPixels(), images[1]->getPixels());
    EXPECT_EQ(images[1]->getPixel(5, 25).rgb(), kRed);
    EXPECT_EQ(images[1]->getPixel(50, 50).rgb(), kWhite);
    renderer().setDrawCounting(false);
}

TEST_F(DrawingTest, AnOpaqueRectangleBatchedWithATranslucentOneIsDrawnWithoutBlendingAndShowsTheSame)
{
    // A popup's dim and its card: one flat material, so one batch.
    addToScene<ColorLayer>(Color4(0, 0, 128, 128));
    auto* card = addToScene<ColorLayer>(kWhite, Size(50, 100));
    renderer().setDrawCounting(true);

    // The dim is left out beneath a card large enough to hide what is beneath it.
    const struct {
        Size card;
        std::uint64_t filled;
        std::uint64_t blended;
        std::uint64_t drawCalls;
    } cases[] = {
        {{50, 100}, 100 * 100, 50 * 100, 2},                     // the card half of the screen, drawn without blending
        {{64, 64}, 100 * 100, 100 * 100 - 64 * 64, 2},           // the least that is worth a draw call of its own
        {{63, 64}, 100 * 100 + 63 * 64, 100 * 100 + 63 * 64, 1}, // one column less: blended with the dim, in one call
    };
    for (const auto& each : cases) {
        card->setContentSize(each.card);
        const DrawCounts before = renderer().getDrawCounts();
        const Ref<Image> image = screenshot();
        const DrawCounts drawn = renderer().getDrawCounts() - before;
        EXPECT_EQ(drawn.pixelsFilled, each.filled) << each.card.width;
        EXPECT_EQ(drawn.pixelsBlended, each.blended) << each.card.width;
        EXPECT_EQ(drawn.drawCalls, each.drawCalls) << each.card.width;
        // The card's bottom left corner, and the dim over the black screen beside it.
        EXPECT_EQ(image->getPixel(4, 95), Color4(255, 255, 255, 255)) << each.card.width;
        EXPECT_EQ(image->getPixel(75, 25), Color4(0, 0, 64, 255)) << each.card.width;
    }
    renderer().setDrawCounting(false);
}

TEST_F(DrawingTest, NeighboursWithOneMaterialShareADrawCallBeyondSixteenBitIndices)
{
    for (int count = 0; count < 20000; ++count)
        addCentred<Sprite>(texture.get(), Rect(10, 10, 1, 1));
    addCentred<Sprite>(texture.get());
    const auto before = renderer().getDrawCallCount();
    EXPECT_EQ(shown(), "rgbw");
    EXPECT_EQ(renderer().getDrawCallCount() - before, 2u);
}

TEST_F(DrawingTest, AQuadOfNoColourCostsNoDrawCallButLightOfNoAlphaStillAdds)
{
    addToScene<ColorLayer>(kBlue);
    auto* clear = addCentred<Sprite>(texture.get());
    clear->setOpacity(0);
    const auto before = renderer().getDrawCallCount();
    EXPECT_EQ(shown(), "bbbb");
    EXPECT_EQ(renderer().getDrawCallCount() - before, 1u) << "only the blue layer";

    // Premultiplied, a colour with no alpha adds its light to what is beneath: it is drawn.
    auto* light = addCentred<Sprite>();
    light->setTextureRect({0, 0, 100, 100});
    const Color4 redLight(255, 0, 0, 0);
    light->setVertexColors({redLight, redLight, redLight, redLight});
    EXPECT_EQ(pixelAt({50, 50}), Color4(255, 0, 255, 255));
}

TEST_F(DrawingTest, ScissorsNestAndGlobalZLiftsANode)
{
    struct Clip : Node {
        explicit Clip(Rect rect) : area(rect) {}

        void visit(Renderer& out, const Transform& parentToWorld) override
        {
            out.pushScissor(area);
            Node::visit(out, parentToWorld);
            out.popScissor();
        }

        Rect area;
    };
    auto* lifted = addToScene<ColorLayer>(kWhite, Size(50, 50));
    auto* topHalf = addToScene<Clip>(Rect(0, 50, 100, 50));
    auto* leftHalf = create<Clip>(Rect(0, 0, 50, 100));
    topHalf->addChild(create<ColorLayer>(kGreen));
    topHalf->addChild(leftHalf);
    leftHalf->addChild(create<ColorLayer>(kRed));
    addToScene<ColorLayer>(kBlue, Size(100, 50));
    EXPECT_EQ(shown(), "rgbb");
    lifted->setGlobalZOrder(1);
    EXPECT_EQ(shown(), "rgwb");
}

TEST_F(DrawingTest, ProgramsTakeSharedAndOwnUniformsAndAMask)
{
    const auto program = make<Program>("tint", R"(
        uniform sampler2D u_mask;
        uniform vec3 u_tint;
        varying vec2 v_texCoord;
        void main() { gl_FragColor = vec4(u_tint, 1.0) * texture2D(u_mask, v_texCoord); })");
    program->setUniform("u_tint", {1, 0, 0});
    auto* sprite = addCentred<Sprite>();
    sprite->setTextureRect({0, 0, 100, 100});
    sprite->setProgram(program);
    sprite->setMaskTexture(texture);
    EXPECT_EQ(shown(), "r..r");
    sprite->setUniform("u_tint", {0, 1, 0});
    EXPECT_EQ(shown(), ".g.g");

    sprite->setProgram(make<Program>("broken", "nonsense"));
    step();
    EXPECT_EQ(shown(), "....");
    EXPECT_THAT(takeAssetProblems(), ElementsAre(testing::StartsWith("bad program: broken")));
}

TEST_F(DrawingTest, RenderTexturesOpenInsideEachOtherAndCloseInAnyOrder)
{
    const auto outer = make<RenderTexture>(100, 100);
    const auto inner = make<RenderTexture>(100, 100);
    outer->begin();
    outer->drawNode(*make<ColorLayer>(kRed));
    fill(kBlue, {0, 0, 50, 50});
    inner->beginWithClear(kGreen);
    outer->end();
    outer->end();
    fill(kWhite, {50, 50, 50, 50});
    inner->end();
    EXPECT_EQ(quartersOf(*outer->toImage()), "rrbr");
    EXPECT_EQ(quartersOf(*inner->toImage()), "gwgg");

    outer->begin();
    renderer().drawTextureNow(texture, {0, 50, 100, 100});
    outer->end();
    EXPECT_EQ(quartersOf(*outer->toImage()), "bwbr");
    EXPECT_EQ(shown(), "....");
}

TEST_F(DrawingTest, ATextureOutlivesItsRenderTextureAndAPooledTargetStartsEmpty)
{
    auto target = make<RenderTexture>(100, 100);
    target->begin();
    fill(kRed, {0, 0, 50, 50});
    auto* sprite = addCentred<Sprite>(target->getTexture());
    target.reset();
    sprite->setFlippedY(true);
    make<RenderTexture>(100, 100)->beginWithClear(kBlue);

    EXPECT_EQ(shown(), "..r.");
    EXPECT_EQ(make<RenderTexture>(100, 100)->toImage()->getPixel(25, 75), kTransparent);
    EXPECT_EQ(make<RenderTexture>(0, 10), nullptr);
    EXPECT_EQ(make<RenderTexture>(100000, 100000), nullptr);
}

TEST_F(DrawingTest, ADecodedOpaquePictureCoversWhatIsBeneathUnlessItIsFaded)
{
    const Ref<Image> opaque = Image::decode(test::quartersPicture(100)->encodePng());
    ASSERT_TRUE(opaque);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(test::quartersPicture(100)->isOpaque()) << "made in code, not measured";
    std::vector<std::uint8_t> pixels = test::quartersPicture(100)->getPixels();
    pixels[3] = 254;
    EXPECT_FALSE(Image::decode(make<Image>(100, 100, pixels)->encodePng())->isOpaque()) << "one pixel seen through";

    addToScene<ColorLayer>(kBlue);
    const auto picture = make<Texture>(opaque.get());
    ASSERT_TRUE(picture->isOpaque());
    auto* sprite = addCentred<Sprite>(picture.get());
    EXPECT_EQ(shown(), "rgbw");
    EXPECT_EQ(pixelAt({75, 75}), Color4(0, 255, 0, 255));

    sprite->setOpacity(128);
    const Color4 blended = pixelAt({75, 75});
    EXPECT_NEAR(blended.g, 128, 1);
    EXPECT_NEAR(blended.b, 127, 1) << "the blue beneath shows through a faded picture";

    picture->replacePixels(0, 0, *test::quartersPicture(10));
    EXPECT_FALSE(picture->isOpaque()) << "written to, it is no longer known to be opaque";
}

/// Hairlines one pixel wide, every eighth column of a picture whose sides are no powers of two, drawn at about an
/// eighth of its size: each pixel on screen stands for some eight columns, one of them a line. Sampled plainly, a pixel
/// shows as much of a line as its sample happens to hit, from none to all; from mipmaps, every pixel shows an eighth of
/// one. Pixels written later reach the mipmaps too.
TEST_F(DrawingTest, APictureShrunkWithMipmapsKeepsItsHairlinesAndTheirReplacement)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 120;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t level = x % 8 == 0 ? 255 : 0;
            pixels.insert(pixels.end(), {level, level, level, 255});
        }
    }
    const auto hairlines = make<Image>(kWidth, kHeight, std::move(pixels));
    /// The darkest and the brightest red in the middle of the shrunk picture.
    const auto reds = [this] {
        const Ref<Image> shot = screenshot();
        int darkest = 255;
        int brightest = 0;
        for (int y = 47; y <= 53; ++y) {
            for (int x = 42; x <= 58; ++x) {
                darkest = std::min<int>(darkest, shot->getPixel(x, y).r);
                brightest = std::max<int>(brightest, shot->getPixel(x, y).r);
            }
        }
        return std::pair(darkest, brightest);
    };

    const auto plain = make<Texture>(hairlines.get());
    auto* sprite = addCentred<Sprite>(plain.get());
    sprite->setScale(0.12f);
    const auto [plainDarkest, plainBrightest] = reds();
    EXPECT_GT(plainBrightest - plainDarkest, 100) << "the lines show whole, swollen or not at all";
    EXPECT_EQ(plain->getByteSize(), std::size_t{kWidth} * kHeight * 4);

    const auto smooth = make<Texture>(hairlines.get());
    smooth->useMipmaps();
    sprite->setTexture(smooth.get());
    const auto [darkest, brightest] = reds();
    EXPECT_NEAR(darkest, 32, 8);
    EXPECT_NEAR(brightest, 32, 8);
    // Down to one pixel, each level half the last, rounded down: 200x120, 100x60, 50x30, 25x15, 12x7, 6x3, 3x1, 1x1.
    EXPECT_EQ(smooth->getByteSize(), std::size_t{24000 + 6000 + 1500 + 375 + 84 + 18 + 3 + 1} * 4);

    smooth->replacePixels(0, 0, Image(kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 255)));
    EXPECT_EQ(reds(), std::pair(255, 255));
}

TEST_F(DrawingTest, APictureIsMeasuredToWhatItHoldsOnlyBeforeItIsFirstDrawn)
{
    // Transparent but for two pixels, at (3, 2) and (6, 8) from the top left.
    std::vector<std::uint8_t> pixels(10 * 10 * 4, 0);
    for (const auto& [x, y] : {std::pair(3, 2), std::pair(6, 8)})
        pixels[(y * 10 + x) * 4 + 3] = 1;
    const auto picture = make<Image>(10, 10, pixels);
    EXPECT_EQ(picture->findContentRect(), Rect(3, 2, 4, 7));
    EXPECT_EQ(make<Image>(10, 10)->findContentRect().size, Size());
    EXPECT_EQ(test::quartersPicture(8)->findContentRect(), Rect(0, 0, 8, 8));

    auto measured = make<Texture>(picture.get());
    EXPECT_EQ(measured->getContentRect(), Rect(0, 0, 10, 10));
    measured->measureContent();
    EXPECT_EQ(measured->getContentRect(), Rect(3, 2, 4, 7));

    // Once drawn the pixels are gone, and what the texture holds is no longer known better than the whole.
    auto drawn = make<Texture>(picture.get());
    drawn->getSurface();
    drawn->measureContent();
    EXPECT_EQ(drawn->getContentRect(), Rect(0, 0, 10, 10));
    measured->setContentRect({5, 5, 20, 20});
    EXPECT_EQ(measured->getContentRect(), Rect(5, 5, 5, 5));
}

TEST_F(DrawingTest, ATextureMadeOfAPartIsTransparentAroundItAndMeasuredWhereThePartLies)
{
    // A red square of 50 at 50 from the left, in the top half of a texture of 100 by 100, with a transparent column
    // on its left and a green pixel at (10, 40) of the part.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            Color4 pixel = x == 0 ? kTransparent : Color4(kRed);
            if (x == 10 && y == 40)
                pixel = Color4(kGreen);
            pixels.insert(pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    const auto part = make<Image>(50, 50, pixels);
    const auto placed = make<Texture>(100, 100, part.get(), Vec2(50, 0));
    EXPECT_EQ(placed->getContentRect(), Rect(50, 0, 50, 50));
    EXPECT_FALSE(placed->isOpaque());
    placed->measureContent(Color4(kRed));
    EXPECT_EQ(placed->getContentRect(), Rect(51, 0, 49, 50));
    EXPECT_EQ(placed->getContentRectWithoutKey(), Rect(60, 40, 1, 1));

    // Its first row is the top one, as in a loaded picture.
    addCentred<Sprite>(placed.get());
    const Ref<Image> shot = screenshot();
    EXPECT_EQ(quartersOf(*shot), ".r..");
    EXPECT_EQ(shot->getPixel(60, 40).rgb(), kGreen);
    EXPECT_EQ(shot->getPixel(60, 41).rgb(), kRed);
    EXPECT_EQ(shot->getPixel(51, 25).rgb(), kRed);
    EXPECT_EQ(shot->getPixel(50, 25).rgb(), kBlack) << "the part's transparent column";
    EXPECT_EQ(shot->getPixel(49, 25).rgb(), kBlack);
    EXPECT_EQ(shot->getPixel(75, 50).rgb(), kBlack) << "below the part";
}

TEST_F(DrawingTest, APictureMeasuredWithAKeyColourAlsoKnowsThePartThatHoldsAnythingElse)
{
    // Key green all over, with a grey pixel at (2, 3), a green one that is not the key at (7, 1), a key green one that
    // is not opaque at (8, 8), and the last row transparent.
    const Color4 key(colors::kGreen);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            Color4 pixel = y == 9 ? colors::kTransparent : key;
            if (x == 2 && y == 3)
                pixel = {128, 128, 128, 255};
            if (x == 7 && y == 1)
                pixel = {0, 254, 0, 255};
            if (x == 8 && y == 8)
                pixel = {0, 128, 0, 128};
            pixels.insert(pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    const auto picture = make<Image>(10, 10, pixels);
    EXPECT_EQ(picture->findContentRect(), Rect(0, 0, 10, 9));
    EXPECT_EQ(picture->findContentRect(key), Rect(2, 1, 7, 8));
    EXPECT_EQ(make<Image>(10, 10, std::vector<std::uint8_t>(400, 0))->findContentRect(key).size, Size());
    // Both at once, as a piece of the avatar is measured: the same two rectangles.
    const Image::ContentRects both = picture->findContentRects(key);
    EXPECT_EQ(both.content, Rect(0, 0, 10, 9));
    EXPECT_EQ(both.withoutIgnored, Rect(2, 1, 7, 8));
    std::vector<std::uint8_t> allKey;
    for (int pixel = 0; pixel < 3 * 3; ++pixel)
        allKey.insert(allKey.end(), {key.r, key.g, key.b, key.a});
    const Image::ContentRects onlyKey = make<Image>(3, 3, allKey)->findContentRects(key);
    EXPECT_EQ(onlyKey.content, Rect(0, 0, 3, 3));
    EXPECT_EQ(onlyKey.withoutIgnored.size, Size());
    // A picture without columns has rows, and no pixels in them.
    EXPECT_EQ(make<Image>(0, 10, std::vector<std::uint8_t>())->findContentRect().size, Size());

    const auto unkeyed = make<Texture>(picture.get());
    unkeyed->measureContent();
    EXPECT_EQ(unkeyed->getContentRectWithoutKey(), Rect(0, 0, 10, 9));

    const auto keyed = make<Texture>(picture.get());
    keyed->measureContent(key);
    EXPECT_EQ(keyed->getContentRect(), Rect(0, 0, 10, 9));
    EXPECT_EQ(keyed->getContentRectWithoutKey(), Rect(2, 1, 7, 8));
    // A rectangle set from outside says nothing of the key.
    keyed->setContentRect({0, 0, 5, 5});
    EXPECT_EQ(keyed->getContentRectWithoutKey(), Rect(0, 0, 5, 5));
}

TEST_F(DrawingTest, FramesThatSkipTheScreenStillRunCommandsAndFillRenderTextures)
{
    addCentred<Sprite>(texture.get());
    const auto before = renderer().getDrawCallCount();
    std::string snapshot;
    renderer().addCommand(nullptr, [&] {
        const auto target = make<RenderTexture>(100, 100);
        target->begin();
        target->drawNode(*scene);
        target->end();
        snapshot = quartersOf(*target->toImage());
    });
    step(3);
    EXPECT_EQ(snapshot, "rgbw");
    EXPECT_EQ(renderer().getDrawCallCount() - before, 1u);
}

TEST_F(DrawingTest, ANineSliceKeepsItsCorners)
{
    const auto small = make<Texture>(test::quartersPicture(20).get());
    auto* panel = addCentred<NineSliceSprite>(small.get(), Rect(0, 0, 20, 20));
    panel->setCapInsets({12, 12, 4, 4});
    panel->setContentSize({100, 100});
    EXPECT_EQ(shown(), "wwww");
    EXPECT_EQ(pixelAt({9, 90}), Color4(kRed));
    EXPECT_EQ(pixelAt({10, 90}), Color4(kGreen));
    EXPECT_EQ(pixelAt({9, 89}), Color4(kBlue));
}

TEST_F(DrawingTest, RadialProgressUncoversFromTheTop)
{
    auto* dial = addCentred<RadialProgress>(create<Sprite>(texture.get()));
    for (const auto& [percentage, expected] : {std::pair(0, "...."), {20, ".g.."}, {70, ".gbw"}, {150, "rgbw"}}) {
        dial->setPercentage(percentage);
        EXPECT_EQ(shown(), expected) << percentage;
    }
    dial->setPercentage(50);
    dial->setReverseDirection(true);
    EXPECT_EQ(shown(), "r.b.");
}

} // namespace
