#pragma once

#include "Data/Catalogue/AvatarDataManager.h"
#include "Data/Catalogue/GarmentDataManager.h"
#include "Data/Catalogue/SilhouetteDataManager.h"
#include "Engine/Http/HttpResponse.h"
#include "Network/NetworkCallbackThread.h"

#include <array>
#include <cstdint>
#include <string>

namespace velloquin {

class GameJSONValue;

/// Keeps the three binary catalogues current and loaded: by a patch where the server offers one, else by the whole
/// file, which is also what every failure falls back on. To read a catalogue, see Catalogues.h.
///
/// Downloads end on worker threads. They and the calls from the main thread take turns under the callback lock.
class BinaryDataManager final : public NetworkCallbackThread {
public:
    enum class BinType { Garments = 0, Silhouettes = 1, Avatars = 2 };

    static constexpr std::array kBinTypes = {BinType::Garments, BinType::Silhouettes, BinType::Avatars};

    /// Where the server says that the current version of a catalogue is.
    struct BinDetails {
        std::string action; ///< "patch", or anything else for the whole file.
        std::string fullSource;
        std::string fullSourceMd5;
        std::string patchSource;
        std::string patchMd5;
        std::string userSource; ///< The version that the patch starts from.
        std::string userSourceMd5;
        std::int32_t currentVersion = 0;
        std::int32_t retryCount = 0;

        bool wantsPatch() const { return action == "patch"; }
    };

    static BinaryDataManager* getInstance();

    /// Reads the "garment_bin", "silhouette_bin" or "avatar_bin" object of a reply.
    void parseBinDetails(BinType type, const GameJSONValue& details);
    /// Null for a value that is no BinType. Hold the callback lock while a download may be running.
    const BinDetails* getBinDetailsForBinType(BinType type) const;

    /// Loads the catalogue from disk when that is current, else starts its download. Main thread only, with no
    /// catalogue lock held. When all retries have failed, the DataHost hears of a connection error.
    void downloadBin(BinType type);

    bool isAllDataInitialized() const;

    /// The version that was last downloaded, or 0.
    static std::int32_t storedVersion(BinType type);

    /// Unloads all three catalogues and deletes their files.
    void clearBinManagers();
    static void clearBinaryFiles(BinType type);

    /// Unpacks the garment catalogue that ships with the application, so that a new install needs only a patch.
    static void addBundledBinaries();
    /// False, and nothing is written, when the base file is already there.
    static bool createBaseFileFromBundleFile(const std::string& shippedName, const std::string& basePath);

    GarmentDataManager garmentDataManager;
    SilhouetteDataManager silhouetteDataManager;
    AvatarDataManager avatarDataManager;

private:
    using Completion = void (BinaryDataManager::*)(const engine::HttpResponse*);

    struct Bin {
        CatalogueReader& reader;
        ReadWriteLock& lock;
        Completion completion;
        BinDetails details{};
        engine::HttpRequestPtr download{};
    };

    BinaryDataManager();

    Bin& binFor(BinType type) { return bins_[static_cast<std::size_t>(type)]; }

    void startDownload(BinType type, const std::string& target, const std::string& address);
    void garmentsBinDownloaded(const engine::HttpResponse* response);
    void silhouettesBinDownloaded(const engine::HttpResponse* response);
    void avatarsBinDownloaded(const engine::HttpResponse* response);
    void handleBinCallback(BinType type, const engine::HttpResponse* response);

    void loadBin(BinType type);
    int patchAndInit(BinType type);
    void retryWithFullSource(BinType type, const std::string& reason);
    void handleBinFailure(BinType type, const std::string& reason);
    static void logBinaries(const char* logName, std::int32_t version, const std::string& state, std::int32_t itemId);

    std::array<Bin, kBinTypes.size()> bins_;
};

} // namespace velloquin
