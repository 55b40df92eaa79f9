/*
 * Records the last use and the size of the files in one asset folder, and deletes files by age, by
 * total size, or because nothing lists them. updateFile only queues an entry under pendingLock_;
 * whoever holds mapLock_ merges the queue into entries_, so recording a use never waits for a
 * sweep. Where both locks are held, mapLock_ is taken first. A key may name garment art without
 * the screen size tag that the file on disk carries, so names are converted before files are
 * deleted or looked up. The abort flag and the screen size suffix are shared by all maps.
 */
#include "Platform/AssetCache/FileMap.h"

#include "Data/Catalogue/ArtLayers.h"
#include "Data/Catalogue/Catalogues.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/ArchiveManifestHost.h"
#include "Platform/AssetCache/SweepTrail.h"
#include "Platform/AssetCache/WriteInProgress.h"
#include "Platform/Preferences.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace velloquin {
namespace {

constexpr const char* kLastLoadTimeKey = "FileMap_LastLoadTime";
constexpr const char* kBonusDaysKey = "FileMap_BonusDays";
constexpr const char* kLastOldFileSweep = "_lastDeleteOldFiles";
constexpr const char* kLastOrphanSweep = "_lastDeleteOrphanFiles";
constexpr const char* kLastManifestSave = "_lastSavedManifest";
constexpr int kMostBonusDays = 28;
constexpr std::int64_t kBytesPerMB = 1 << 20;

// Sweeps read the text on worker threads while another thread may set it, hence a lock of its own.
struct ScreenSizeSuffix {
    std::mutex mutex;
    std::string text;
};

std::string screenSizeSuffix()
{
    auto& suffix = engine::immortal<ScreenSizeSuffix>();
    const std::scoped_lock lock(suffix.mutex);
    return suffix.text;
}

/// "_hd" of "_hd.png".
std::string screenSizeSuffixNoExt()
{
    const std::string suffix = screenSizeSuffix();
    return suffix.substr(0, suffix.find('.'));
}

std::int32_t now()
{
    return static_cast<std::int32_t>(engine::Clock::wallSeconds());
}

std::tm utcDate(std::time_t time)
{
    std::tm date{};
    gmtime_r(&time, &date);
    return date;
}

/// Like getline, but a line that the file's end has cut short does not count.
bool readWholeLine(std::istream& text, std::string& line)
{
    return std::getline(text, line) && !text.eof();
}

// Text that does not start with a number gives 0. Of a larger number only the low 32 bits stay:
// "4294967297" gives 1.
std::int32_t low32Bits(const std::string& decimal)
{
    return static_cast<std::int32_t>(std::strtoll(decimal.c_str(), nullptr, 10));
}

/// The files that the garment is drawn from; its photographs are not among them.
std::vector<std::string> artNamesOnDisk(int garmentId)
{
    const auto garments = readGarments();
    if (!garments)
        return {};

    const std::int32_t brandId = garments->getBrandId(garmentId);
    // Brand 0 leaves this part empty, so the name gets two slashes in a row, as in
    // "garment//34_top_hd.png_5".
    const std::string brandFolder = brandId == 0 ? "" : std::to_string(brandId);
    std::vector<std::string> names;
    for (std::size_t bit = 0; bit < kArtLayers.size(); ++bit) {
        const ArtLayer& layer = kArtLayers[bit];
        // Bit n of the layers stands for kArtLayers[n]: a value of 5 takes entries 0 and 2.
        // Photographs are told by an extension that starts with j.
        if ((garments->getLayers(garmentId) >> bit & 1) != 0 && !layer.extension.starts_with('j')) {
            names.push_back(StringUtil::format("garment/%s/%d_%s%s.%s_%d", brandFolder, garmentId, layer.name,
                                               screenSizeSuffixNoExt(), layer.extension,
                                               garments->getVersion(garmentId)));
        }
    }
    return names;
}

} // namespace

std::atomic<bool> FileMap::bAbort = false;

