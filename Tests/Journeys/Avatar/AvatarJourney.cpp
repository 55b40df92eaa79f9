/*
 * Drives the avatar through whole runs of the game and judges it by what ends up on the picture,
 * on the disk and in the server's journal. The tests that run under both interface versions dress
 * the figure through a stage, which is made after the launch and fetches garments from the test
 * server. The tests behind them go below the avatar, to a single piece or mesh: painting only the
 * part that matters must give the same pixels as painting all, and a measurement must be taken
 * anew once its file changes.
 */
#include "Avatar/DecodedPieces.h"
#include "Avatar/Figure/Canvas.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/GarmentPiece.h"
#include "Avatar/Mesh/Skeleton.h"
#include "Avatar/Snapshot.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Tests/Support/AvatarStage.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Journey.h"

#include <filesystem>
#include <set>
#include <tuple>

namespace velloquin {
namespace {

using Fault = test::TestServer::Fault;
using testing::ElementsAre;
using testing::SizeIs;

// Each TEST_P below runs twice, with 2 and with 3 as the interface version. The screenshots carry
// that number in their names, so that one run does not overwrite the other's.
class AvatarJourney : public test::Journey, public testing::WithParamInterface<int> {
protected:
    AvatarJourney() : Journey({.interfaceVersion = GetParam()}) {}

    // Failed tries count as well, and the count runs on across a restart of the game, since the
    // server outlives it.
    std::size_t archiveRequests(int garmentId) const
    {
        return server.downloads("/" + std::to_string(garmentId) + "_hd.tar").size();
    }

    // A pixel counts when red and blue are below 60 and green is above 200, so (0, 255, 0) counts
    // and a cloth tone such as (120, 200, 110) does not. The bytes are stepped through four at a
    // time, and the alpha is left out of the test.
    static int countKeyGreen(const engine::Image& picture)
    {
        const std::vector<std::uint8_t>& bytes = picture.getPixels();
        int count = 0;
        for (std::size_t i = 0; i < bytes.size(); i += 4)
            count += bytes[i] < 60 && bytes[i + 1] > 200 && bytes[i + 2] < 60;
        return count;
    }
};

INSTANTIATE_TEST_SUITE_P(Version, AvatarJourney, testing::Values(2, 3), testing::PrintToStringParamName());

TEST_P(AvatarJourney, ClothesCoverTheBodyWithoutGreenAndTuckingChangesOnlyTheWaist)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const auto chest = [&] { return stage.pixelAt(576, 440); };
    const auto hip = [&] { return stage.pixelAt(560, 625); };
    const auto thigh = [&] { return stage.pixelAt(535, 850); };
    const engine::Color4 bareThigh = thigh();
    const engine::Color4 bareChest = chest();

    stage.wear({"shirt", "wide_pants", "pumps"});
    EXPECT_NE(thigh(), bareThigh);
    EXPECT_NE(chest(), bareChest);
    EXPECT_TRUE(stage.avatar().validateGarments());
    const engine::Color4 shirt = chest();
    const engine::Color4 pants = thigh();
    const engine::Color4 hem = hip();
    // The reference keeps the old texture alive, so a repainted group could not get a new texture
    // at the same address, and comparing the pointers below tells whether it was painted again.
    const engine::Ref<engine::Texture> face = stage.avatar().getGroupTexture(2);

    stage.avatar().setTuck(true, true);
    game.settle();
    EXPECT_NE(hip(), hem);
    EXPECT_EQ(chest(), shirt);
    EXPECT_EQ(thigh(), pants);
    EXPECT_EQ(stage.avatar().getGroupTexture(2), face.get()) << "an untouched group was painted again";

