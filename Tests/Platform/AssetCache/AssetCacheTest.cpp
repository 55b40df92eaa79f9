/*
 * Runs the asset cache on real files in a test folder, with a wall clock that the tests move by
 * hand. Files are written and, if given a key, recorded in the cache's manifest; a clean-up then
 * runs as a background task, and the tests compare what is left on disk with the statistics sent
 * to the test server. The fixture is also the archive manifest host, so it records which archives
 * a clean-up marks. The tests cover expiry, orphans, size limits, writes under way, damaged
 * manifests, changed configurations, bonus days and the traces kept in the preferences.
 */
#include "Data/Catalogue/BinaryDataManager.h"
#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Clock.h"
#include "Platform/ArchiveManifestHost.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/AssetCache/WriteInProgress.h"
#include "Platform/LocalData.h"
#include "Platform/Preferences.h"
#include "Tests/Support/CatalogueBuilder.h"
#include "Tests/Support/ChannelFixture.h"
#include "Utilities/ReplacementFile.h"
#include "Utilities/SimpleFileIO.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;
constexpr int kMB = 1 << 20;

class AssetCacheThreads : public test::ChannelFixture, public ArchiveManifestHost {
protected:
    AssetCacheThreads()
    {
        ArchiveManifestHost::install(this);
        // Keys leave this suffix out: the key "garment/1/2_top.png_1" stands for the file
        // "garment/1/2_top_hd.png_1".
        FileMap::setScreenSizeSuffix("_hd.png");
        // A fixed start makes the times in saved manifests predictable.
        engine::Clock::setWallSeconds(1'500'000'000);
    }

    void addTarVersionToManifest(const std::string& name, int version) override { archives[name] = version; }
    void setSavePending() override { savePending = true; }

    /// The key, when given, is recorded as a download of that size.
    void addFile(const std::string& name, const std::string& key = "", int size = 10)
    {
        // The file holds five bytes whatever size is recorded, so statistics show whether a size
        // came from the disk or from the manifest.
        simple_file_io::writeFileAtomically(assets + name, "12345");
        if (!key.empty())
            cache.updateFile(key, size);
    }

    /// Garment 2 of brand 1 and garment 3 of no brand, each with the layer "top" in version 1.
    static void loadCatalogueWithTops()
    {
        constexpr int kLayers = 31;
        constexpr int kBrand = 55;
        constexpr int kVersion = 71;
        auto builder = test::CatalogueBuilder::garments(2, 3);
        for (const int id : {2, 3})
            builder.number(id, kLayers, 4, 1 << 7).number(id, kBrand, 2, id == 2 ? 1 : 0).number(id, kVersion, 1, 1);
        GarmentDataManager& catalogue = BinaryDataManager::getInstance()->garmentDataManager;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(catalogue.initWithBytes(builder.bytes()), 0);
    }

    void cleanUpAfter(int seconds)
    {
        engine::Clock::advance(seconds);
        cache.runBackgroundProcess(FileManager::BackgroundTask::Cleanup);
        // The clean-up is a background task, so its results can be checked only after it has
        // settled.
        settle();
    }

    std::set<std::string> files() const
    {
        // The set sorts the names, so expectations can list them in byte order whatever order the
        // directory yields.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
            if (entry.is_regular_file())
                names.insert(entry.path().lexically_relative(assets));
        }
        return names;
    }

    const std::string assets = getApplicationSupportDirectory() + "Assets/";
    FileManager cache;
    std::map<std::string, int> archives;
    bool savePending = false;
};

