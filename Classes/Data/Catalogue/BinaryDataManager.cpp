/*
 * Takes each catalogue from the server's details to a loaded reader. parseBinDetails() stores the
 * details, and downloadBin() then either loads what is on disk or starts a transfer, whose
 * completion passes through handleBinCallback() to loadBin(). A failed transfer or load goes to
 * retryWithFullSource(), which posts downloadBin() again until the retries are used up and
 * handleBinFailure() reports the error. The details, the retry count and the running request of a
 * catalogue sit together in its Bin, guarded by the callback lock.
 */
#include "Data/Catalogue/BinaryDataManager.h"

#include "Data/DataHost.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Gzip.h"
#include "Engine/Files/IntegerStore.h"
#include "Network/GameConstants.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace velloquin {

namespace {

using BinType = BinaryDataManager::BinType;

constexpr std::int32_t kMostRetries = 3;
constexpr int kDownloadPriority = 9999;
constexpr int kDownloadMode = 20;
constexpr int kUltraAvatarVersion = 3;

constexpr std::string_view kBaseFile = "";
constexpr std::string_view kPatchFile = "_patch";
constexpr std::string_view kPatchedFile = "_patched";

/// What a catalogue is called on disk, in the logs and in the key-value store.
struct BinNames {
    const char* fileStem;
    const char* logName;
    const char* versionKey;
    const char* failureEvent;
    const char* failureOrder;
};

// In the order of the BinType values, because namesOf() uses the value as an index. The
// constructor fills bins_ in the same order for binFor().
constexpr BinNames kNames[] = {
    {"garments", "garment_bin", "garment_bin_version", "garments_bin_fail", "garment_bin_failure"},
    {"silhouettes", "silhouette_bin", "silhouette_bin_version", "silhouettes_bin_fail", "silhouette_bin_failure"},
    {"avatars", "avatar_bin", "avatar_bin_version", "avatars_bin_fail", "avatar_bin_failure"},
};

// An enum can be cast from a number outside its list, and namesOf() and binFor() index without a
// check. Public methods that take a type therefore ask here first.
bool isKnown(BinType type)
{
    return std::ranges::count(BinaryDataManager::kBinTypes, type) > 0;
}

const BinNames& namesOf(BinType type)
{
    return kNames[static_cast<std::size_t>(type)];
}

// For garments the three names are "garments.bin", "garments_patch.bin" and
// "garments_patched.bin".
std::string fileName(BinType type, std::string_view which)
{
    return fmt::format("{}{}.bin", namesOf(type).fileStem, which);
}

std::string filePath(BinType type, std::string_view which)
{
    return NetworkManager::getFilePathOnDisk(fileName(type, which));
}

void storeVersion(BinType type, std::int32_t version)
{
    engine::IntegerStore::setInteger(namesOf(type).versionKey, version);
}

} // namespace

BinaryDataManager::BinaryDataManager()
    : bins_{{
          {garmentDataManager, GarmentDataManager::lock_mc, &BinaryDataManager::garmentsBinDownloaded},
          {silhouetteDataManager, SilhouetteDataManager::mcLock, &BinaryDataManager::silhouettesBinDownloaded},
          {avatarDataManager, AvatarDataManager::mcLock, &BinaryDataManager::avatarsBinDownloaded},
      }}
{}

BinaryDataManager* BinaryDataManager::getInstance()
{
    // Never deleted, so a download that ends while the application shuts down still finds its
    // object.
    static auto* const instance = new BinaryDataManager;
    return instance;
}

void BinaryDataManager::parseBinDetails(BinType type, const GameJSONValue& details)
{
    if (!isKnown(type))
        return;

    // A value that is no string becomes an empty one. An action lost that way means the whole
    // file.
    const auto text = [&details](std::string_view key) {
        return details[key].IsString() ? details[key].GetString() : std::string();
    };
    const std::lock_guard lock(callbackLock());
    // This replaces the whole struct, so retryCount goes back to 0 and new details get their full
    // number of retries.
    binFor(type).details = {
        .action = text("action"),
        .fullSource = text("full_source"),
        .fullSourceMd5 = text("full_source_md5"),
        .patchSource = text("patch_source"),
        .patchMd5 = text("patch_md5"),
        .userSource = text("user_source"),
        .userSourceMd5 = text("user_source_md5"),
        .currentVersion = details["current_version"].GetInt(),
    };
}

