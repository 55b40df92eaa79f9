/*
 * Runs at most one downloader per garment id and calls back the owners that asked for it. A
 * request first records its waiter, then joins the running downloader or starts one. When a
 * download ends, the downloader moves from running_ to finished_, and the waiters move from
 * waiters_ through due_ to their callbacks. Callbacks may ask for or cancel downloads themselves,
 * so the lists are brought up to date before each call.
 */
#include "Avatar/GarmentDownloadManager.h"

#include "Avatar/Downloads/GarmentDownloader.h"
#include "Avatar/ManifestManager.h"
#include "Engine/Base/Immortal.h"
#include "Network/ActionDataManager.h"
#include "Platform/UpdateHelper.h"

#include <algorithm>

namespace velloquin {
namespace {

// Logged in place of a URL when there is none to name.
constexpr const char* kUnknownGarment = "Invalid Garment ID: Garment Not found";
constexpr int kMeshOnlyPriority = 9999;

void reportGarment(int garmentId, const std::string& url)
{
    ActionDataManager::singleton()->logError({{"garment_id", garmentId}, {"garment_url", url}},
                                             ActionDataManager::ErrorCode::GarmentNotFound);
}

} // namespace

// The per-frame step captures this manager and drives the manifest manager as well.
GarmentDownloadManager::GarmentDownloadManager()
{
    UpdateHelper::setGarmentDownloadStep([this](float dt) {
        update(dt);
        ManifestManager::getInstance()->update();
    });
}

GarmentDownloadManager* GarmentDownloadManager::getInstance()
{
    return &engine::immortal<GarmentDownloadManager>();
}

bool GarmentDownloadManager::createDownloadRequest(int garmentId, int priority, Owner owner, Completion onDone,
                                                   GarmentDownloadOptions options)
{
    // Recorded before the request starts, because a garment that is ready calls back from inside
    // createRequest. An owner without a callback, or a callback without an owner, is not recorded.
    if (owner && onDone)
        addWaiter({garmentId, owner, std::move(onDone)});
    // Joining a running download leaves its priority and options as the first request set them.
    if (running_.contains(garmentId))
        return true;

    const auto downloader = engine::make<GarmentDownloader>(garmentId, priority, options);
    if (!downloader->createRequest())
        return false;
    running_[garmentId] = downloader;
    return true;
}

bool GarmentDownloadManager::createDownloadRequest(int silhouetteId, MeshOnly downloaderId)
{
    const int id = static_cast<int>(downloaderId);
    if (running_.contains(id))
        return true;

    const auto downloader =
        engine::make<GarmentDownloader>(id, kMeshOnlyPriority, GarmentDownloadOptions{.isDefault = true});
    if (!downloader->createSilhouetteRequest(silhouetteId))
        return false;
    running_[id] = downloader;
    return true;
}

// An owner that asks twice for one garment keeps its first callback, and the second is dropped.
void GarmentDownloadManager::addWaiter(Waiter waiter)
{
    auto& waiters = waiters_[waiter.garmentId];
    if (std::none_of(waiters.begin(), waiters.end(), [&](const Waiter& other) { return other.owner == waiter.owner; }))
        waiters.push_back(std::move(waiter));
}

void GarmentDownloadManager::cancelDownloads(Owner owner)
{
    // The downloader stays in running_, so that the next to ask joins it and two never unpack the same archive.
    const auto isOwners = [owner](const Waiter& waiter) { return waiter.owner == owner; };
    // Waiters already due are dropped too, so an owner destroyed during another's callback is not
    // called afterwards.
    std::erase_if(due_, isOwners);
    for (auto& entry : waiters_)
        std::erase_if(entry.second, isOwners);
    std::erase_if(waiters_, [](const auto& entry) { return entry.second.empty(); });
}

void GarmentDownloadManager::cancelAllDownloads()
{
    for (const auto& entry : running_)
        entry.second->cancelDownloader();
    // Retired downloaders may still have transfers open, so they are cancelled before they are
    // released.
    for (const auto& downloader : finished_)
        downloader->cancelDownloader();
    running_.clear();
    finished_.clear();
    waiters_.clear();
    due_.clear();
}

void GarmentDownloadManager::update(float)
{
    std::erase_if(finished_, [](const auto& downloader) { return downloader->isIdle(); });
}

// Extracting hands the reference over to finished_ without releasing it, so a downloader that
// reports its own end stays alive until update finds it idle.
bool GarmentDownloadManager::retireDownloader(int garmentId)
{
    auto entry = running_.extract(garmentId);
    if (entry)
        finished_.push_back(std::move(entry.mapped()));
    return static_cast<bool>(entry);
}

void GarmentDownloadManager::downloadComplete(int garmentId)
{
    // Retired before anyone is told, so a callback that asks for this garment again starts a new
    // download and does not join the ended one.
    retireDownloader(garmentId);
    tellWaiters(garmentId);
}

void GarmentDownloadManager::tellWaiters(int garmentId)
{
    if (const auto entry = waiters_.extract(garmentId))
        due_.insert(due_.end(), entry.mapped().begin(), entry.mapped().end());
    while (!due_.empty()) {
        // Taken out of the queue before the call, since the callback can change it. If A's
        // callback completes another garment, the inner call also tells B, who was waiting behind
        // A, and this loop then finds the queue empty.
        const Waiter waiter = std::move(due_.front());
        due_.pop_front();
        waiter.onDone(waiter.garmentId);
    }
}

void GarmentDownloadManager::handleRequestFailed(int garmentId, const std::string& url)
{
    // The downloader is retired in either case; the result only selects the text that is logged.
    reportGarment(garmentId, retireDownloader(garmentId) ? url : kUnknownGarment);
    // Departure: the waiters were once dropped untold, and a screen that waits for a set of garments (the voting board,
    // a look in the results, the dressing room) then waited for good. They are told as on success; the garment is then
    // not in the registry, and each goes on without it or takes its own failure path.
    tellWaiters(garmentId);
}

// Tells no one. Waiters stay listed until their owners cancel or a later download of the garment
// ends.
void GarmentDownloadManager::handleGarmentNotFound(int garmentId)
{
    retireDownloader(garmentId);
    reportGarment(garmentId, kUnknownGarment);
}

void GarmentDownloadManager::handleMeshNotFound(int garmentId, const std::string& meshFileName)
{
    ActionDataManager::singleton()->logError(
        {{"garment_id", garmentId}, {"garment_url", "Mesh Not found"}, {"mesh_filename", meshFileName}},
        ActionDataManager::ErrorCode::RequestFailed);
    // Asked for without an owner, so nobody is called back for it; if the garment is already being
    // fetched, no second downloader starts.
    createDownloadRequest(garmentId, kUsualPriority);
}

} // namespace velloquin
