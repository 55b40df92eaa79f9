#include "Data/Json/GameJSONDocument.h"
#include "Desktop/Host/JavaMachine.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Http/HttpClient.h"
#include "Engine/Render/Image.h"
#include "Network/NetworkManager.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/Services/Facebook.h"
#include "Tests/Support/ChannelFixture.h"
#include "Utilities/SimpleFileIO.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <future>
#include <set>
#include <thread>

namespace velloquin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kPage = "site/11.html";
constexpr int kNoResponse = -1;

/// Writes down the statuses that it hears.
struct Downloader : NetworkCallbackThread {
    ~Downloader() override { NetworkManager::GetInstance()->cancelCallBacks(this); }

    engine::HttpRequestPtr get(const std::string& path, int priority = 0, int version = -1, int mode = 0,
                               const std::string& url = {})
    {
        return NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(path, {this, &Downloader::done}, this,
                                                                                  priority, version, mode, url);
    }

    void done(const engine::HttpResponse* response)
    {
        statuses.push_back(response ? response->status : kNoResponse);
        thread = std::this_thread::get_id();
    }

    std::vector<int> statuses;
    std::thread::id thread;
};

class TransferThreads : public test::ChannelFixture {
protected:
    using ChannelFixture::ChannelFixture;

    static bool isCached(const std::string& name) { return NetworkManager::getFileSize(name) >= 0; }

    NetworkManager& transfers = *NetworkManager::GetInstance();
    Downloader first;
    Downloader second;
};

TEST_F(TransferThreads, OwnersShareOneTransferAndLaterGetTheFileFromDisk)
{
    Downloader leaving;
    const auto request = leaving.get(kPage);
    EXPECT_EQ(first.get(kPage), request);
    EXPECT_EQ(second.get(kPage, 0, -1, NetworkManager::kMainThreadMode), request);
    transfers.cancelCallBacks(&leaving);
    settle();
    EXPECT_THAT(NetworkManager::getFileData(kPage), HasSubstr("<"));
    EXPECT_NE(first.thread, std::this_thread::get_id());
    EXPECT_EQ(second.thread, std::this_thread::get_id());

    EXPECT_EQ(first.get(kPage), nullptr);
    second.get(kPage, 0, -1, NetworkManager::kMainThreadMode);
    EXPECT_THAT(second.statuses, ElementsAre(200, kNoResponse));
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(200, 200));
    EXPECT_THAT(leaving.statuses, IsEmpty());
    ASSERT_THAT(server.downloads(), SizeIs(1));
    EXPECT_THAT(server.downloads()[0].details["agent"].GetString(), testing::StartsWith("Android/Desktop Phone/"));
    EXPECT_THAT(confirmations, IsEmpty());
}

TEST_F(TransferThreads, HigherPrioritiesStartFirstAndWhatNobodyWantsNever)
{
    first.get(kPage, 0, 10);
    first.get(kPage, 5, 20);
    transfers.cancelCallback(first.get(kPage, 7, 30), &first);
    first.get(kPage, 5, 40);
    first.get(kPage, 0, 50, NetworkManager::kMainThreadMode);
    settle();

    std::string versions;
    for (const auto& download : server.downloads())
        versions += download.name.substr(download.name.rfind('='));
    EXPECT_EQ(versions, "=50=20=40=10");
}

TEST_F(TransferThreads, AtMostElevenRunAtOnce)
{
    for (int version = 0; version < 13; ++version)
        first.get(kPage, 0, version);
    for (int step = 0; step < 20; ++step)
        transfers.update(0);
    engine::BackgroundWork::waitUntilIdle();
    EXPECT_THAT(server.downloads(), SizeIs(11));
    settle();
    EXPECT_THAT(first.statuses, SizeIs(13));
}