const BinaryDataManager::BinDetails* BinaryDataManager::getBinDetailsForBinType(BinType type) const
{
    return isKnown(type) ? &bins_[static_cast<std::size_t>(type)].details : nullptr;
}

std::int32_t BinaryDataManager::storedVersion(BinType type)
{
    return isKnown(type) ? engine::IntegerStore::getInteger(namesOf(type).versionKey) : 0;
}

bool BinaryDataManager::isAllDataInitialized() const
{
    return std::ranges::all_of(bins_, [](const Bin& bin) { return bin.reader.isInitialized(); });
}

void BinaryDataManager::downloadBin(BinType type)
{
    if (!isKnown(type))
        return;

    const std::lock_guard lock(callbackLock());
    // Has to come before the size is read, because for a whole-file download the unpacked file is
    // itself the target.
    if (type == BinType::Garments)
        addBundledBinaries();

    const BinDetails& details = binFor(type).details;
    const std::string target = fileName(type, details.wantsPatch() ? kPatchFile : kBaseFile);
    const std::int64_t size = NetworkManager::getFileSize(target);
    // The file alone proves nothing about its age, so the stored version must match as well: with
    // current version 12, a stored 12 loads from disk and a stored 11 downloads. For a patch, the
    // target is the patch file, which is then applied without a new transfer.
    if (size > 0 && storedVersion(type) == details.currentVersion) {
        loadBin(type);
        return;
    }

    // Without a usable target the stored version describes nothing on disk.
    if (size <= 0)
        storeVersion(type, 0);
    // A negative size deletes nothing, which leaves a base file in place for the coming patch to
    // start from.
    if (size >= 0)
        clearBinaryFiles(type);
    logBinaries(namesOf(type).logName, details.currentVersion, "start", 0);
    startDownload(type, target, details.wantsPatch() ? details.patchSource : details.fullSource);
}

void BinaryDataManager::startDownload(BinType type, const std::string& target, const std::string& address)
{
    Bin& bin = binFor(type);
    NetworkManager* network = NetworkManager::GetInstance();
    // A second completion would try to apply a patch that the first has used up.
    if (bin.download)
        network->cancelCallback(bin.download, this);
    bin.download =
        network->CreateRequestWithHandlerAndSaveFile(target, {this, bin.completion}, this, kDownloadPriority,
                                                     NetworkManager::kNoVersion, kDownloadMode, address, true);
}

void BinaryDataManager::garmentsBinDownloaded(const engine::HttpResponse* response)
{
    handleBinCallback(BinType::Garments, response);
}

void BinaryDataManager::silhouettesBinDownloaded(const engine::HttpResponse* response)
{
    handleBinCallback(BinType::Silhouettes, response);
}

void BinaryDataManager::avatarsBinDownloaded(const engine::HttpResponse* response)
{
    handleBinCallback(BinType::Avatars, response);
}

void BinaryDataManager::handleBinCallback(BinType type, const engine::HttpResponse* response)
{
    Bin& bin = binFor(type);
    // The request is over. Forgetting it now keeps a later startDownload() from cancelling a
    // finished one.
    bin.download = nullptr;

    // A missing response counts as status 0 and so takes the same retry path as a server error.
    const int status = response ? response->status : 0;
    if (status != engine::HttpResponse::kStatusOk) {
        retryWithFullSource(type, fmt::format("server responded: {}", status));
        return;
    }
    // Stored before loading, so it says only that the bytes arrived. If loadBin() then fails, the
    // retry sets it back to 0.
    storeVersion(type, bin.details.currentVersion);
    logBinaries(namesOf(type).logName, bin.details.currentVersion, "finish", bin.details.retryCount);
    loadBin(type);
}

// A success resets the count, so only failures in a row use up the retries.
void BinaryDataManager::loadBin(BinType type)
{
    if (const int error = patchAndInit(type))
        retryWithFullSource(type, fmt::format("init error code: {}", error));
    else
        binFor(type).details.retryCount = 0;
}

