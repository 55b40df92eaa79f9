/*
 * Drives the garment registry, the download queue, the avatar's history, the archive manifest and
 * the texture cache through a launched game, with a test server answering the requests. Most tests
 * put an avatar on a stage, ask for garments by the ids the stage gives, and compare the
 * registry's state with the requests the server noted. The registry and the download manager are
 * singletons, so what one step registers, tags or drops is what the next step meets. Each test
 * launches the game before it touches them.
 */
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/GarmentPiece.h"
#include "Avatar/ManifestManager.h"
#include "Engine/Http/HttpClient.h"
#include "Engine/Render/TextureCache.h"
#include "Platform/DeviceInfo.h"
#include "Tests/Support/AvatarStage.h"
#include "Tests/Support/Journey.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velloquin {
namespace {

using testing::ElementsAre;

class GarmentRegistryJourney : public test::Journey {
protected:
    GarmentRegistryJourney() : Journey({.interfaceVersion = 2}) {}

    GarmentManager& registry() { return *GarmentManager::singleton(); }
    GarmentDownloadManager& downloads() { return *GarmentDownloadManager::getInstance(); }
};

// Clearing the registry keeps the built-ins with negative ids, while 619, 1411 and the downloaded
// tee go.
TEST_F(GarmentRegistryJourney, BuiltInsOutliveTheDownloadsButTheDefaultMakeupsDoNot)
{
    game.launch();
    test::AvatarStage stage(game, server);
    ASSERT_TRUE(stage.fetch(stage.idOf("tee")));

    for (const int id : {-99, -98, -97, -96, -92, -955, 619, 1411})
        EXPECT_TRUE(registry().getGarmentForID(id)) << id;
    EXPECT_EQ(registry().getGarmentForID(GarmentManager::kBuiltInHair)->catalogueId, 207);
    EXPECT_EQ(registry().getVersionForID(619), kNoGarmentVersion);
    EXPECT_EQ(registry().getOffsetsForPiece("_dark_golden_eyes_hd.png"), engine::Vec2(380, 0));
    EXPECT_EQ(registry().getMeshDataForPiece("_dark_golden_eyes_hd.png"), "makeup");
    // The answer "none" also comes back for a name that was never registered, so it doesn't prove
    // that a piece is known.
    EXPECT_EQ(registry().getMeshDataForPiece("2015_SPRING_22110_top_midsize_hd.png"), "none");
    EXPECT_EQ(registry().getMeshDataForPiece("never_registered.png"), "none");

    // A modern body's default makeup sits where its picture is drawn for, also for the dark skin.
    const Garment* makeup = registry().createModernDefaultMakeup("_dark");
    // An ASSERT, because the next lines read through the pointer. An unknown skin suffix such as
    // _green gives null.
    ASSERT_TRUE(makeup);
    EXPECT_TRUE(makeup->id == 619 && makeup->isDefault && makeup->slot == kSlotMakeup);
    EXPECT_EQ(registry().getOffsetsForPiece(makeup->pieces.at(0).fileName), engine::Vec2(380, 0));
    EXPECT_FALSE(registry().createModernDefaultMakeup("_green"));

    // Entry 619 goes here, so the makeup pointer must not be read after this call.
    registry().RemoveAllGarments();
    for (const int id : {-99, -98, -97, -96, -92, -955})
        EXPECT_TRUE(registry().getGarmentForID(id)) << id;
    for (const int id : {619, 1411, stage.idOf("tee")})
        EXPECT_FALSE(registry().getGarmentForID(id)) << id;
}

TEST_F(GarmentRegistryJourney, ASlotOverrideStandsInForTheBuiltInDefaultUntilReset)
{
    // Underwear has a built-in default and shoes have none, which reads as 0. The override of -2
    // wins until the reset brings the built-in id back.
    game.launch();
    EXPECT_EQ(registry().getDefaultIDForSlot(kSlotUnderwear), GarmentManager::kBuiltInUnderwear);
    EXPECT_EQ(registry().getDefaultIDForSlot(kSlotShoes), 0);
    registry().setDefaultIDForSlot(kSlotUnderwear, -2);
    EXPECT_EQ(registry().getDefaultIDForSlot(kSlotUnderwear), -2);
    registry().resetDefaultIDForSlots();
    EXPECT_EQ(registry().getDefaultIDForSlot(kSlotUnderwear), GarmentManager::kBuiltInUnderwear);
}

TEST_F(GarmentRegistryJourney, PiecesInUseAreTaggedUntilTheUnusedTexturesAreLetGo)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const GarmentPieceInfo bra = stage.avatar().getGarmentPieceInfoForLayer(kLayerBra);
    ASSERT_FALSE(bra.fileName.empty());