    stage.wear({"blazer", "slim_belt", "fedora"});
    EXPECT_EQ(thigh(), pants);
    EXPECT_EQ(countKeyGreen(*stage.picture()), 0);
    game.screenshot("StageAvatar-" + std::to_string(GetParam()));
}

TEST_P(AvatarJourney, ADressDisplacesSeparatesAndTheUnderwearReturnsWithoutIt)
{
    game.launch();
    test::AvatarStage stage(game, server);
    Avatar& avatar = stage.avatar();
    const std::vector<std::uint8_t> undressed = stage.picture()->getPixels();

    stage.wear({"tee"});
    // With a tee alone both a bottom and shoes are missing, and the bottom is named first; once
    // the dress covers both halves, shoes are what is left.
    EXPECT_EQ(avatar.getGarmentMissingToBeDecent(), "bottom");
    stage.wear({"skinny_jeans", "tea_dress"});
    EXPECT_FALSE(avatar.wearingSlot(kSlotUpperBase) || avatar.wearingSlot(kSlotLowerOuter) ||
                 avatar.wearingSlot(kSlotBra));
    EXPECT_EQ(avatar.getGarmentMissingToBeDecent(), "shoes");

    // Taking off works by garment and not by slot: slip_dress is not the dress being worn, so the
    // full-body slot stays filled.
    avatar.RemoveGarment(stage.fetch(stage.idOf("slip_dress")), true);
    EXPECT_TRUE(avatar.wearingSlot(kSlotFullBody)) << "another dress than the worn one took it off";
    avatar.RemoveGarment(avatar.getGarmentInSlot(kSlotFullBody), true);
    game.settle();
    EXPECT_TRUE(avatar.wearingSlot(kSlotBra));
    EXPECT_TRUE(stage.picture()->getPixels() == undressed);
}

TEST_P(AvatarJourney, AFailedArchiveIsReportedOnceAndNeverRecorded)
{
    game.launch();
    test::AvatarStage stage(game, server);
    // A 404 is final after one try, and so is a truncated archive, while a 500 is tried four times
    // in all. However many tries there were, one report reaches the server.
    const struct {
        const char* cut;
        Fault fault;
        int status;
        std::size_t tries;
    } cases[] = {
        {"tee", Fault::HttpError, 404, 1}, {"tank", Fault::HttpError, 500, 4}, {"blazer", Fault::Truncate, 0, 1}};

    for (const auto& [cut, fault, status, tries] : cases) {
        SCOPED_TRACE(cut);
        const int id = stage.idOf(cut);
        server.clearJournal();
        server.fault("/" + std::to_string(id) + "_hd.tar", fault, test::TestServer::kAlways, status);
        EXPECT_FALSE(stage.fetch(id));
        game.settle();
        EXPECT_EQ(archiveRequests(id), tries);
        EXPECT_THAT(server.errorReports(), SizeIs(1));

        server.clearFaults();
        EXPECT_TRUE(stage.fetch(id));
    }
}

TEST_P(AvatarJourney, ALostPictureTakesItsGarmentOffUntilItIsFetchedAgain)
{
    game.launch();
    test::AvatarStage stage(game, server);
    stage.wear({"mini_skirt"});
    std::filesystem::remove(
        GarmentPiece::findFileName(stage.avatar().getGarmentPieceInfoForLayer(kLayerLoosePants).fileName));
    std::filesystem::remove(
        GarmentPiece::findFileName(stage.avatar().getGarmentPieceInfoForLayer(kLayerTightPants).fileName));

    // Putting on another garment makes the avatar build again, and the skirt, whose picture files
    // are gone, is taken off. The texture counts as not ready until the skirt has been fetched
    // anew.
    stage.wear({"tee"});
    EXPECT_FALSE(stage.avatar().wearingSlot(kSlotLowerOuter));
    EXPECT_FALSE(stage.avatar().isTextureReady());

    stage.wear({"mini_skirt"});
    EXPECT_EQ(archiveRequests(stage.idOf("mini_skirt")), 2);
    EXPECT_TRUE(stage.avatar().wearingSlot(kSlotLowerOuter) && stage.avatar().wearingSlot(kSlotUpperBase));
    EXPECT_TRUE(stage.avatar().isTextureReady());
}

TEST_P(AvatarJourney, AnArchiveIsNotFetchedAgainAfterARestart)
{
    const int webpId = server.product(R"({"uses_webp": true, "type": "Dresses"})").id;
    game.inEarlierRun([&] {
        game.launch();
        test::AvatarStage stage(game, server);
        EXPECT_TRUE(stage.fetch(webpId));
        game.advance(1);
    });
    game.launch();
    test::AvatarStage stage(game, server);
    EXPECT_TRUE(stage.fetch(webpId));
    // The server's journal covers both runs, so one request means that the second run found the
    // garment on the disk.
    EXPECT_EQ(archiveRequests(webpId), 1);
}

TEST_P(AvatarJourney, ANewVersionOfAGarmentReplacesItsPictures)
{
    const int id = server.product(R"({"cut": "tee"})").id;
    // The pictures, and apart from them the decoded copies that painting them leaves beside them.
    const auto filesOfTheTop = [&](bool copies) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game.dataFolder())) {
            const std::string path = entry.path().string();
            // Given an empty name, copyPath leaves just the ending that it adds for a copy. A
            // copy's name starts like its picture's, so this ending is what tells the two apart.
            const bool isCopy = path.ends_with(decoded_pieces::copyPath(""));
            if (entry.path().filename().string().starts_with(std::to_string(id) + "_top_hd.png_") && isCopy == copies)
                names.insert(entry.path().filename().string());
        }
        return names;
    };
    const auto picturesOfTheTop = [&] { return filesOfTheTop(false); };
    game.inEarlierRun([&] {
        game.launch();
        test::AvatarStage stage(game, server);
        stage.wear({"tee"});
        game.advance(1);
    });
    const std::set<std::string> before = picturesOfTheTop();
    ASSERT_THAT(before, SizeIs(1));
    server.raiseVersion(id);

    game.launch();
    test::AvatarStage stage(game, server);
    stage.wear({"tee"});
    // Exactly one name again, and a different one: the new picture has taken the old one's place
    // instead of lying beside it.
    const std::set<std::string> after = picturesOfTheTop();
    ASSERT_THAT(after, SizeIs(1));
    EXPECT_NE(*after.begin(), *before.begin());
    EXPECT_EQ(stage.avatar().getGarmentPieceInfoForLayer(kLayerTop).fileName.substr(
                  stage.avatar().getGarmentPieceInfoForLayer(kLayerTop).fileName.rfind('_')),
              after.begin()->substr(after.begin()->rfind('_')));
    EXPECT_EQ(archiveRequests(id), 2) << "once for each version";
    EXPECT_THAT(filesOfTheTop(true), ElementsAre(decoded_pieces::copyPath(*after.begin())));
}