// Returns 0 or an error code from either patching or loading. After a patch, init() reads the same
// base path as for a whole file, so the digest of the full source is the right one in both cases.
int BinaryDataManager::patchAndInit(BinType type)
{
    Bin& bin = binFor(type);
    BinDetails& details = bin.details;
    const std::string basePath = filePath(type, kBaseFile);
    if (details.wantsPatch()) {
        if (const int error = PatchableDataManager::applyPatch(basePath, filePath(type, kPatchFile),
                                                               filePath(type, kPatchedFile), details.fullSourceMd5,
                                                               details.patchMd5, details.userSourceMd5, basePath))
            return error;
        // The patch is used up. Asked again with these details, the whole file on disk is what is current.
        details.action = "full";
    }

    // Taken only after the patching, so readers of the old catalogue are not held up by it. init()
    // unloads that catalogue first, and a failure leaves none loaded.
    const WriteGuard lock(bin.lock);
    return bin.reader.init(basePath, details.fullSourceMd5);
}

void BinaryDataManager::retryWithFullSource(BinType type, const std::string& reason)
{
    BinDetails& details = binFor(type).details;
    // Counts 0, 1 and 2 pass and become 1, 2 and 3. The fourth failure in a row finds 3 and gives
    // up.
    if (details.retryCount >= kMostRetries) {
        handleBinFailure(type, reason);
        return;
    }

    clearBinaryFiles(type);
    // For garments, the next downloadBin() may unpack the bundled file to the base path again. The
    // 0 differs from any real current version, so that file is deleted and not loaded as current.
    storeVersion(type, 0);
    ++details.retryCount;
    details.action = "full";
    logBinaries(namesOf(type).logName, details.currentVersion, "retry", details.retryCount);
    // Transfers start on the main thread only.
    postWork(this, fmt::format("{}_retry", namesOf(type).logName), [this, type] { downloadBin(type); });
}

// The retry count stays at its limit, so another failure with the same details ends here at once.
// New details or a successful load reset it. The DataHost is told through posted work, since this
// may run on a worker thread.
void BinaryDataManager::handleBinFailure(BinType type, const std::string& reason)
{
    storeVersion(type, 0);
    Pixlog::logEvent(namesOf(type).failureEvent,
                     {{"error_msg", reason}, {"bin_url", StringUtil::urlencode(binFor(type).details.fullSource)}});
    leaveBreadcrumb(reason);
    postWork(&DataHost::current(), namesOf(type).failureOrder, [] { DataHost::current().connectionError(); });
}

void BinaryDataManager::logBinaries(const char* logName, std::int32_t version, const std::string& state,
                                    std::int32_t itemId)
{
    leaveBreadcrumb(fmt::format("{} downloading:{} version:{}", state, logName, version));
    // All three catalogues send their version under the same key, and "type" tells them apart. The
    // item id carries the retry count.
    Pixlog::logAction("Event", {{"state", state},
                                {"garment_bin_version", version},
                                {"type", logName},
                                {"action_item", "binary_loading"},
                                {"item_id", itemId}});
}

void BinaryDataManager::clearBinManagers()
{
    // The callback lock comes first and a catalogue's write lock second, as in downloadBin() with
    // patchAndInit(). The opposite order could deadlock.
    const std::lock_guard lock(callbackLock());
    for (Bin& bin : bins_) {
        const WriteGuard writeLock(bin.lock);
        bin.reader.clear();
    }
    for (const BinType type : kBinTypes)
        clearBinaryFiles(type);
}

void BinaryDataManager::clearBinaryFiles(BinType type)
{
    if (!isKnown(type))
        return;
    for (const std::string_view which : {kBaseFile, kPatchFile, kPatchedFile})
        simple_file_io::DeleteFile(filePath(type, which));
}

void BinaryDataManager::addBundledBinaries()
{
    const GameConstants* constants = GameConstants::getInstance();
    if (constants->getCurrentBundleVersion() <= 0)
        return;
    const bool isUltra = DataHost::current().getUserAvatarVersion() == kUltraAvatarVersion;
    createBaseFileFromBundleFile(constants->getCurrentBundleBinaryFileName(isUltra),
                                 filePath(BinType::Garments, kBaseFile));
}

bool BinaryDataManager::createBaseFileFromBundleFile(const std::string& shippedName, const std::string& basePath)
{
    // An existing base file is left alone, as it may be newer than the bundled one. That also
    // makes the call cheap to repeat before each garment download.
    if (simple_file_io::FileExists(basePath) || !engine::fileUtils().isFileExist(shippedName))
        return false;
    const auto bytes = engine::inflateGzip(engine::fileUtils().getStringFromFile(shippedName));
    // If unpacking fails, nothing is written and the base path stays free.
    return bytes && simple_file_io::writeFileAtomically(basePath, *bytes);
}

} // namespace velloquin
