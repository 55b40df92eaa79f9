// NetworkManager's queue of transfers, and the downloads in it.

#include "Engine/Http/HttpClient.h"
#include "Network/Extract.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Platform/AssetCache/FileManager.h"
#include "Platform/AssetCache/WriteInProgress.h"
#include "Platform/PixlogHooks.h"
#include "Platform/Services/System.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <memory>

namespace velloquin {
namespace {

constexpr std::size_t kMostActiveTransfers = 11;

std::string userAgentHeader()
{
    return StringUtil::format("VQUser-Agent: %s/%s/%s/%s", pixLogGetOsName(), pixLogGetDeviceModel(),
                              getSystemVersionNumber(), StringUtil::getLocale());
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

TransferCallbacks::Thread threadFor(int mode)
{
    return mode == NetworkManager::kMainThreadMode ? TransferCallbacks::Thread::Main
                                                   : TransferCallbacks::Thread::Worker;
}

/// Keeps the orphan sweep away from the file until the callback has returned: whoever asked for it reads it there,
/// and an archive, which the cache never records, is unpacked there.
void keepUntilAnswered(const std::string& pathOnDisk, TransferCallback& callback)
{
    if (callback) {
        callback = [mark = std::make_shared<WriteInProgress>(pathOnDisk),
                    answer = std::move(callback)](const engine::HttpResponse* response) { answer(response); };
    }
}

} // namespace

NetworkManager* NetworkManager::GetInstance()
{
    static auto* const instance = new NetworkManager;
    return instance;
}

engine::HttpRequestPtr NetworkManager::CreateRequestWithHandlerAndSaveFile(const std::string& path,
                                                                           TransferCallback callback,
                                                                           const NetworkCallbackThread* owner,
                                                                           int priority, int version, int mode,
                                                                           const std::string& url, bool skipCacheUpdate)
{
    if (path.empty())
        return nullptr;
    const std::string name = addURLVersionToFilename(path, version);
    const std::string address = getFileWithVersion(url.empty() ? getURLforFile(path) : url, version);

    // Paths come from the server.
    if (!simple_file_io::isSafeRelativePath(path)) {
        answerWithoutTransfer(address, false, owner, std::move(callback), mode);
        return nullptr;
    }

    if (const std::int64_t size = getFileSize(name); size >= 0) {
        keepUntilAnswered(getFilePathOnDisk(name), callback);
        if (!skipCacheUpdate)
            FileManager::mgr.updateFile(cacheNameOf(name), size);
        if (mode == kMainThreadMode)
            callback(nullptr);
        else
            answerWithoutTransfer(address, true, owner, std::move(callback), mode);
        return nullptr;
    }

    if (version > 0)
        simple_file_io::DeleteFile(getFilePathOnDisk(addURLVersionToFilename(path, version - 1)));
    keepUntilAnswered(getFilePathOnDisk(name), callback);
    const engine::HttpRequestPtr request =
        download(address, name, mode == kMainThreadMode ? kMainThreadMode : priority);
    callbacks_.add(request, owner, std::move(callback), threadFor(mode));
    return request;
}

void NetworkManager::answerWithoutTransfer(const std::string& url, bool succeeded, const NetworkCallbackThread* owner,
                                           TransferCallback callback, int mode)
{
    if (!callback)
        return;
    auto substitute = std::make_shared<engine::HttpRequest>();
    substitute->url = url;
    callbacks_.add(substitute, owner, std::move(callback), threadFor(mode));
    callbacks_.deliver({.request = substitute,
                        .succeeded = succeeded,
                        .status = succeeded ? engine::HttpResponse::kStatusOk : 0,
                        .errorText = succeeded ? "" : "The file name leads out of the asset folder"});
}

/// The transfer of that address: the one under way, or else a new one.
engine::HttpRequestPtr NetworkManager::download(const std::string& url, const std::string& fileName, int priority)
{
    {
        const std::scoped_lock lock(transfersMutex_);
        for (std::vector<Transfer>* transfers : {&pending_, &active_}) {
            for (Transfer& transfer : *transfers) {
                if (transfer.purpose == Purpose::Download && transfer.request->url == url) {
                    transfer.fileNames.insert(fileName);
                    return transfer.request;
                }
            }
        }
    }
    return enqueue({.url = url, .headers = {userAgentHeader()}}, Purpose::Download, priority, {fileName});
}

engine::HttpRequestPtr NetworkManager::enqueue(engine::HttpRequest request, Purpose purpose, int priority,
                                               std::set<std::string> fileNames)
{
    request.userData = priority;
    request.onCompleted = std::bind_front(&NetworkManager::requestCompleted, this);
    request.onDropped = std::bind_front(&NetworkManager::requestDropped, this);
    Transfer transfer{std::make_shared<engine::HttpRequest>(std::move(request)), purpose, std::move(fileNames)};

    const std::scoped_lock lock(transfersMutex_);
    const auto goesAfter = [&](const Transfer& other) { return other.request->userData < priority; };
    const auto place = priority == 0 ? pending_.end() : std::ranges::find_if(pending_, goesAfter);
    return pending_.insert(place, std::move(transfer))->request;
}

void NetworkManager::update(float)
{
    const std::scoped_lock lock(transfersMutex_);
    if (pending_.empty() || active_.size() >= kMostActiveTransfers)
        return;
    active_.push_back(std::move(pending_.front()));
    pending_.erase(pending_.begin());
    engine::HttpClient::instance().sendImmediate(active_.back().request);
}

std::optional<NetworkManager::Transfer> NetworkManager::takeActive(const engine::HttpRequest* request)
{
    const std::scoped_lock lock(transfersMutex_);
    auto taken = extractIf(active_, [&](const Transfer& transfer) { return transfer.request.get() == request; });
    return taken.empty() ? std::nullopt : std::optional(std::move(taken.front()));
}

void NetworkManager::requestCompleted(const engine::HttpResponse& response)
{
    const std::optional<Transfer> transfer = takeActive(response.request.get());
    if (!transfer)
        return;

    if (response.succeeded) {
        for (const std::string& fileName : transfer->fileNames)
            saveFile(withPictureExtension(fileName, response.request->url), response);
        if (transfer->purpose == Purpose::Download)
            warnOfLowSpace();
        else if (transfer->purpose != Purpose::Post)
            shareOutfit(transfer->purpose, response.body);
    }
    callbacks_.deliver(response);
}

// The client drops what it has not yet handed over when its queues are emptied, as on the way to the background,
// and that may be a transfer whose body had already arrived. Nothing is saved, and those who wait hear of a failure,
// as of any transfer that fails, so that they can ask again. Taking the transfer off the active list alone, with its
// callbacks forgotten, would leave the catalogue manager without that catalogue until it was asked again, and a
// garment downloader registered as running with nothing left to finish it, which every later request for the
// garment would join, to wait for good.
void NetworkManager::requestDropped(const engine::HttpRequest& request)
{
    const std::optional<Transfer> transfer = takeActive(&request);
    if (!transfer) {
        callbacks_.abandon(request);
        return;
    }
    callbacks_.deliver({.request = transfer->request,
                        .succeeded = false,
                        .status = 0,
                        .errorText = "Dropped before it was handed over"});
}

void NetworkManager::saveFile(const std::string& fileName, const engine::HttpResponse& response)
{
    // Marked until it is recorded, since the orphan sweep takes a file that the cache does not know.
    const std::string pathOnDisk = getFilePathOnDisk(fileName);
    const WriteInProgress mark(pathOnDisk);
    // In one step, since a file that exists counts as downloaded.
    if (!simple_file_io::writeFileAtomically(pathOnDisk, response.body))
        return;
    // Archives and catalogues have keepers of their own.
    if (!contains(fileName, ".tar") && !contains(fileName, ".bin"))
        FileManager::mgr.updateFile(cacheNameOf(fileName), std::ssize(response.body));
}

void NetworkManager::cancelCallback(const engine::HttpRequestPtr& request, const NetworkCallbackThread* owner)
{
    if (request)
        dropPending(callbacks_.cancel(owner, request.get()));
}

void NetworkManager::cancelCallBacks(const NetworkCallbackThread* owner)
{
    dropPending(callbacks_.cancel(owner, nullptr));
}

void NetworkManager::dropPending(const std::vector<engine::HttpRequestPtr>& requests)
{
    if (requests.empty())
        return;
    const std::scoped_lock lock(transfersMutex_);
    for (const engine::HttpRequestPtr& request : requests)
        std::erase_if(pending_, [&](const Transfer& transfer) { return transfer.request == request; });
}

void NetworkManager::cancelAllCallbacks()
{
    callbacks_.cancelAll();
    const std::scoped_lock lock(transfersMutex_);
    pending_.clear();
    active_.clear();
}

void NetworkManager::clearActiveRequests()
{
    std::unique_lock lock(transfersMutex_);
    const std::vector<Transfer> cleared = std::exchange(active_, {});
    lock.unlock();
    for (const Transfer& transfer : cleared)
        callbacks_.abandon(*transfer.request);
}

bool NetworkManager::hasRequest(const engine::HttpRequestPtr& request) const
{
    const auto isIt = [&](const Transfer& transfer) { return transfer.request == request; };
    const std::scoped_lock lock(transfersMutex_);
    return std::ranges::any_of(pending_, isIt) || std::ranges::any_of(active_, isIt);
}

bool NetworkManager::isIdle() const
{
    const std::scoped_lock lock(transfersMutex_);
    return pending_.empty() && active_.empty();
}

} // namespace velloquin
