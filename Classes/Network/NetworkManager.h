#pragma once

#include "Engine/Http/HttpResponse.h"
#include "Network/NetworkCallbackThread.h"
#include "Network/Transfers/TransferCallbacks.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace velloquin {

/// Moves files between the content server and the asset cache on disk, and uploads looks for sharing.
///
/// Callbacks run on worker threads under their owner's lock (see NetworkCallbackThread), and post a work order for
/// anything that touches the scene. Transfers start and end on the main thread; cancelling is safe from any.
class NetworkManager {
public:
    /// As a `mode`: the callback runs on the main thread, and at once with a null response when the file is cached.
    static constexpr int kMainThreadMode = 199;
    static constexpr int kNoVersion = -1;

    static NetworkManager* GetInstance();

    /// Makes sure that `path`, followed by "_" and the version if it has one, is in the asset cache. It comes from
    /// `url`, or else from the content server; higher priorities go first and callers of one URL share a transfer.
    /// Returns the transfer, or null when none is needed.
    engine::HttpRequestPtr CreateRequestWithHandlerAndSaveFile(const std::string& path, TransferCallback callback,
                                                               const NetworkCallbackThread* owner, int priority = 0,
                                                               int version = kNoVersion, int mode = 0,
                                                               const std::string& url = {},
                                                               bool skipCacheUpdate = false);

    engine::HttpRequestPtr createPostRequestWithHandler(const std::string& url, std::string body,
                                                        TransferCallback callback, const NetworkCallbackThread* owner,
                                                        int priority);

    /// Upload the picture of a look, then open the service's share dialog.
    void createPinterestRequest(std::int64_t outfitId, const engine::Image* image, const NetworkCallbackThread* owner,
                                TransferCallback callback);
    void createFacebookRequest(std::int64_t outfitId, const engine::Image* image, const NetworkCallbackThread* owner,
                               TransferCallback callback);
    /// The form body of those uploads.
    static std::string getUrlForPinterestImage(const engine::Image* image, std::int64_t outfitId);

    /// Others who share the transfer keep their callbacks. A transfer that nobody waits for is not started.
    void cancelCallback(const engine::HttpRequestPtr& request, const NetworkCallbackThread* owner);
    void cancelCallBacks(const NetworkCallbackThread* owner);
    void cancelAllCallbacks();
    void clearActiveRequests();

    bool hasRequest(const engine::HttpRequestPtr& request) const;
    bool isIdle() const;

    /// Starts at most one transfer. Called once a frame.
    void update(float dt);

    /// Lets the low-space warnings show again.
    void resetLowSpaceWarnings();

    static std::string getURLforFile(const std::string& path);
    static std::string getFileWithVersion(const std::string& url, int version);
    static std::string getFilePathOnDisk(const std::string& path);
    /// -1 when the file is not cached.
    static std::int64_t getFileSize(const std::string& path);
    static std::string getFileData(const std::string& path);

    /// Puts this device's suffix before the extension: "a/b.jpg" becomes "a/b_hd.jpg". Web URLs stay.
    static void appendAssetUrl(std::string& url);
    static void replaceDefaultURLFolder(std::string& url, const std::string& folder, const std::string& replacement);
    /// Splits "prefix#...#/file" and joins the two again around this device's folder. Without a "#" nothing changes.
    static void splitAvatarURL(std::string& url, std::string& prefix, std::string& file);

private:
    enum class Purpose { Download, Post, PinterestShare, FacebookShare };

    struct Transfer {
        /// Its user data is the priority.
        engine::HttpRequestPtr request;
        Purpose purpose;
        /// The names in the asset cache that the body is saved under.
        std::set<std::string> fileNames;
    };

    NetworkManager() = default;

    engine::HttpRequestPtr download(const std::string& url, const std::string& fileName, int priority);
    engine::HttpRequestPtr post(const std::string& url, std::string body, Purpose purpose, int priority,
                                const NetworkCallbackThread* owner, TransferCallback callback);
    void uploadOutfit(Purpose purpose, std::int64_t outfitId, const engine::Image* image,
                      const NetworkCallbackThread* owner, TransferCallback callback);
    engine::HttpRequestPtr enqueue(engine::HttpRequest request, Purpose purpose, int priority,
                                   std::set<std::string> fileNames);
    void answerWithoutTransfer(const std::string& url, bool succeeded, const NetworkCallbackThread* owner,
                               TransferCallback callback, int mode);
    void dropPending(const std::vector<engine::HttpRequestPtr>& requests);
    std::optional<Transfer> takeActive(const engine::HttpRequest* request);

    void requestCompleted(const engine::HttpResponse& response);
    void requestDropped(const engine::HttpRequest& request);
    static void saveFile(const std::string& fileName, const engine::HttpResponse& response);
    static void shareOutfit(Purpose purpose, const std::string& reply);

    void warnOfLowSpace();

    mutable std::mutex transfersMutex_;
    /// Highest priority first.
    std::vector<Transfer> pending_;
    std::vector<Transfer> active_;
    TransferCallbacks callbacks_;
    bool warnedOfLowSpace_ = false;
    bool warnedOfNoSpace_ = false;
};

} // namespace velloquin
