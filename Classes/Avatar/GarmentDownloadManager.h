#pragma once

#include "Engine/Base/FastDelegate.h"
#include "Engine/Base/Ref.h"
#include "Network/Owner.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GarmentDownloader;

struct GarmentDownloadOptions {
    /// Takes the meshes of this silhouette in place of the garment's own, when it is of the garment's type.
    int forcedSilhouette = 0;
    /// Fetches the meshes for every body type, not only the one on show.
    bool isDefault = false;
};

/// Gets garments ready to be worn: runs one downloader for each, and tells everyone who asked once it is in the
/// registry. Main thread only.
class GarmentDownloadManager {
public:
    using Completion = engine::FastDelegate1<int>;
    static constexpr int kUsualPriority = 20;

    /// The downloads that fetch only the meshes of the built-in underwear and bra.
    enum class MeshOnly { Underwear = -4, Bra = -5 };

    GarmentDownloadManager();
    static GarmentDownloadManager* getInstance();

    /// True while something is being fetched. A garment that is ready calls `onDone` inside this call and gives false.
    /// A download that fails calls it too, with the garment not in the registry; one whose garment the catalogue does
    /// not know never calls it. An owner is told once however often it asks, and may call back in here.
    bool createDownloadRequest(int garmentId, int priority, Owner owner = {}, Completion onDone = {},
                               GarmentDownloadOptions options = {});
    bool createDownloadRequest(int silhouetteId, MeshOnly downloaderId);

    bool isGarmentDownloading(int garmentId) const { return waiters_.contains(garmentId); }

    /// Every owner calls this before it goes. The transfers go on.
    void cancelDownloads(Owner owner);
    void cancelAllDownloads();

    /// Once a frame: lets go of the downloaders that have ended.
    void update(float dt);

    void downloadComplete(int garmentId);
    void handleRequestFailed(int garmentId, const std::string& url);
    void handleGarmentNotFound(int garmentId);
    void handleMeshNotFound(int garmentId, const std::string& meshFileName);

private:
    struct Waiter {
        int garmentId;
        Owner owner;
        Completion onDone;
    };

    void addWaiter(Waiter waiter);
    /// False when none ran for the garment.
    bool retireDownloader(int garmentId);
    /// Calls everyone waiting for the garment, and those who were due already, once each.
    void tellWaiters(int garmentId);

    std::map<int, std::vector<Waiter>> waiters_;
    /// Waiters whose garment is ready. They stay cancellable until the moment they are told.
    std::deque<Waiter> due_;
    /// By garment id; the mesh-only downloads by their own negative ids.
    std::map<int, engine::Ref<GarmentDownloader>> running_;
    /// No longer tracked, but kept until their last transfer has answered.
    std::vector<engine::Ref<GarmentDownloader>> finished_;
};

} // namespace velloquin