TEST_F(TransferThreads, ANewVersionReplacesTheLastAndAFailureLeavesNoFile)
{
    first.get(kPage, 0, 2);
    settle();
    server.fault(kPage, Fault::CutBody);
    first.get(kPage, 0, 3);
    settle();
    first.get("no/such.png");
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(200, 0, 404));
    EXPECT_FALSE(isCached("site/11.html_2") || isCached("site/11.html_3") || isCached("no/such.png"));

    first.get(kPage, 0, 3);
    first.get("friend", 0, -1, 0, server.url() + "/site/11.html?via=Graph.Facebook.com/4/picture");
    settle();
    EXPECT_TRUE(isCached("site/11.html_3"));
    EXPECT_TRUE(isCached("friend.jpg"));
}

TEST_F(TransferThreads, ATransferThatTheClientDropsWithItsBodyInFailsAndIsFetchedAgain)
{
    first.get(kPage);
    second.get(kPage, 0, -1, NetworkManager::kMainThreadMode);
    transfers.update(0);
    // The body has come, and waits to be handed over when the trip to the background empties the client's queues.
    ASSERT_TRUE(engine::BackgroundWork::waitUntilIdle());
    engine::HttpClient::instance().clearQueues();
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(0));
    EXPECT_THAT(second.statuses, ElementsAre(0));
    EXPECT_FALSE(isCached(kPage));

    first.get(kPage);
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(0, 200));
    EXPECT_TRUE(isCached(kPage));
    EXPECT_THAT(server.downloads(), SizeIs(2));
}

TEST_F(TransferThreads, TheCacheTakesNoArchiveBeforeItsOwnerHasUnpackedIt)
{
    // Archives are never recorded, so the cache knows this one no more than any file it has never heard of.
    FileManager::mgr.initWithDocument(parseJson(R"({"site": {"time": 120, "max_size": 99, "orphan_time": 1}})"));
    const auto sweepSoon = [] { engine::Clock::advance(FileMap::getTimeForMinutes(1)); };
    const auto sweep = [] { FileManager::mgr.performCleanup(); };
    const std::string archive = "site/12.tar";
    std::vector<bool> seenByOwner;
    // A download, and then the file found on the disk.
    for (const int mode : {0, NetworkManager::kMainThreadMode}) {
        sweepSoon();
        transfers.CreateRequestWithHandlerAndSaveFile(
            archive,
            [&](const engine::HttpResponse*) {
                sweep(); // as though on its own thread, before the owner gets to the file
                seenByOwner.push_back(isCached(archive));
            },
            &first, 0, -1, mode, server.url() + '/' + kPage, true);
        settle();
    }
    EXPECT_THAT(seenByOwner, ElementsAre(true, true));
    EXPECT_THAT(pixelValues("lru_cleanup", "del_orphan_files"), ElementsAre("0", "0"));

    sweepSoon();
    sweep();
    EXPECT_FALSE(isCached(archive));
}

TEST_F(TransferThreads, APathThatLeavesTheAssetFolderTouchesNothing)
{
    const std::string saved = dataFolder.path() / "files/saved_1";
    ASSERT_TRUE(simple_file_io::writeFileAtomically(saved, "mine"));
    first.get("../saved", 0, 2, 0, server.url() + '/' + kPage);
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(0));
    EXPECT_EQ(simple_file_io::readFile(saved), "mine");
    EXPECT_THAT(server.downloads(), IsEmpty());
}

TEST_F(TransferThreads, AWebAddressIsNoPathAndKeepsAFileOfItsOwnInTheAssetFolder)
{
    // As a chat message names a shared look's picture: by the whole address, which names the file too.
    const std::string address = server.url() + '/' + kPage + "?look=441";
    first.get(address);
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(200));
    EXPECT_EQ(first.get(address), nullptr) << "the file is found by its address";
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(200, 200));
    EXPECT_THAT(server.downloads(), SizeIs(1));

    const std::filesystem::path assets = dataFolder.path() / "files/Assets";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.is_regular_file())
            names.push_back(entry.path().lexically_relative(assets).string());
    }
    EXPECT_THAT(names, ElementsAre(testing::MatchesRegex("web/[0-9a-f]{32}[.]html")))
        << "and lies in the cache's folder";
    EXPECT_EQ(NetworkManager::getFileData(address), NetworkManager::getFileData(names.at(0)));

    // Used as paths, these would lead out of the folder, or give two addresses, or an address and a content path,
    // one file.
    const auto fileOf = [](const std::string& name) {
        return std::filesystem::path(NetworkManager::getFilePathOnDisk(name)).lexically_normal().string();
    };
    const std::string crafted[] = {
        "http://h/a", "http:/h/a", "http://h//a", "https://h/%2e%2e/../../a", "http://h/a/../../../../a", "file:///a"};
    std::set<std::string> files{fileOf("h/a"), fileOf("a")};
    for (const std::string& name : crafted) {
        const std::string file = fileOf(name);
        EXPECT_TRUE(files.insert(file).second) << name << " shares " << file;
        EXPECT_TRUE(file.starts_with(assets.string() + '/')) << name << " leads to " << file;
    }
}