    // Clears earlier tags, so that the tag checked below comes from the two loads that follow.
    registry().removeUnusuedGarmentTextures();
    const auto first = registry().loadGarmentPiece(bra);
    const auto second = registry().loadGarmentPiece(bra);
    EXPECT_FALSE(first->getLoadFailed());
    EXPECT_TRUE(registry().isGarmentPieceInUse(bra.fileName));
    EXPECT_EQ(registry().checkGarmentPieceCache(), 0u);

    // Both references are still held here, yet the tag goes: it records a load since the last
    // clean-up, not that somebody owns the piece.
    registry().removeUnusuedGarmentTextures();
    EXPECT_FALSE(registry().isGarmentPieceInUse(bra.fileName));
}

TEST_F(GarmentRegistryJourney, OwnersOfOneDownloadAreToldOnceEachInTheOrderTheyAsked)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const int tank = stage.idOf("tank");
    const int tee = stage.idOf("tee");
    // Only the addresses of these two matter. They tell the owners apart, so their equal values do
    // no harm.
    const int first = 0;
    const int second = 0;
    std::vector<std::string> told;

    // Three requests for the tank make one fetch and two calls. The third comes from an owner who
    // is already waiting, so its callback is dropped and "first again" is never noted.
    downloads().createDownloadRequest(tank, GarmentDownloadManager::kUsualPriority, &first,
                                      [&](int) { told.push_back("first"); });
    downloads().createDownloadRequest(tank, GarmentDownloadManager::kUsualPriority, &second, [&](int) {
        told.push_back("second");
        // A waiter may ask for more from inside its call.
        downloads().createDownloadRequest(tee, GarmentDownloadManager::kUsualPriority, &second,
                                          [&](int) { told.push_back("second's tee"); });
    });
    downloads().createDownloadRequest(tank, GarmentDownloadManager::kUsualPriority, &first,
                                      [&](int) { told.push_back("first again"); });
    // Waits for the tee as well, since its request is only made inside the second owner's
    // callback.
    game.waitUntil([&] { return !downloads().isGarmentDownloading(tank) && !downloads().isGarmentDownloading(tee); });

    EXPECT_THAT(told, ElementsAre("first", "second", "second's tee"));
    EXPECT_EQ(server.downloads("/" + std::to_string(tank) + "_hd.tar").size(), 1u);

    // Ready now: told at once.
    told.clear();
    // For a garment that is already there the call returns false and runs the callback before it
    // returns, so no wait is needed before the check.
    EXPECT_FALSE(downloads().createDownloadRequest(tank, GarmentDownloadManager::kUsualPriority, &first,
                                                   [&](int) { told.push_back("ready"); }));
    EXPECT_THAT(told, ElementsAre("ready"));
}

/// A download that ends in failure tells every owner once, as a finished one does, so that none waits for good; the
/// garment is then not in the registry. A 404 ends it at once, other errors after three retries.
TEST_F(GarmentRegistryJourney, OwnersOfADownloadThatFailsAreToldOnceEachWithTheGarmentNotRegistered)
{
    game.launch();
    test::AvatarStage stage(game, server);
    // The last column counts all requests for the archive: one for the 404, and for the 500 the
    // first try plus three retries, which makes 4.
    const struct {
        const char* garment;
        int status;
        std::size_t fetches;
    } cases[] = {{"tank", 404, 1}, {"tee", 500, 4}};
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.garment);
        const int id = stage.idOf(failure.garment);
        const std::string archive = "/" + std::to_string(id) + "_hd.tar";
        server.fault(archive, test::TestServer::Fault::HttpError, test::TestServer::kAlways, failure.status);
        const int first = 0;
        const int second = 0;
        std::vector<std::string> told;

        // The registry is read inside the callback, because an owner must be able to rely on the
        // null at the moment it is told.
        downloads().createDownloadRequest(id, GarmentDownloadManager::kUsualPriority, &first, [&](int garmentId) {
            told.push_back("first");
            EXPECT_EQ(garmentId, id);
            EXPECT_EQ(registry().getGarmentForID(garmentId), nullptr);
        });
        downloads().createDownloadRequest(id, GarmentDownloadManager::kUsualPriority, &second,
                                          [&](int) { told.push_back("second"); });
        // The callbacks hold references to locals of this pass, so the download has to end before
        // the pass does.
        game.waitUntil([&] { return !downloads().isGarmentDownloading(id); }, "the download to end");
        // Gives a surplus call or fetch time to show up before the counts are compared.
        game.settle();

        EXPECT_THAT(told, ElementsAre("first", "second"));
        EXPECT_EQ(server.downloads(archive).size(), failure.fetches);
        server.clearFaults();
    }
}