FileMap::FileMap(std::string folder, std::string baseDirectory)
    : folder_(std::move(folder)), baseDirectory_(std::move(baseDirectory)), isGarmentFolder_(folder_ == kGarmentFolder)
{
    calculateBonusTime();
}

void FileMap::init(int timeMinutes, int maxSizeMB, int cutPercent, int orphanMinutes)
{
    // A time that was never stored counts as now, so the first sweep comes a full interval later
    // instead of at once.
    const auto storedOrNow = [this](const char* suffix) {
        const std::int32_t stored = getPrefsLong(preferenceKey(suffix));
        return stored < 1 ? now() : stored;
    };

    const std::scoped_lock lock(mapLock_);
    SweepTrail::enter("init");
    expiry_ = getTimeForMinutes(timeMinutes);
    sizeLimitMB_ = maxSizeMB;
    cutPercent_ = cutPercent;
    // Half the lifetime: when files may live 1440 minutes, the sweep is due after 720.
    oldFileInterval_ = getTimeForMinutes(timeMinutes / 2);
    orphanInterval_ = getTimeForMinutes(orphanMinutes);
    lastOldFileSweep_ = storedOrNow(kLastOldFileSweep);
    lastOrphanSweep_ = storedOrNow(kLastOrphanSweep);
    lastManifestSave_ = storedOrNow(kLastManifestSave);
}

void FileMap::saveSweepTimes()
{
    const std::scoped_lock lock(mapLock_);
    setPrefsLong(preferenceKey(kLastOldFileSweep), lastOldFileSweep_);
    setPrefsLong(preferenceKey(kLastOrphanSweep), lastOrphanSweep_);
    setPrefsLong(preferenceKey(kLastManifestSave), lastManifestSave_);
}

// The folder is part of the key, so that folders do not share their times:
// "FileMap_garment_lastDeleteOldFiles".
std::string FileMap::preferenceKey(const char* suffix) const
{
    return "FileMap_" + folder_ + suffix;
}

// The inner block frees pendingLock_ before trySyncMaps, because the merge takes it again on the
// same thread.
void FileMap::updateFile(const std::string& key, std::int64_t size)
{
    {
        const std::scoped_lock lock(pendingLock_);
        pending_[key] = {now(), static_cast<std::int32_t>(size)};
    }
    trySyncMaps();
}

// When a sweep holds mapLock_, the entries stay queued until a later update, save or sweep merges
// them.
void FileMap::trySyncMaps()
{
    if (const std::unique_lock lock(mapLock_, std::try_to_lock); lock) {
        SweepTrail::enter("trySyncMaps");
        mergePendingEntries();
    }
}

// The caller must hold mapLock_, since record changes entries_ and totalSize_. The exchange leaves
// the queue empty, so that no entry is merged twice.
void FileMap::mergePendingEntries()
{
    const std::scoped_lock lock(pendingLock_);
    for (const auto& [key, entry] : std::exchange(pending_, {}))
        record(key, entry);
}

void FileMap::record(const std::string& key, Entry entry)
{
    // The sweeps delete what a key names, and a manifest holds one to a line.
    if (!key.starts_with(folder_ + '/') || !simple_file_io::isSafeRelativePath(key) ||
        key.find('\n') != std::string::npos)
        return;

    // Who only uses a file gives no size, and must not erase the one that its download gave.
    Entry& known = entries_[key];
    known.time = entry.time;
    // Only the difference is added: a file known at 100 bytes and downloaded again at 150 raises
    // the total by 50.
    if (entry.size > 0)
        totalSize_ += entry.size - std::exchange(known.size, entry.size);
}

// Waits while a sweep runs. Queued entries do not count until they are merged.
std::int64_t FileMap::totalSize()
{
    const std::scoped_lock lock(mapLock_);
    return totalSize_;
}