// Limits count minutes. At the clean-up 12/34 is two hours old and goes, while 12/35 was used an
// hour ago and stays. Garments 2 and 3 are on the ignore list, which spares an expired file and an
// orphan alike. The folder "untracked" is not configured and is left alone.
TEST_F(AssetCacheThreads, ACleanUpDeletesOldAndOrphanFilesAndSparesTheIgnoreList)
{
    cache.initWithDocument(parseJson(R"({"garment": {"time": 120, "max_size": 99, "orphan_time": 60},
                                         "story": {"time": 120, "max_size": 99, "orphan_time": 60}})"));
    const auto garments = cache.getFileMap("garment");
    loadCatalogueWithTops();
    garments->addToIgnoreList(2);
    garments->addToIgnoreList(3);
    addFile("garment/1/2_top_hd.png_1", "garment/1/2_top.png_1");
    addFile("garment/3_top_hd.png_1");
    addFile("garment/12/34_top_hd.png_5", "garment/12/34_top.png_5");
    addFile("garment/12/35_top_hd.png_5", "garment/12/35_top.png_5");
    addFile("garment/12/36_top_hd.png_5");
    addFile("garment/-1_base_hd.png");
    addFile("story/old.jpg", "story/old.jpg");
    addFile("story/deep/orphan.jpg");
    addFile("untracked/a.png", "untracked/a.png");

    engine::Clock::advance(kHour);
    // A size of 0 renews the time of use and keeps the recorded size: the folder still starts at
    // 40, four files of 10.
    cache.updateFile("garment/12/35_top.png_5", 0);
    addFile("garment/9/9_detail_hd.jpg_1", "garment/9/9_detail_hd.jpg_1");
    cleanUpAfter(kHour);

    EXPECT_THAT(files(), ElementsAre("garment/-1_base_hd.png", "garment/1/2_top_hd.png_1", "garment/12/35_top_hd.png_5",
                                     "garment/3_top_hd.png_1", "garment/9/9_detail_hd.jpg_1", "untracked/a.png"));
    // A deleted garment file sets its archive's version to -1, whether the file was tracked or an
    // orphan; story files leave no such mark.
    EXPECT_EQ(archives, (std::map<std::string, int>{{"12/34_hd", -1}, {"12/36_hd", -1}}));
    EXPECT_TRUE(savePending);
    // Values are listed per folder, garment first. Old files count with their recorded 10, so
    // garments fall from 40 to 30, and orphans with the 5 bytes found on disk.
    const std::map<std::string, std::string> statistics = {{"aborted", "0"},           {"dirs", "garment,story"},
                                                           {"start_size", "40,10"},    {"end_size", "30,0"},
                                                           {"del_old_files", "1,1"},   {"del_orphan_files", "1,1"},
                                                           {"del_orphan_size", "5,5"}, {"del_mem_size_files", "0,0"}};
    EXPECT_THAT(server.pixels().at(0).params, testing::IsSupersetOf(statistics));
}

TEST_F(AssetCacheThreads, TheOrphanSweepLeavesWritesUnderWayAloneUntilTheyEnd)
{
    cache.initWithDocument(parseJson(R"({"garment": {"time": 120, "max_size": 99, "orphan_time": 60}})"));
    addFile("garment/12/36_top_hd.png_5");
    // Held in optionals so that the test can end each write at a chosen moment by destroying its
    // object.
    std::optional<ReplacementFile> halfWritten(std::in_place, assets + "garment/12/34_top_hd.png_5");
    ASSERT_TRUE(halfWritten->write("123"));
    addFile("garment/12/35_top_hd.png_5");
    addFile("garment/13/3_top_hd.png_5");
    std::optional<WriteInProgress> download(std::in_place, assets + "garment/12/35_top_hd.png_5");
    // A path that ends in a slash covers the whole folder, here the file 3_top in it.
    std::optional<WriteInProgress> unpacking(std::in_place, assets + "garment/13/");

    cleanUpAfter(kHour);
    // The commit succeeds only if the sweep has also spared the data written so far.
    EXPECT_TRUE(halfWritten->commit());
    EXPECT_THAT(files(),
                ElementsAre("garment/12/34_top_hd.png_5", "garment/12/35_top_hd.png_5", "garment/13/3_top_hd.png_5"));
    EXPECT_THAT(pixelValues("lru_cleanup", "del_orphan_files"), ElementsAre("1"));

    // Once they are over, what no manifest knows goes.
    halfWritten.reset();
    download.reset();
    unpacking.reset();
    cleanUpAfter(kHour);
    EXPECT_THAT(files(), IsEmpty());
}

// All files have the same time and none is near its age limit, so size and name alone decide. Four
// files of 1000 MB exceed the limit of 3000; a and b are deleted first, although d was added
// first. The total does not fit a signed 32-bit integer.
TEST_F(AssetCacheThreads, AFolderOverItsLimitIsCutInKeyOrderUnlessAborted)
{
    cache.initWithDocument(parseJson(R"({"story": {"time": 9999, "max_size": 3000, "cut_percent": 50}})"));
    for (const std::string name : {"story/d", "story/b", "story/c", "story/a", "story/a"})
        addFile(name, name, 1000 * kMB);

    // The request stays in force until it is withdrawn, and a sweep that it stops still sends its
    // pixel.
    FileMap::requestAbort(true);
    cleanUpAfter(0);
    EXPECT_EQ(files().size(), 4U);
    FileMap::requestAbort(false);
    cleanUpAfter(0);
    EXPECT_THAT(files(), ElementsAre("story/c", "story/d"));
    EXPECT_THAT(pixelValues("lru_cleanup", "aborted"), ElementsAre("1", "0"));
}