/// The archive has come, but it is still to be handed over when the trip to the background empties the network
/// client's queues. The screen that waits for the garment is told once it has been fetched again.
TEST_F(GarmentRegistryJourney, AnArchiveThatTheTripToTheBackgroundDropsIsFetchedAgain)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const int tank = stage.idOf("tank");
    const std::string archive = "/" + std::to_string(tank) + "_hd.tar";
    const int owner = 0;
    int told = 0;

    downloads().createDownloadRequest(tank, GarmentDownloadManager::kUsualPriority, &owner, [&](int) { ++told; });
    // One step is enough for the request to reach the server, and the archive has not been handed
    // over yet. More steps could let it through and leave nothing to drop.
    game.step();
    ASSERT_EQ(server.downloads(archive).size(), 1u);
    // Does what the trip to the background does to the queues, without leaving the game.
    engine::HttpClient::instance().clearQueues();
    game.waitUntil([&] { return told > 0; }, "the garment");
    game.settle();

    EXPECT_EQ(told, 1);
    // The dropped fetch and its repeat, while the owner is still told just once.
    EXPECT_EQ(server.downloads(archive).size(), 2u);
    EXPECT_TRUE(registry().getGarmentForID(tank));
}

TEST_F(GarmentRegistryJourney, ALostPictureOfAGarmentWithoutABrandIsFetchedAgain)
{
    game.launch();
    test::AvatarStage stage(game, server);
    const int hair = GarmentManager::kDefaultHairId;
    const auto archiveRequests = [&] { return server.downloads("/" + std::to_string(hair) + "_hd.tar").size(); };
    // Looks the garment up on every call, so that no pointer is kept past the point where the
    // registry drops the entry.
    const auto putOnHair = [&] {
        stage.avatar().addGarmentToSlot(registry().getGarmentForID(hair), true,
                                        GarmentManager::getCatalogueVersion(hair), false);
    };
    ASSERT_TRUE(stage.fetch(hair));
    putOnHair();
    const std::size_t fetched = archiveRequests();
    const std::string front = stage.avatar().getGarmentPieceInfoForLayer(kLayerHairFront).fileName;
    // Only the file is deleted. The registry still lists the hair, and that is the mismatch the
    // next attempt to wear it runs into.
    ASSERT_TRUE(std::filesystem::remove(GarmentPiece::findFileName(front)));

    stage.avatar().RemoveGarment(stage.avatar().getHair(), false);
    // The missing picture is noticed while the hair is put on: the slot stays empty, the failure
    // is reported and the entry is dropped. Without that drop the hair would still count as
    // present and the later fetch would have no reason to ask the server.
    putOnHair();
    EXPECT_FALSE(stage.avatar().wearingSlot(kSlotHair));
    EXPECT_FALSE(stage.avatar().isTextureReady());
    EXPECT_FALSE(registry().getGarmentForID(hair)) << "the lost archive is still on record";
    game.settle();
    std::vector<test::TestServer::Request> reports = server.pixels("Event");
    // Other events arrive under the same name, so only the failed loads are kept. Exactly one must
    // remain before the first is read.
    std::erase_if(reports, [](const auto& pixel) { return pixel["type"] != "failed_load"; });
    ASSERT_THAT(reports, testing::SizeIs(1));
    EXPECT_EQ(reports[0]["action_item"], "Error");
    EXPECT_EQ(reports[0]["error_type"], "garment_error");
    EXPECT_EQ(reports[0]["item_id"], std::to_string(hair));
    EXPECT_EQ(reports[0]["garment_id"], front);
    EXPECT_EQ(reports[0]["source"], "hair_front");
    EXPECT_TRUE(stage.fetch(hair));
    EXPECT_EQ(archiveRequests(), fetched + 1);
}