void FileMap::loadManifest(const std::string& path)
{
    // A file that cannot be read counts as empty text and loads nothing.
    std::istringstream text(simple_file_io::readFile(path).value_or(""));
    const std::scoped_lock lock(mapLock_);
    SweepTrail::enter("loadManifest");
    std::string key;
    std::string time;
    std::string size;
    while (readWholeLine(text, key) && readWholeLine(text, time) && readWholeLine(text, size)) {
        if (!entries_.contains(key)) // A use in this run is the later one.
            record(key, {low32Bits(time), low32Bits(size)});
    }
}

// Returns the number of entries written, or 0 when the write fails. The merge comes first, so that
// uses still in the queue reach the file.
std::size_t FileMap::saveManifest(const std::string& path)
{
    const std::scoped_lock lock(mapLock_);
    SweepTrail::enter("saveManifest");
    mergePendingEntries();
    std::string text;
    for (const auto& [key, entry] : entries_)
        text += key + '\n' + std::to_string(entry.time) + '\n' + std::to_string(entry.size) + '\n';
    return simple_file_io::writeFileAtomically(path, text) ? entries_.size() : 0;
}

std::int64_t FileMap::deleteOldFiles()
{
    const std::scoped_lock lock(mapLock_);
    if (oldFileInterval_ == 0 || !isTimeIntervalExpired(lastOldFileSweep_, oldFileInterval_))
        return 0;

    mergePendingEntries();
    // With now at 1000000, an expiry of 86400 and no bonus, the cutoff is 913600: a file last used
    // at 913600 goes, one used at 913601 stays.
    const std::int64_t cutoff = now() - (bonusTime_ + expiry_);
    SweepTrail trail(entries_.size());
    std::int64_t deleted = 0;
    std::size_t index = 0;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++index) {
        if (entry->second.time > cutoff) {
            ++entry;
        } else {
            trail.examine(entry->first, index);
            entry = evict(entry, deleted);
        }
        if (shouldAbort()) {
            SweepTrail::enter("deleteOldFiles.Abort");
            break;
        }
    }
    // Set after an abort too, so the next sweep is due a full interval later either way.
    lastOldFileSweep_ = now();
    return deleted;
}

std::int64_t FileMap::deleteFilesDueToMemoryThreshold()
{
    const std::scoped_lock lock(mapLock_);
    mergePendingEntries();
    // Whole megabytes are compared: with a limit of 100, a total one byte short of 100 MB gives
    // 99, and nothing is deleted.
    if (totalSize_ / kBytesPerMB < sizeLimitMB_)
        return 0;

    SweepTrail::enter("deleteFilesDueToMemoryThreshold");
    // cutPercent_ is the share that stays: 120 MB at 75 is cut down to 90 MB. Ignored files can
    // keep the total above the target; the loop then ends with the last entry.
    const double target = static_cast<double>(totalSize_) * cutPercent_ / 100;
    std::int64_t deleted = 0;
    for (auto entry = entries_.begin(); entry != entries_.end() && static_cast<double>(totalSize_) > target;) {
        entry = evict(entry, deleted);
        if (shouldAbort())
            break;
    }
    return deleted;
}

/// Deletes the file and forgets it, unless it is on the ignore list. Returns the next entry.
FileMap::Entries::iterator FileMap::evict(Entries::iterator entry, std::int64_t& deleted)
{
    // This refers into the entry, so it must not be used after the erase below.
    const std::string& key = entry->first;
    const std::string withSuffix = getFileNameWithSuffix(key);
    if (isGarmentFolder_ && (ignoreList_.contains(key) || ignoreList_.contains(withSuffix)))
        return std::next(entry);

    // The entry and its size go even when no file could be deleted, for instance because it was
    // gone already. The count rises only for a real deletion.
    totalSize_ -= entry->second.size;
    // Downloads other than garment art are saved under their very key.
    if (deleteFile(withSuffix) || (withSuffix != key && deleteFile(key)))
        ++deleted;
    return entries_.erase(entry);
}

bool FileMap::deleteFile(const std::string& nameOnDisk)
{
    if (!simple_file_io::DeleteFile(baseDirectory_ + nameOnDisk))
        return false;
    noteDeleted(nameOnDisk);
    return true;
}