TEST_F(AssetCacheThreads, ManifestsOutliveTheRunAndBearDamage)
{
    // An entry is three lines: key, time and size. Only story/b survives: the second key climbs
    // out of the folder, the third belongs to another one, and the last lacks its closing newline
    // and so counts as cut off.
    simple_file_io::writeFileAtomically(assets + "story_manifest.txt",
                                        "story/b\n7\n20\nstory/../../x\n1\n1\nother/c\n1\n1\nstory/cut\n1\n1");
    cache.initWithDocument(parseJson(R"({"story": {"time": 1}})"));
    cache.updateFile("story/a", 5);
    EXPECT_EQ(cache.getFileMap("story")->totalSize(), 25);

    EXPECT_TRUE(cache.saveManifests());
    // Entries are saved in key order, and b keeps its old time of 7.
    EXPECT_EQ(simple_file_io::readFile(assets + "story_manifest.txt"), "story/a\n1500000000\n5\nstory/b\n7\n20\n");
}

TEST_F(AssetCacheThreads, LaterConfigurationsAddAndRemoveFoldersButOnlyPlainOnes)
{
    cache.initWithDocument(parseJson(R"({"story": {"time": 1}})"));
    // Written after the first configuration, so its 20 can only be read when the second one adds
    // the folder.
    simple_file_io::writeFileAtomically(assets + "profile_manifest.txt", "profile/a\n7\n20\n");
    // A time of 0 removes the story folder. The last three names are empty or lead elsewhere, and
    // none of them may become a folder to clean.
    cache.initWithDocument(parseJson(R"({"story": {"time": 0}, "profile": {"time": 1},
                                         "..": {"time": 1}, "": {"time": 1}, "a/..": {"time": 1}})"));
    settle();
    EXPECT_EQ(cache.getFileMap("profile")->totalSize(), 20);
    cleanUpAfter(0);
    EXPECT_THAT(pixelValues("lru_cleanup", "dirs"), ElementsAre("profile"));
}

TEST_F(AssetCacheThreads, AnAbsenceEarnsGarmentsBonusDays)
{
    cache.initWithDocument(parseJson(R"({"garment": {"time": 60, "max_size": 99}})"));
    addFile("garment/1/2_top_hd.png_1", "garment/1/2_top.png_1");
    std::vector<int> bonusDays;
    for (const int daysAway : {0, 1, 1, 5, 1, 2, 400}) {
        engine::Clock::advance(daysAway * kDay);
        cache.updateBonusDays();
        bonusDays.push_back(getPrefsInt("FileMap_BonusDays"));
    }
    // Five days away earn five bonus days, a return on the next day takes one off, two days away
    // leave the four as they are, and 400 days give no more than 28.
    EXPECT_THAT(bonusDays, ElementsAre(0, 1, 1, 5, 4, 4, 28));

    cache.updateFile("garment/1/2_top.png_1", 0);
    // The bonus is added to the limit of 60 minutes: after exactly 28 days the file stays, and one
    // hour later it has reached the sum and goes.
    cleanUpAfter(28 * kDay);
    EXPECT_EQ(files().size(), 1U);
    cleanUpAfter(kHour);
    EXPECT_THAT(files(), IsEmpty());
}

TEST_F(AssetCacheThreads, TheBreadcrumbNamesTheOperationEnteredLastThroughUsesAndSweeps)
{
    // Uses of cached files follow each other with the same operation; a sweep between them must still be noted, and
    // the use after it again.
    cache.initWithDocument(parseJson(R"({"story": {"time": 1}})"));
    cache.updateFile("story/a", 10);
    cache.updateFile("story/b", 10);
    EXPECT_EQ(getPrefsString("lru_debug_function"), "trySyncMaps");
    cleanUpAfter(28 * kDay);
    EXPECT_NE(getPrefsString("lru_debug_function"), "trySyncMaps");
    cache.updateFile("story/c", 10);
    EXPECT_EQ(getPrefsString("lru_debug_function"), "trySyncMaps");
}

TEST_F(AssetCacheThreads, ASweepThatTheLastRunDidNotFinishIsReportedOnce)
{
    // Stands for the name that an interrupted sweep leaves in the preferences. The first
    // initialisation reports it, and the second must find nothing more to report.
    setPrefsString("lru_debug_dof_filename", "story/a");
    cache.initWithDocument(parseJson("{}"));
    cache.initWithDocument(parseJson("{}"));
    EXPECT_THAT(pixelValues("lru_debug_dof", "lru_debug_dof_filename"), ElementsAre("story/a"));
}

} // namespace
} // namespace velloquin
