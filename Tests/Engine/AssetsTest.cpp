/*
 * Follows asset files from their bytes to the screen: decoding pictures, caching textures, reading
 * sprite sheets and running particle systems. The picture tests work on bytes in memory, while the
 * fixture's tests write files to a scratch directory and load them by name through the engine's
 * caches. Sprites and frames hold references to textures, which decides what the caches may drop.
 * Failed loads leave messages that takeAssetProblems hands over and clears, so a test that
 * provokes one also collects it.
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Engine/Pictures.h"
#include "Tests/Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

class Assets : public EngineFixture {
protected:
    // The picture is 512 pixels square with a red, green, blue and white quarter in reading order;
    // the sheet tests depend on both its size and its colours.
    Assets() { write("sheet.png", quartersPicture(512)->encodePng()); }

    // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper,
    // and the calling test goes on.
    void write(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(FileUtils::writeFile(scratchDirectory() / name, bytes));
    }

    // Takes the entries of the one frame, "star", so that a caller can leave some out or damage
    // them.
    static std::string sheetWith(const std::string& frame)
    {
        return plistFile(plistDictionary("frames", plistDictionary("star", frame)) +
                         plistDictionary("metadata", plistText("textureFileName", "sheet.png")));
    }
};

using AssetsThreads = Assets;

TEST(Pictures, AreToldFromTheirContentAlsoBehindAPrefix)
{
    const auto picture = quartersPicture(32);
    for (const std::string& bytes : {picture->encodePng(), picture->encodeJpeg()}) {
        // The last prefix begins like a JPEG itself, so the decoder may not settle for the first
        // signature it meets.
        for (const char* prefix : {"", "12345678", "\xFF\xD8\xFF_like"}) {
            const auto decoded = Image::decode(prefix + bytes);
            ASSERT_NE(decoded, nullptr);
            EXPECT_EQ(decoded->getWidth(), 32);
            // The pixel lies in the blue quarter at the bottom left; the tolerance is for JPEG,
            // which does not keep colours exactly.
            EXPECT_NEAR(decoded->getPixel(4, 28).b, 255, 3);
            EXPECT_NEAR(decoded->getPixel(4, 28).r, 0, 3);
        }
        // Only cuts that lose more than 20 bytes are tried, since the very end of a file holds no
        // pixels: a PNG's closing chunk alone takes 12 bytes.
        for (std::size_t size = 0; size + 20 < bytes.size(); ++size)
            EXPECT_EQ(Image::decode(bytes.substr(0, size)), nullptr) << size;
    }
}

TEST(Pictures, AreRefusedForAnyByteChangedInTheirHeaderOrPixels)
{
    // The pixels are read without the stream's own checksum, which the chunks' checksums make needless. A damaged
    // chunk that says nothing of the pixels, such as the colour space's, is left out, as libpng does.
    const std::string bytes = quartersPicture(32)->encodePng();
    ASSERT_NE(Image::decode(bytes), nullptr);
    // A chunk's name follows its length of four bytes, so four back from the name is where the
    // chunk starts. The range runs from the first IDAT chunk up to the IEND chunk, checksums
    // included.
    const std::size_t pixelsEnd = bytes.rfind("IEND") - 4;
    const std::size_t pixelsStart = bytes.find("IDAT") - 4;
    ASSERT_LT(pixelsStart, pixelsEnd);
    for (std::size_t at = 8; at < bytes.size(); ++at) {
        // After the signature of 8 bytes comes the header chunk of 25: length 4, name 4, data 13
        // and checksum 4.
        const bool header = at < 8 + 25;
        if (!header && (at < pixelsStart || at >= pixelsEnd))
            continue;
        std::string damaged = bytes;
        // Flipping one bit makes sure that the byte really changes, whatever it was.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_EQ(Image::decode(damaged), nullptr) << "byte " << at << " of " << bytes.size();
    }
}

TEST(Pictures, ArePremultipliedWholeBlocksAndPixelByPixel)
{
    // Eight opaque pixels; eight transparent ones with colour; eight opaque but one half transparent; then three more.
    std::vector<Color4> pixels(8, Color4(200, 100, 50, 255));
    pixels.insert(pixels.end(), 8, Color4(200, 100, 50, 0));
    pixels.insert(pixels.end(), 8, Color4(10, 20, 30, 255));
    // Pixel 20 is the fifth of the third eight, so that block can be treated neither as all opaque
    // nor as all transparent.
    pixels[20] = Color4(200, 100, 50, 128);
    pixels.insert(pixels.end(), {Color4(9, 9, 9, 0), Color4(255, 128, 4, 64), Color4(1, 2, 3, 255)});
    std::vector<std::uint8_t> bytes;
    for (const Color4& pixel : pixels)
        bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});

    Image picture(static_cast<int>(pixels.size()), 1, bytes);
    picture.premultiplyAlpha();
    for (std::size_t x = 0; x < pixels.size(); ++x) {
        const Color4 straight = pixels[x];
        // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100.
        const auto times = [&](int channel) { return (channel * straight.a + 127) / 255; };
        EXPECT_EQ(picture.getPixel(static_cast<int>(x), 0),
                  Color4(times(straight.r), times(straight.g), times(straight.b), straight.a))
            << "pixel " << x;
    }
}

TEST(Pictures, StayPremultipliedThroughAFileAndAreRefusedWhenAbsurd)
{
    // These colours are already multiplied by their alpha; if reading multiplied them once more,
    // the 100 would come back as 50.
    const Image translucent(1, 1, {100, 50, 0, 128});
    EXPECT_EQ(Image::decode(translucent.encodePng())->getPixel(0, 0), Color4(100, 50, 0, 128));

    const Image tooWide(Image::kMaxSide + 1, 1);
    for (const std::string& bytes : {tooWide.encodePng(), tooWide.encodeJpeg()}) {
        // Encoding has to succeed, or the refusal below would only show that empty bytes are no
        // picture.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Image::decode(bytes), nullptr);
    }
}

TEST_F(Assets, TheCacheSharesTexturesAndSpritesOutliveIt)
{
    TextureCache& cache = textureCache();
    const int texturesBefore = Texture::liveCount();
    auto* sprite = addToScene<Sprite>("sheet.png");
    // The short name and the full path must lead to one cache entry.
    EXPECT_EQ(cache.addImage(scratchDirectory() / "sheet.png"), sprite->getTexture());

    write("piece.png_5", quartersPicture(512)->encodePng());
    const Texture* piece = cache.addImage("piece.png_5", false, 5);
    EXPECT_EQ(cache.checkCachedTextureInfo(), 2u);
    // The file now holds another picture, but the cache goes by name and number: 5 still gives the
    // old texture, and 6 reads the file again.
    write("piece.png_5", quartersPicture(4)->encodePng());
    EXPECT_EQ(cache.addImage("piece.png_5", false, 5), piece);
    EXPECT_EQ(cache.addImage("piece.png_5", false, 6)->getPixelsWide(), 4);

    cache.removeUnusedTextures();
    // Only the sheet is left, because the sprite holds it; the cache alone held both pieces.
    EXPECT_EQ(Texture::liveCount(), texturesBefore + 1);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTotalBytes(), 0u);
    // The sprite is centred on the screen's bottom left corner, so its top right quarter, the
    // green one, is what shows.
    EXPECT_EQ(pixelAt({10, 10}), Color4(colors::kGreen));
}

TEST_F(AssetsThreads, ABackgroundLoadAnswersEveryoneWhoAskedOnce)
{
    write("damaged.png", "\x89PNG\r\n\x1a\nno more");
    std::map<std::string, std::vector<Texture*>> answers;
    // The callback copies the file name, as the loop variable changes, but refers to the answers,
    // which must therefore outlive the loads.
    for (const char* file : {"sheet.png", "sheet.png", "damaged.png", "absent.png"})
        textureCache().addImageAsync(file, [&, file](Texture* texture) { answers[file].push_back(texture); });
    // Even a request that fails is answered in a later step, never from within addImageAsync.
    EXPECT_TRUE(answers.empty());
    step();

    Texture* loaded = textureCache().getTextureForKey("sheet.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_THAT(answers["sheet.png"], ElementsAre(loaded, loaded));
    EXPECT_THAT(answers["damaged.png"], ElementsAre(nullptr));
    EXPECT_THAT(answers["absent.png"], ElementsAre(nullptr));
    // Background loads may end in any order, so the order of the messages is left open.
    EXPECT_THAT(takeAssetProblems(),
                testing::UnorderedElementsAre(testing::StartsWith("damaged file"), "missing file: absent.png"));
}

TEST_F(Assets, ASheetStaysWhileItIsShownAndPlacesTrimmedFrames)
{
    SpriteFrameCache& frames = spriteFrameCache();
    // The offset runs from the centre of the untrimmed picture, with y upwards: the piece's centre
    // lies at (50 + 5, 50 - 10) = (55, 40). At 20 by 30 it covers x from 45 to 65 and y from 25 to
    // 55, which makes (45, 25) its first pixel.
    write("sheet.plist", sheetWith(plistText("frame", "{{300,10},{20,30}}") + plistText("offset", "{5,-10}") +
                                   plistText("sourceSize", "{100,100}")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    auto* sprite = addToScene<Sprite>(frames.getSpriteFrameByName("star"));
    sprite->setAnchorPoint(kAnchorBottomLeft);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 100));
    EXPECT_EQ(pixelAt({45, 25}), Color4(colors::kGreen));
    EXPECT_EQ(pixelAt({44, 25}), Color4(colors::kBlack));

    frames.removeUnusedSpriteFrames();
    EXPECT_TRUE(frames.hasSpriteFrame("star"));
    sprite->removeFromParent();
    // Frames go before textures, because a frame still in the cache keeps its texture in use.
    frames.removeUnusedSpriteFrames();
    textureCache().removeUnusedTextures();
    EXPECT_EQ(textureCache().getTotalBytes(), 0u);
    EXPECT_EQ(frames.getSpriteFrameByName("star"), nullptr);
    EXPECT_THAT(takeAssetProblems(), ElementsAre("missing frame: star"));

    write("twin.plist", sheetWith(plistText("frame", "{{0,0},{1,1}}")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("twin.plist"));
    // Both sheets name a frame "star", and the twin's has replaced the first. Removing the first
    // sheet must leave the name to its new owner.
    frames.removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("star")->getRect(), Rect(0, 0, 1, 1));
}

TEST_F(Assets, ADamagedSheetAddsNothing)
{
    // One fault each: text cut short, a frame without a rectangle, one column beyond the 512 of
    // the texture, a negative origin, a number that is none, and an absurd source size. Every
    // comparison with NaN is false, so a check that only looks for values out of range would let
    // it through.
    for (const std::string& text :
         {std::string("<plist><dict><key>frames"), sheetWith(""), sheetWith(plistText("frame", "{{0,0},{513,1}}")),
          sheetWith(plistText("frame", "{{-1,0},{1,1}}")), sheetWith(plistText("frame", "{{0,0},{nan,1}}")),
          sheetWith(plistText("frame", "{{0,0},{1,1}}") + plistText("sourceSize", "{1e30,1}"))}) {
        write("bad.plist", text);
        EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("bad.plist")) << text;
        EXPECT_FALSE(spriteFrameCache().hasSpriteFrame("star"));
        EXPECT_THAT(takeAssetProblems(), ElementsAre(testing::StartsWith("damaged file: bad.plist")));
    }
}

TEST_F(Assets, ParticlesFlyWithinTheirCountAndTheSystemRemovesItself)
{
    const std::string basics = plistText("texture", "sheet.png") + plistText("life", "1");
    write("endless.plist", plistFile(basics + plistText("count", "1000000000")));
    // At 6000 a second for 0.1 seconds the rate alone would give 600 particles; the count holds
    // them to 10.
    write("burst.plist", plistFile(basics + plistText("count", "10") + plistText("rate", "6000") +
                                   plistText("duration", "0.1") + plistText("speed", "400")));
    auto* system = addToScene<ParticleSystem>();
    EXPECT_FALSE(system->initWithFile("endless.plist"));
    EXPECT_THAT(takeAssetProblems(), ElementsAre("damaged file: endless.plist"));

    ASSERT_TRUE(system->initWithFile("burst.plist"));
    system->setPosition(100, 100);
    system->setAutoRemoveOnFinish(true);
    stepSeconds(0.5);
    EXPECT_EQ(system->getParticleCount(), 10);
    // At speed 400 the particles have risen by about 200 in half a second, from y = 100 to nearly
    // 300.
    EXPECT_GT(pixelAt({96, 297}).r, 200);
    EXPECT_EQ(pixelAt({100, 100}), Color4(colors::kBlack));
    stepSeconds(0.6);
    // After 1.1 seconds the last particle has outlived its one second, and the system has left the
    // scene; its pointer must not be used any more.
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

} // namespace