void FileMap::noteDeleted(const std::string& nameOnDisk)
{
    if (isGarmentFolder_) {
        deleteTarManifestVersion(nameOnDisk);
        ++deletedGarmentFiles_;
    }
}

/// Has the archive that the file came from downloaded again: "12/34_hd" for "garment/12/34_top_hd.png_5".
void FileMap::deleteTarManifestVersion(const std::string& key)
{
    // In "garment//34_top_hd.png_5" the name starts after both slashes, which gives the archive
    // "34_hd". Cutting at the first slash would leave a slash in front.
    const std::size_t doubleSlash = key.find("//");
    const std::string name = key.substr(doubleSlash == std::string::npos ? key.find('/') + 1 : doubleSlash + 2);
    const std::string suffix = screenSizeSuffix();
    ArchiveManifestHost::current().addTarVersionToManifest(
        name.substr(0, name.find('_')) + suffix.substr(0, suffix.rfind(".png")), -1);
}

// Adds to orphanBytes without clearing it, so the caller starts it at 0. mapLock_ is held for the
// whole walk, and downloads meanwhile queue their entries.
std::int64_t FileMap::deleteOrphanFiles(std::int64_t& orphanBytes)
{
    const std::scoped_lock lock(mapLock_);
    if (orphanInterval_ == 0 || !isTimeIntervalExpired(lastOrphanSweep_, orphanInterval_))
        return 0;

    SweepTrail::enter("deleteOrphanFiles");
    std::int64_t deleted = 0;
    sweepOrphans(folder_, deleted, orphanBytes);
    lastOrphanSweep_ = now();
    return deleted;
}

void FileMap::sweepOrphans(const std::string& directoryKey, std::int64_t& deleted, std::int64_t& bytes)
{
    for (const std::string& name : simple_file_io::getFiles(baseDirectory_ + directoryKey)) {
        if (name == "." || name == "..")
            continue;
        const std::string key = directoryKey + '/' + name;
        std::error_code unreadable;
        // Links are not followed, so a link is neither walked into nor deleted. An entry whose
        // status cannot be read is skipped, and the error code keeps the call from throwing.
        const auto status = std::filesystem::symlink_status(baseDirectory_ + key, unreadable);
        if (std::filesystem::is_directory(status)) {
            sweepOrphans(key, deleted, bytes);
        } else if (std::filesystem::is_regular_file(status) && !engine::FileUtils::isTemporaryName(name)) {
            // A temporary file is a write of this run: the launch cleared those of the runs before.
            const std::string path = baseDirectory_ + key;
            // Measured now, because after the deletion there is no file left to ask.
            const std::int64_t size = simple_file_io::GetFileSize(path);
            const bool removed = WriteInProgress::removeUnlessMarked(path, [&] {
                // Downloads go on during the sweep, and one is recorded before its mark ends.
                mergePendingEntries();
                return isOrphan(directoryKey, name) && simple_file_io::DeleteFile(path);
            });
            if (removed) {
                noteDeleted(key);
                ++deleted;
                bytes += std::max<std::int64_t>(size, 0);
            }
        }
        if (shouldAbort())
            return;
    }
}

bool FileMap::isOrphan(const std::string& directoryKey, const std::string& fileName) const
{
    std::string listedName = fileName;
    if (isGarmentFolder_) {
        const std::size_t dot = fileName.find('.');
        const std::size_t tag = fileName.find(screenSizeSuffixNoExt());
        // An icon is recorded with the tag, as it was downloaded; art from an archive without.
        if (tag != std::string::npos && entries_.contains(directoryKey + '/' + fileName))
            return false;
        // "34_top_hd.png_5" is looked up as "34_top.png_5": the part before the tag, joined to the
        // part from the first dot.
        listedName = fileName.substr(0, tag) + (dot == std::string::npos ? "" : fileName.substr(dot));
    }
    // entries_ is asked for the listed name, but ignoreList_ for the name on disk, since
    // artNamesOnDisk builds its names with the tag.
    const auto isKept = [&](const std::string& directory) {
        return entries_.contains(directory + listedName) || ignoreList_.contains(directory + fileName);
    };

    // A garment without a brand is known as "garment//34_top.png_5", and lies in the folder itself.
    const bool keptWithoutBrand = directoryKey == kGarmentFolder && isKept(directoryKey + "//");
    // A name that starts with a dash never counts as an orphan.
    return !fileName.starts_with('-') && !isKept(directoryKey + '/') && !keptWithoutBrand;
}