TEST_P(AvatarJourney, ASnapshotShowsTheDressedFigureUprightOnceForTwoRequests)
{
    game.launch();
    test::AvatarStage stage(game, server);
    stage.wear({"tea_dress", "pumps", "fedora"});
    std::vector<engine::Ref<engine::Image>> pictures;
    const auto keep = [&](engine::Image* picture) { pictures.emplace_back(picture); };
    // Both requests are made before the game runs on, and they share one picture: the callback is
    // called once, not twice.
    stage.layout().takeSnap(&stage.layout(), keep);
    stage.layout().takeSnap(&stage.layout(), keep);
    game.settle();
    ASSERT_THAT(pictures, SizeIs(1));
    engine::Image& picture = *pictures.front();

    // Upright, the skirt's hem is the widest part of the figure, and lies below its middle.
    const auto isPaper = [](engine::Color4 pixel) { return pixel.r > 245 && pixel.g > 245 && pixel.b > 245; };
    int top = -1, bottom = -1, widestRow = -1, widest = 0;
    // Each row is reduced to its first and last pixel that is not paper. Rows of paper alone are
    // skipped; the others move the bottom down, and the first of them sets the top. A row from
    // column 30 to 90 measures 60, and a later row must be wider than that to replace it.
    for (int y = 0; y < picture.getHeight(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.getWidth(); ++x) {
            if (!isPaper(picture.getPixel(x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first < 0)
            continue;
        top = top < 0 ? y : top;
        bottom = y;
        if (last - first > widest)
            std::tie(widest, widestRow) = std::pair(last - first, y);
    }
    ASSERT_GE(top, 0) << "an empty picture";
    EXPECT_GT(bottom - top, picture.getHeight() / 2) << "the figure is not on the picture whole";
    // Rows count from the top, so lower on the figure means a larger number: with a top of 100 and
    // a bottom of 500, the widest row must lie beyond 300.
    EXPECT_GT(widestRow, (top + bottom) / 2) << "the figure is upside down";
}

TEST_P(AvatarJourney, TheSampleLooksAreDrawnWithoutKeyGreen)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const struct {
        const char* name;
        std::initializer_list<const char*> cuts;
    } looks[] = {
        {"left_bank", {"boat_top", "circle_skirt", "beret", "mary_janes", "chain_bag"}},
        {"city_rain", {"turtleneck", "mini_skirt", "trench", "knee_boots", "cat_eye_glasses"}},
        {"gala", {"ball_gown", "opera_gloves", "jewel_collar", "drop_earrings", "pumps"}},
        {"downtown", {"tee", "skinny_jeans", "biker_jacket", "ankle_boots", "pendant"}},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        for (const auto& garment : stage.avatar().getGarmentsNoDefaults())
            stage.avatar().RemoveGarment(garment, false);
        stage.wear(look.cuts);
        game.settle();
        EXPECT_TRUE(stage.avatar().isTextureReady());
        EXPECT_EQ(countKeyGreen(*stage.picture()), 0);
        game.screenshot("StageAvatar-" + std::string(look.name) + "-" + std::to_string(GetParam()));
    }
}

using PieceJourney = test::Journey;

TEST_F(PieceJourney, APieceMaskedAndKeyedOnlyWhereItHoldsClothIsPaintedAsIfWhole)
{
    game.launch();
    // Key green all over but for a square of cloth, whose left column has taken on some green. Keying takes that green
    // out only beside key green, which it looks for four pixels away on the diagonals, outside the cloth.
    constexpr int kSide = 64;
    const engine::Color4 key(engine::colors::kGreen);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool cloth = x >= 20 && x < 40 && y >= 20 && y < 40;
            const engine::Color4 pixel = !cloth    ? key
                                         : x == 20 ? engine::Color4(120, 200, 110, 255)
                                                   : engine::Color4(180, 60, 90, 255);
            pixels.insert(pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    const test::TemporaryFolder folder;
    const std::string file = (folder.path() / "spilled_top.png").string();
    ASSERT_TRUE(engine::make<engine::Image>(kSide, kSide, pixels)->saveToFile(file));
    const auto piece = engine::make<GarmentPiece>();
    ASSERT_TRUE(piece->initWithoutShader(file, kNoGarmentVersion));
    // The keyed part is the cloth with a margin of four pixels on each side: it starts at 20 - 4 =
    // 16 and measures 20 + 2 * 4 = 28.
    EXPECT_EQ(piece->getKeyedPart(), engine::Rect(16, 16, 28, 28));

    // Draws the texture through the keying program, limited to the given part, and lays the result
    // on white, so that what keying made transparent reads as white.
    const auto keyed = [&](engine::Texture* texture, std::optional<engine::Rect> part) {
        engine::Material material{.program = engine::programCache().getProgram("GreenScreenDroid"),
                                  .texture = texture,
                                  .blend = engine::kBlendStraightAlpha};
        material.setUniform("u_size", {float(kSide), float(kSide), 0.f});
        Canvas canvas({kSide, kSide});
        canvas.draw(material, {}, part);
        return renderOnWhite({kSide, kSide}, canvas.finish())->toImage();
    };
    // This has to be drawn before the mask is applied, because masking puts a copy in
    // drawnTexture.
    const auto whole = keyed(piece->drawnTexture, engine::Rect(0, 0, kSide, kSide));
    // If keying left the edge alone, the comparison at the end would hold without proving
    // anything.
    EXPECT_NE(whole->getPixel(20, 30), engine::Color4(120, 200, 110, 255)) << "the green on the edge was left in";

    // A mask that keeps all, so that only the copy that masking makes can tell.
    const auto keepAll = engine::make<engine::Texture>(
        engine::make<engine::Image>(kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)).get());
    piece->maskGarmentPieceWithTexture(keepAll);
    EXPECT_EQ(keyed(piece->drawnTexture, piece->getKeyedPart())->getPixels(), whole->getPixels());
}

TEST_F(PieceJourney, APictureMeasuredInAnEarlierBuildIsMeasuredAgainOnceItsFileChanges)
{
    game.launch();
    // Key green all over but for a square of cloth of 20 pixels, with its top left at `corner`.
    constexpr int kSide = 64;
    const auto pictureWithClothAt = [kSide](int corner) {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool cloth = x >= corner && x < corner + 20 && y >= corner && y < corner + 20;
                pixels.insert(pixels.end(), {std::uint8_t(cloth ? 180 : 0), 255, 0, 255});
            }
        }
        return engine::make<engine::Image>(kSide, kSide, pixels);
    };
    const test::TemporaryFolder folder;
    const std::string file = (folder.path() / "moving_top.png").string();
    // Each piece is loaded as a build loads it, after the last build let go of every texture that nothing holds.
    const auto keyedPartOfANewPiece = [&] {
        // Without this the cache could hand back the texture read before, and the changed file
        // would go unnoticed. The piece of the previous call is gone by then, as it lives no
        // longer than the call.
        engine::textureCache().removeUnusedTextures();
        const auto piece = engine::make<GarmentPiece>();
        EXPECT_TRUE(piece->initWithoutShader(file, kNoGarmentVersion));
        return std::pair(piece->drawnTexture->getContentRect(), piece->getKeyedPart());
    };

    ASSERT_TRUE(pictureWithClothAt(20)->saveToFile(file));
    const auto first = keyedPartOfANewPiece();
    EXPECT_EQ(first.first, engine::Rect(0, 0, kSide, kSide));
    EXPECT_EQ(first.second, engine::Rect(16, 16, 28, 28));
    EXPECT_EQ(keyedPartOfANewPiece(), first) << "the same file, measured or remembered";

    // Written over the same path with the cloth's corner at 36, so the keyed part has to move to
    // 36 - 4 = 32 and stay 28 wide.
    ASSERT_TRUE(pictureWithClothAt(36)->saveToFile(file));
    EXPECT_EQ(keyedPartOfANewPiece().second, engine::Rect(32, 32, 28, 28)) << "a new file is measured again";
}

