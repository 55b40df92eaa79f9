/*
 * Runs the catalogue manager against the local server and judges it mainly by the server's
 * journal: which files were fetched, in what order and how often. The fixture builds one offer per
 * catalogue, `update` hands an offer to the manager and starts its download, and the tests then
 * wait for the data or for an error. Garments get the most attention because their offer can name
 * a patch as well as the whole file. Faults set on the server and a dropped queue drive the
 * fallback and retry paths.
 */
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/DataHost.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Json/JsonBuilder.h"
#include "Engine/Http/HttpClient.h"
#include "Network/NetworkManager.h"
#include "Tests/Support/Journey.h"
#include "Tests/Support/Programs.h"
#include "Utilities/MD5.h"

#include <fmt/format.h>

namespace velloquin {

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using BinType = BinaryDataManager::BinType;
using Fault = test::TestServer::Fault;

// Only the digest of this one is used, as the `user_source_md5` of the patch offer; no test
// expects it among the downloads.
const std::string kShipped = "/catalogue/garments/2496.bin";
const std::string kPatch = "/catalogue/garments/2496-2497.patch";
const std::string kWhole = "/catalogue/garments/2497.bin";
constexpr std::int32_t kCurrentVersion = 2497;

struct ErrorCountingHost final : DataHost {
    void connectionError() override { ++connectionErrors; }

    int connectionErrors = 0;
};

/// The catalogue manager on a device with no application, against the local server.
class CatalogueDownloadThreads : public test::Journey {
protected:
    // The offers below are members, so they are built before this body runs, and working out their
    // digests fetches files from the server. Clearing the journal here keeps those fetches out of
    // what the tests count.
    CatalogueDownloadThreads()
    {
        DataHost::install(&host);
        server.clearJournal();
    }

    // Members outlive this body, so the host is uninstalled while it still exists.
    ~CatalogueDownloadThreads() override { DataHost::install(nullptr); }

    // Hashes the bytes that the server really sends, fetched by a separate Python process. The
    // fixture does this before a test sets its faults, so a digest describes the intact file even
    // when the download is corrupted later.
    std::string digestOf(const std::string& path) const
    {
        return md5(test::outputOf(fmt::format("/usr/bin/python3 -c 'import sys, urllib.request as web; "
                                              "sys.stdout.buffer.write(web.urlopen(\"{}\").read())'",
                                              server.url() + path)));
    }

    JsonObject offerOf(const std::string& path, std::int32_t version) const
    {
        return JsonObject()
            .add("current_version", version)
            .add("full_source", server.url() + path)
            .add("full_source_md5", digestOf(path));
    }

    void update(BinType type, const JsonObject& offer)
    {
        manager->parseBinDetails(type, offer.value());
        manager->downloadBin(type);
    }

    void waitForGarments()
    {
        game.waitUntil([] { return static_cast<bool>(readGarments()); }, "the garment catalogue");
    }

    // Names in journal order. Requests that met a fault are listed too, which the retry test
    // relies on.
    std::vector<std::string> downloads() const
    {
        std::vector<std::string> paths;
        for (const auto& download : server.downloads("catalogue"))
            paths.push_back(download.name);
        return paths;
    }

    ErrorCountingHost host;
    BinaryDataManager* const manager = BinaryDataManager::getInstance();
    const JsonObject silhouettes = offerOf("/catalogue/silhouettes/1.bin", 1);
    const JsonObject avatars = offerOf("/catalogue/avatars/1.bin", 1);
    const JsonObject wholeGarments = offerOf(kWhole, kCurrentVersion);
    // Starts from the whole-file offer, so it must stay declared after it. It keeps `full_source`,
    // which is where the manager turns when the patch fails.
    const JsonObject patchedGarments = JsonObject(wholeGarments)
                                           .add("action", "patch")
                                           .add("patch_source", server.url() + kPatch)
                                           .add("patch_md5", digestOf(kPatch))
                                           .add("user_source_md5", digestOf(kShipped));
};

} // namespace