TEST_F(GarmentRegistryJourney, UndoAndRedoWalkTheHistoryAndASaveCutsOffWhatWasUndone)
{
    game.launch();
    test::AvatarStage stage(game, server);
    Avatar& avatar = stage.avatar();
    const auto wears = [&](const char* cut) { return avatar.wearingGarment(stage.fetch(stage.idOf(cut))); };

    // The three saves fill entries 0 to 2: the starting look, the tee, and the jeans with borrowed
    // garment 71. The position is then 3, one past the last entry, and the pumps are not saved
    // yet.
    avatar.saveToHistory(-1, -1, -1);
    stage.wear({"tee"});
    avatar.saveToHistory(-1, -1, -1);
    stage.wear({"skinny_jeans"});
    avatar.saveToHistory(71, 5, 1);
    stage.wear({"pumps"});
    EXPECT_EQ(avatar.getHistoryIter(), 3);
    EXPECT_FALSE(avatar.canRedo());

    avatar.undo(-1, -1, -1); // Keeps the look on show as the newest entry.
    game.settle();
    EXPECT_EQ(avatar.getHistoryIter(), 2);
    EXPECT_TRUE(wears("skinny_jeans") && !wears("pumps"));
    // The borrowed id travels with its entry: 71 returns with the jeans, and the redo to the pumps
    // brings back -1.
    EXPECT_EQ(avatar.getBorrowedGarmentID(), 71);
    avatar.redo();
    game.settle();
    EXPECT_TRUE(wears("pumps"));
    EXPECT_EQ(avatar.getBorrowedGarmentID(), -1);

    avatar.undo(-1, -1, -1);
    avatar.undo(-1, -1, -1);
    game.settle();
    EXPECT_TRUE(wears("tee") && !wears("skinny_jeans"));
    EXPECT_TRUE(avatar.canRedo());
    // The undos went back to the tee at entry 1. Saving there writes that entry again and cuts off
    // the jeans and the pumps, which leaves two entries and the position at 2.
    avatar.saveToHistory(-1, -1, -1);
    EXPECT_EQ(avatar.getHistoryIter(), 2);
    EXPECT_FALSE(avatar.canRedo());
    EXPECT_EQ(avatar.getGarmentHistory().size(), 2u);
}

TEST_F(GarmentRegistryJourney, TheArchiveManifestIsWrittenOnTheTwentyFirstFrameAfterAChange)
{
    game.launch();
    test::AvatarStage stage(game, server);
    ASSERT_TRUE(stage.fetch(stage.idOf("tee")));
    ManifestManager& manifest = *ManifestManager::getInstance();
    // 25 updates are more than the 21 a save needs, so the countdown below starts from rest.
    for (int frame = 0; frame < 25; ++frame)
        manifest.update(); // Whatever save was due.
    // Gives the text of the first manifest found under the data folder, or an empty string if
    // there is none. A search in an empty string finds nothing, so the ASSERT below first proves
    // that a manifest exists.
    const auto written = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game.dataFolder())) {
            if (entry.path().filename().string().starts_with("tar_manifest_")) {
                std::ostringstream text;
                text << std::ifstream(entry.path()).rdbuf();
                return text.str();
            }
        }
        return std::string();
    };
    ASSERT_NE(written().find(std::to_string(stage.idOf("tee")) + "_hd:"), std::string::npos);

    manifest.addTarVersionToManifest("probe_hd", 3);
    manifest.requestTarManifestSave();
    // Changed after the save was requested. The file must hold 4 and not 3, so the text is made
    // when it is written, not when it is asked for.
    manifest.addTarVersionToManifest("probe_hd", 4);
    for (int frame = 0; frame < 20; ++frame)
        manifest.update();
    EXPECT_EQ(written().find("probe_hd"), std::string::npos) << "written too early";
    manifest.update();
    EXPECT_NE(written().find(",probe_hd:4"), std::string::npos);
    EXPECT_EQ(manifest.getCurrentTarVersionFromManifest("probe_hd"), 4);
    EXPECT_EQ(manifest.getCurrentTarVersionFromManifest("never_recorded_hd"), ManifestManager::kNotRecorded);
}

/// Launches with that share of the device's memory for textures, and tells whether a texture that nothing holds goes.
bool dropsUnheldTextures(test::GameDriver& game, test::TestServer& server, const std::string& share)
{
    // The share has to be on the server before the launch that reads it. The cap is the product
    // cut to a whole number: a limit of 2500 with a share of 0.001 gives 2.
    server.setGameData(R"({"memory_cap_percent": ")" + share + "\"}");
    game.launch();
    EXPECT_EQ(GarmentManager::getTextureMemoryCap(),
              static_cast<unsigned>(DeviceInfo::getMemLimit() * std::stof(share)));

    const std::string unheld = "underwear" + GarmentManager::getScreenSuffix();
    // The returned reference is let go at once, so the cache alone knows the texture when the
    // clean-up runs.
    EXPECT_TRUE(engine::textureCache().addImage(unheld));
    GarmentManager::calculateCache();
    return !engine::textureCache().getTextureForKey(unheld);
}

TEST_F(GarmentRegistryJourney, TexturesThatNothingHoldsStayWhileTheyAreWithinTheGamesShareOfMemory)
{
    EXPECT_FALSE(dropsUnheldTextures(game, server, "1.0"));
}

TEST_F(GarmentRegistryJourney, TexturesThatNothingHoldsGoOnceTheyFillTheGamesShareOfMemory)
{
    // A thousandth of the memory is so little that the loaded textures exceed it, whereas the full
    // share above leaves them room.
    EXPECT_TRUE(dropsUnheldTextures(game, server, "0.001"));
}

} // namespace
} // namespace velloquin
