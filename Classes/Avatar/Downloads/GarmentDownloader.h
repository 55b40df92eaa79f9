#pragma once

#include "Avatar/GarmentDownloadManager.h"
#include "Engine/Base/Object.h"
#include "Network/NetworkCallbackThread.h"

#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}

namespace velloquin {

struct GarmentArchive;
struct MeshFile;

/// Fetches one garment's meshes, then its archive, and registers it. Its state belongs to the main thread: the
/// transfers' callbacks only unpack, and hand what they found over in a work order.
class GarmentDownloader : public engine::Object, public NetworkCallbackThread {
public:
    GarmentDownloader(int garmentId, int priority, GarmentDownloadOptions options);
    ~GarmentDownloader() override;

    /// Each is true when it started a transfer.
    bool createRequest();
    bool createSilhouetteRequest(int silhouetteId, const std::string& garmentTechType = {});

    void cancelDownloader();
    bool isIdle() const { return pendingMeshes_ == 0 && !awaitingArchive_ && !awaitingRetry_; }

private:
    /// How a transfer ended.
    struct Outcome {
        int status;
        std::string url;

        explicit Outcome(const engine::HttpResponse* response);
    };

    bool isMeshOnly() const;
    std::vector<std::string> wantedBodyTypes() const;
    void requestMesh(const MeshFile& mesh);
    void meshDownloadCallback(const engine::HttpResponse* response, const MeshFile& mesh);
    void meshDownloaded(const Outcome& outcome, const MeshFile& mesh);
    void meshesAnswered();

    bool createGarmentRequest();
    void tarDownloadCallback(const engine::HttpResponse* response, const GarmentArchive& archive);
    void archiveDownloaded(const Outcome& outcome, bool unpacked);
    void assembleGarmentAssets();

    bool mayRetry(const Outcome& outcome) const;
    void retry(const char* orderName);
    void createRequestWorker();
    void fail(const std::string& url);

    const int garmentId_;
    const int priority_;
    const GarmentDownloadOptions options_;
    int silhouetteId_ = 0;
    /// The body on show when the meshes were asked for.
    int meshesForAvatarId_ = 0;
    int retries_ = 0;
    int pendingMeshes_ = 0;
    bool meshNeedsRetry_ = false;
    bool awaitingArchive_ = false;
    bool awaitingRetry_ = false;
    /// Reported to the manager, which has dropped this downloader and its waiters.
    bool failed_ = false;
};

} // namespace velloquin
