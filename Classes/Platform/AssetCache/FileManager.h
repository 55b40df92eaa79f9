#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace velloquin {

class FileMap;
class GameJSONValue;

/// The asset cache: keeps the "Assets" folder within the limits that the server sets for its subfolders.
/// Nothing is deleted outside a clean-up run. Thread-safe.
class FileManager {
public:
    enum class BackgroundTask { SaveManifests = 1, Cleanup = 2, DelayedInit = 3 };

    /// The game's one cache.
    static FileManager& mgr;

    /// Applies the game data's "lru_folders": at once the first time, later on a worker thread.
    void initWithDocument(const GameJSONValue& config);
    void initWithDocumentPrivate(const GameJSONValue& config);
    bool isInitialised() const { return initialised_; }

    /// Records that a file below "Assets" was downloaded or used. Folders that are not configured are not tracked.
    void updateFile(const std::string& key, std::int64_t size);

    /// Null when the folder is not configured.
    std::shared_ptr<FileMap> getFileMap(const std::string& folder) const;

    void updateBonusDays();

    /// Runs the task on a worker thread. `argument` is the configuration text of DelayedInit.
    void runBackgroundProcess(BackgroundTask task, std::string argument = {});

    /// False when aborted.
    bool saveManifests();
    void performCleanup();

private:
    using FileMaps = std::map<std::string, std::shared_ptr<FileMap>>;

    void modifyFileMap(const std::string& folder, const GameJSONValue& settings, int sizeMultiplier);
    void processDelayedInit(const std::string& configText);
    FileMaps fileMaps() const;
    std::string manifestPath(const std::string& folder) const;

    std::atomic<bool> initialised_ = false;

    /// Held through a whole configuration, load, save or clean-up. Guards the base directory.
    std::mutex taskLock_;
    std::string baseDirectory_;

    /// Held only to look at the maps, so that recording a use never waits for a task.
    mutable std::mutex mapsLock_;
    FileMaps fileMaps_;
};

} // namespace velloquin