TEST_F(PieceJourney, AMaskBentOnlyWhereItIsReadIsTheSameThereAndEmptyFarFromIt)
{
    game.launch();
    // Two squares side by side, each of two triangles, that bend the picture's halves in place.
    constexpr int kSide = 64;
    // Points 0 to 2 run along the top of the picture and 3 to 5 along its bottom; the first two
    // triangles make the left square, the last two the right. The pose's y runs upward while the
    // texture's runs down, so 0,0 in the texture sits at 0,64 and the picture is not moved.
    const auto mesh = Skeleton::parse(R"({"uvs": [0,0, 0.5,0, 1,0, 0,1, 0.5,1, 1,1],
                                          "triangles": [0,1,3, 1,4,3, 1,2,4, 2,5,4],
                                          "poses": {"size5": [0,64, 32,64, 64,64, 0,0, 32,0, 64,0]}})",
                                      1);
    ASSERT_TRUE(mesh && mesh->setAnimation("size5"));
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            pixels.insert(pixels.end(), {std::uint8_t(x * 4), std::uint8_t(y * 4), 90, 255});
    }
    const auto picture = engine::make<engine::Texture>(engine::make<engine::Image>(kSide, kSide, pixels).get());

    const auto bent = [&](std::optional<engine::Rect> within) {
        // No rectangle means that the whole mesh is bent. What drawOverride returns tells the
        // canvas which area was drawn, and the finished texture reports it as its content
        // rectangle. The mesh gives the picture up again after each drawing.
        Canvas canvas({kSide, kSide});
        mesh->setTexture(picture);
        canvas.markDrawn(mesh->drawOverride(within));
        mesh->setTexture(nullptr);
        const engine::Ref<engine::Texture> texture = canvas.finish();
        return std::make_pair(texture->getContentRect(), renderOnWhite({kSide, kSide}, texture)->toImage());
    };
    const auto [wholeRect, whole] = bent(std::nullopt);
    // The rectangle spans columns 2 to 22, all left of the seam at 32. Triangles that it touches
    // are drawn whole and not cut to it, so the content is the left square, 32 wide and the full
    // 64 high.
    const auto [leftRect, left] = bent(engine::Rect(2, 10, 20, 30));
    EXPECT_EQ(wholeRect, engine::Rect(0, 0, kSide, kSide));
    EXPECT_EQ(leftRect, engine::Rect(0, 0, 32, kSide));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(left->getPixel(x, y), whole->getPixel(x, y)) << x << ", " << y;
    }
    // First the whole picture must hold colour at this point; only then does white in the other
    // one mean that the right half was left out.
    EXPECT_NE(whole->getPixel(50, 30), engine::Color4(engine::colors::kWhite));
    EXPECT_EQ(left->getPixel(50, 30), engine::Color4(engine::colors::kWhite)) << "the right half was bent as well";
}

} // namespace
} // namespace velloquin
