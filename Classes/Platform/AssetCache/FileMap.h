#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

namespace velloquin {

/// One folder of the asset cache: when each file was last used and how large it is, and the sweeps that delete.
/// A file's key is its path below the base directory, such as "garment/12/34_top.png_5". Thread-safe.
class FileMap {
public:
    static constexpr const char* kGarmentFolder = "garment";

    /// `baseDirectory` ends with a separator.
    FileMap(std::string folder, std::string baseDirectory);

    void init(int timeMinutes, int maxSizeMB, int cutPercent, int orphanMinutes);

    /// Records a download or a use. Never waits for a sweep.
    void updateFile(const std::string& key, std::int64_t size);
    void trySyncMaps();

    void loadManifest(const std::string& path);
    /// Returns the number of entries written.
    std::size_t saveManifest(const std::string& path);

    /// Each returns the number of files deleted. The orphan sweep spares the game's writes under way: temporary
    /// files, and whatever a WriteInProgress marks.
    std::int64_t deleteOldFiles();
    std::int64_t deleteOrphanFiles(std::int64_t& orphanBytes);
    std::int64_t deleteFilesDueToMemoryThreshold();

    /// Stores the times of the last sweeps in the preferences.
    void saveSweepTimes();
    std::int64_t totalSize();
    /// How many garment files have been deleted since the last call.
    std::int64_t takeDeletedGarmentCount() { return deletedGarmentFiles_.exchange(0); }

    /// Keeps the sweeps out while the ignore list is rebuilt:  std::scoped_lock lock(*map);
    void lock() { mapLock_.lock(); }
    void unlock() { mapLock_.unlock(); }

    /// The art of a garment on the ignore list is never deleted. Takes the garment catalogue's read lock.
    void addToIgnoreList(int garmentId);
    void clearIgnoreList();

    /// Garment art lives longer for a player who has been away, by up to four weeks.
    void updateBonusDays();

    /// Ends the running sweeps of all folders after their current file.
    static void requestAbort(bool abort);
    static bool shouldAbort();

    /// The device's suffix of garment art, such as "_hd.png".
    static void setScreenSizeSuffix(const std::string& suffix);
    /// The name on disk: "garment/12/34_top.png_5" is stored as "garment/12/34_top_hd.png_5".
    static std::string getFileNameWithSuffix(const std::string& key);

    static constexpr std::int64_t getTimeForMinutes(std::int64_t minutes) { return minutes * 60; }
    static constexpr std::int64_t getTimeForDays(std::int64_t days) { return days * 86400; }
    static bool isTimeIntervalExpired(std::int64_t last, std::int64_t interval);
    static int daysDiff(const std::tm& later, const std::tm& earlier);

private:
    struct Entry {
        std::int32_t time = 0;
        std::int32_t size = 0;
    };
    using Entries = std::map<std::string, Entry>;

    void calculateBonusTime();
    void mergePendingEntries();
    void record(const std::string& key, Entry entry);
    Entries::iterator evict(Entries::iterator entry, std::int64_t& deleted);
    bool deleteFile(const std::string& nameOnDisk);
    /// In the garment folder: has the file's archive downloaded again, and counts the file.
    void noteDeleted(const std::string& nameOnDisk);
    bool isOrphan(const std::string& directoryKey, const std::string& fileName) const;
    void sweepOrphans(const std::string& directoryKey, std::int64_t& deleted, std::int64_t& bytes);
    static void deleteTarManifestVersion(const std::string& key);
    std::string preferenceKey(const char* suffix) const;

    static std::atomic<bool> bAbort;

    const std::string folder_;
    const std::string baseDirectory_;
    const bool isGarmentFolder_;
    std::atomic<std::int64_t> deletedGarmentFiles_ = 0;
    std::atomic<std::int64_t> bonusTime_ = 0;

    std::mutex pendingLock_;
    /// Uses recorded while the map lock was busy.
    Entries pending_;

    /// Guards everything below. Times and intervals are in seconds.
    std::recursive_mutex mapLock_;
    Entries entries_;
    std::unordered_set<std::string> ignoreList_;
    std::int64_t totalSize_ = 0;
    int sizeLimitMB_ = 0;
    int cutPercent_ = 0;
    std::int64_t expiry_ = 0;
    std::int64_t oldFileInterval_ = 0;
    std::int64_t orphanInterval_ = 0;
    std::int32_t lastOldFileSweep_ = 0;
    std::int32_t lastOrphanSweep_ = 0;
    std::int32_t lastManifestSave_ = 0;
};

} // namespace velloquin