void FileMap::addToIgnoreList(int garmentId)
{
    // Built before the lock is taken, so that the catalogue is not read under mapLock_.
    const std::vector<std::string> names = artNamesOnDisk(garmentId);
    const std::scoped_lock lock(mapLock_);
    ignoreList_.insert(names.begin(), names.end());
}

// Waits for a running sweep, which therefore keeps the list it began with.
void FileMap::clearIgnoreList()
{
    const std::scoped_lock lock(mapLock_);
    ignoreList_.clear();
}

void FileMap::updateBonusDays()
{
    calculateBonusTime();
}

void FileMap::calculateBonusTime()
{
    // The last load time and the bonus are stored once, not for each folder, so only one map may
    // update them. A second map would find the time just written and see no absence.
    if (!isGarmentFolder_)
        return;

    int bonusDays = getPrefsInt(kBonusDaysKey);
    // The bonus rises to the number of days away, and falls by one, though not below 1, for a
    // return on the next day. A bonus of 3 becomes 10 after 10 days away, and 9 on the day after.
    // Another call on the same UTC day leaves it alone.
    if (const std::int32_t lastLoad = getPrefsLong(kLastLoadTimeKey); lastLoad > 0) {
        const int daysAway = daysDiff(utcDate(now()), utcDate(lastLoad));
        if (daysAway == 1)
            bonusDays = std::max(bonusDays - 1, 1);
        else if (daysAway > 1)
            bonusDays = std::max(bonusDays, daysAway);
    }
    bonusDays = std::min(bonusDays, kMostBonusDays);
    setPrefsLong(kLastLoadTimeKey, now());
    setPrefsInt(kBonusDaysKey, bonusDays);
    bonusTime_ = getTimeForDays(bonusDays);
}

// Affects the maps of all folders, and the request stands until a call with false.
void FileMap::requestAbort(bool abort)
{
    SweepTrail::enter("requestAbort");
    bAbort = abort;
}

bool FileMap::shouldAbort()
{
    return bAbort;
}

void FileMap::setScreenSizeSuffix(const std::string& text)
{
    auto& suffix = engine::immortal<ScreenSizeSuffix>();
    const std::scoped_lock lock(suffix.mutex);
    suffix.text = text;
}

std::string FileMap::getFileNameWithSuffix(const std::string& key)
{
    const std::string tag = screenSizeSuffixNoExt();
    const std::size_t dot = key.find('.');
    // A name that already has the tag, or has no dot, stays as it is. With the tag "_hd",
    // "garment/12/34_top.png_5" becomes "garment/12/34_top_hd.png_5".
    if (dot == std::string::npos || key.find(tag) != std::string::npos)
        return key;
    return std::string(key).insert(dot, tag);
}

bool FileMap::isTimeIntervalExpired(std::int64_t last, std::int64_t interval)
{
    // A time below 1 never counts as expired, however long the interval, which is why init puts
    // the present time in its place.
    return last >= 1 && now() - last >= interval;
}

// Compares calendar days, not spans of 24 hours. From 31 December 2023 to 1 January 2024 it gives
// 365 + 0 - 364 = 1, even if only minutes have passed.
int FileMap::daysDiff(const std::tm& later, const std::tm& earlier)
{
    return (later.tm_year - earlier.tm_year) * 365 + later.tm_yday - earlier.tm_yday;
}

} // namespace velloquin