TEST_F(TransferThreads, CancellingWaitsForARunningCallbackAndStopsOneOnItsWay)
{
    first.get(kPage);
    settle();
    ASSERT_TRUE(isCached(kPage));

    std::promise<void> entered;
    bool finished = false;
    const auto slowly = [&] {
        entered.set_value();
        server.now(); // Work enough for a cancellation that did not wait to get ahead.
        finished = true;
    };
    transfers.CreateRequestWithHandlerAndSaveFile(kPage, slowly, &second);
    entered.get_future().wait();
    transfers.cancelCallBacks(&second);
    EXPECT_TRUE(finished);

    {
        const std::scoped_lock keepOut(second.callbackLock());
        second.get(kPage);
        transfers.cancelCallBacks(&second);
    }
    settle();
    EXPECT_THAT(second.statuses, IsEmpty());
}

TEST_F(TransferThreads, ASharedLookIsUploadedAndThenOfferedToFacebook)
{
    logIn();
    const std::string outfit = std::to_string(server.product(R"({"type": "Dresses"})").id) + "," +
                               std::to_string(server.product(R"({"type": "Shoes"})").id);
    const Reply created = call("CreateOutfit", {{"garments", outfit}, {"skin_tone", "_tan"}});
    const std::string lookId = created.data["UserOutfitData"][0].GetString();
    loginToFacebook();
    phone.java().call("tick");

    const auto picture = engine::make<engine::Image>(32, 32);
    transfers.createFacebookRequest(std::stoll(lookId), picture, &first, {&first, &Downloader::done});
    settle();
    EXPECT_THAT(first.statuses, ElementsAre(200));
    EXPECT_THAT(servicesJournal(), HasSubstr(server.settings().contentBase + "/look/share/" + lookId));
    EXPECT_THAT(pixelValues("FacebookImageUpload", "user_outfit_id"), ElementsAre(lookId));
}

class LowSpace : public TransferThreads {
protected:
    LowSpace() : TransferThreads({"-Dtivro.freeMegabytes=40"}) {}
};

TEST_F(LowSpace, IsPointedOutOnceUntilTheGameHasBeenInTheBackground)
{
    first.get(kPage, 0, 10);
    first.get(kPage, 0, 20);
    settle();
    EXPECT_THAT(confirmations, SizeIs(1));
    EXPECT_THAT(servicesJournal(), HasSubstr("LowSpace100"));

    transfers.resetLowSpaceWarnings();
    first.get(kPage, 0, 30);
    settle();
    EXPECT_THAT(confirmations, SizeIs(2));
}

TEST_F(TransferThreads, AssetNamesFollowTheDevice)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a/b.jpg", "a/b_hd.jpg"}, {"a.1/b", "a.1/b_hd.png"}, {"https://h/b.png", "https://h/b.png"}};
    for (auto [url, expected] : cases) {
        NetworkManager::appendAssetUrl(url);
        EXPECT_EQ(url, expected);
    }

    std::string url = "look/#SIZE#/default/7.png";
    std::string prefix;
    std::string file;
    NetworkManager::splitAvatarURL(url, prefix, file);
    NetworkManager::replaceDefaultURLFolder(url, "default", "outfit_icon");
    EXPECT_THAT((std::array{url, prefix, file}), ElementsAre("look/hd/outfit_icon/7.png", "look/", "default/7.png"));
}

} // namespace
} // namespace velloquin