TEST_F(CatalogueDownloadThreads, TheFirstRunPatchesTheShippedFileAndTheSecondDownloadsNothing)
{
    const auto run = [this](const JsonObject& garments) {
        game.start();
        update(BinType::Garments, garments);
        update(BinType::Silhouettes, silhouettes);
        update(BinType::Avatars, avatars);
        game.waitUntil([this] { return manager->isAllDataInitialized(); }, "all catalogues");
    };
    server.createAccount();
    const auto dress = server.product(R"({"type": "Dresses"})");

    game.inEarlierRun([&] { run(patchedGarments); });
    // Unordered, since the three catalogues are requested together and may arrive in any order.
    EXPECT_THAT(downloads(),
                testing::UnorderedElementsAre(kPatch, "/catalogue/silhouettes/1.bin", "/catalogue/avatars/1.bin"));

    // Without this the second run would be charged with the three downloads of the first.
    server.clearJournal();
    run(wholeGarments);
    EXPECT_THAT(downloads(), IsEmpty());
    // Nothing was downloaded in this run, so these values come from the file that the earlier run
    // patched and stored.
    EXPECT_EQ(garmentValue(dress.id, &GarmentDataManager::getName), dress.name);
    EXPECT_EQ(garmentValue(dress.id, &GarmentDataManager::getPrice), dress.price);

    manager->clearBinManagers();
    EXPECT_FALSE(readGarments() || readSilhouettes() || readAvatars());
    for (const char* file : {"garments.bin", "silhouettes.bin", "avatars.bin"})
        EXPECT_LT(NetworkManager::getFileSize(file), 0) << file;
}

TEST_F(CatalogueDownloadThreads, AskingAgainDuringOrAfterAPatchDownloadsNothingMore)
{
    game.start();
    update(BinType::Garments, patchedGarments);
    // No step of the game lies between this call and the first, so the patch is still under way;
    // the call after the wait covers the finished case.
    manager->downloadBin(BinType::Garments);
    waitForGarments();
    manager->downloadBin(BinType::Garments);
    game.settle();

    EXPECT_THAT(downloads(), ElementsAre(kPatch));
    EXPECT_TRUE(readGarments());
}

TEST_F(CatalogueDownloadThreads, ACorruptPatchIsFollowedByTheWholeFile)
{
    server.fault(".patch", Fault::Corrupt);
    game.start();
    update(BinType::Garments, patchedGarments);
    waitForGarments();

    EXPECT_THAT(downloads(), ElementsAre(kPatch, kWhole));
    EXPECT_EQ(BinaryDataManager::storedVersion(BinType::Garments), kCurrentVersion);
    EXPECT_EQ(host.connectionErrors, 0);
}

/// The whole file has come, but it is still to be handed over when the trip to the background empties the client's
/// queues. The loading screen waits for every catalogue: one that heard nothing would keep it there for good.
TEST_F(CatalogueDownloadThreads, AFileThatTheTripToTheBackgroundDropsIsFetchedAgain)
{
    game.start();
    update(BinType::Garments, wholeGarments);
    game.step();
    engine::HttpClient::instance().clearQueues();
    waitForGarments();

    // The first entry is the copy that was dropped, the second the fetch that replaced it.
    EXPECT_THAT(downloads(), ElementsAre(kWhole, kWhole));
    EXPECT_EQ(BinaryDataManager::storedVersion(BinType::Garments), kCurrentVersion);
    EXPECT_EQ(host.connectionErrors, 0);
}

TEST_F(CatalogueDownloadThreads, AfterThreeRetriesItReportsAConnectionError)
{
    // The two faults do not overlap: the patch's path has no ".bin" in it. The patch fails with an
    // HTTP error, and each whole file arrives corrupt.
    server.fault(".patch", Fault::HttpError);
    server.fault(".bin", Fault::Corrupt, test::TestServer::kAlways);
    game.start();
    update(BinType::Garments, patchedGarments);
    game.waitUntil([this] { return host.connectionErrors > 0; }, "the connection error");
    // Lets any further retry or second error show up before the counts are checked.
    game.settle();

    // Four attempts in all: the patch, then three retries that each ask for the whole file.
    EXPECT_THAT(downloads(), ElementsAre(kPatch, kWhole, kWhole, kWhole));
    EXPECT_EQ(host.connectionErrors, 1);
    EXPECT_EQ(BinaryDataManager::storedVersion(BinType::Garments), 0);
    EXPECT_FALSE(readGarments());

    // Four attempts failed, yet a single failure event is expected, sent once the manager gives
    // up.
    std::vector<std::string> reasons;
    for (const auto& pixel : server.pixels("Event")) {
        if (pixel["action_item"] == "garments_bin_fail")
            reasons.push_back(pixel["error_msg"]);
    }
    EXPECT_THAT(reasons, ElementsAre("init error code: 2"));
}

} // namespace velloquin
