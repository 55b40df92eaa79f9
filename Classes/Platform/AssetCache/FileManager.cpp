/*
 * Keeps one FileMap for each configured asset folder and runs the long jobs on them: configuring,
 * saving and cleaning up. Uses of files come in through updateFile, which picks the map by the
 * first part of the key. Each job holds taskLock_ from start to end, so jobs run one after the
 * other. Saving and cleaning walk a copy of the map table, so mapsLock_ is held for moments only.
 * Where both locks are needed, taskLock_ is taken first.
 */
#include "Platform/AssetCache/FileManager.h"

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Immortal.h"
#include "Platform/ArchiveManifestHost.h"
#include "Platform/AssetCache/FileMap.h"
#include "Platform/AssetCache/SweepTrail.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalData.h"
#include "Platform/Pixlog.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <limits>

namespace velloquin {
namespace {

/// One statistic of a clean-up run: an item for each folder that the run got to.
class Column {
public:
    void add(std::int64_t value) { items_.push_back(std::to_string(value)); }
    void add(std::string value) { items_.push_back(std::move(value)); }
    std::string text() const { return StringUtil::join(items_, ","); }

private:
    std::vector<std::string> items_;
};

// The columns line up by position, since each pass walks the same maps in the same order. An
// aborted pass leaves its column shorter than the list of folders.
struct CleanupStatistics {
    std::int64_t startTime = engine::Clock::wallSeconds();
    Column folders, startSizes, endSizes, oldFiles, orphanFiles, orphanBytes, filesOverLimit;

    void send() const
    {
        Pixlog::logAction("Event", {{"time_start", startTime},
                                    {"time_stop", engine::Clock::wallSeconds()},
                                    {"aborted", FileMap::shouldAbort() ? "1" : "0"},
                                    {"dirs", folders.text()},
                                    {"start_size", startSizes.text()},
                                    {"end_size", endSizes.text()},
                                    {"del_old_files", oldFiles.text()},
                                    {"del_orphan_files", orphanFiles.text()},
                                    {"del_mem_size_files", filesOverLimit.text()},
                                    {"del_orphan_size", orphanBytes.text()},
                                    {"action_item", "lru_cleanup"}});
    }
};

template <class Maps, class Step>
void untilAborted(const Maps& maps, Step step)
{
    for (const auto& [folder, map] : maps) {
        if (FileMap::shouldAbort())
            return;
        step(*map);
    }
}

} // namespace

FileManager& FileManager::mgr = engine::immortal<FileManager>();

// The first call configures on the caller's thread, so the maps exist when it returns. A later
// call could wait behind a clean-up for taskLock_, so it goes to a worker, with the configuration
// as text because the worker may outlive the reference.
void FileManager::initWithDocument(const GameJSONValue& config)
{
    SweepTrail::sendDebugPixlog();
    if (initialised_)
        runBackgroundProcess(BackgroundTask::DelayedInit, config.WriteToString());
    else
        initWithDocumentPrivate(config);
}

// Text that does not parse leaves the present maps as they are.
void FileManager::processDelayedInit(const std::string& configText)
{
    if (GameJSONDocument config; config.ParseJSON(configText))
        initWithDocumentPrivate(config);
}

void FileManager::initWithDocumentPrivate(const GameJSONValue& config)
{
    const int sizeMultiplier = DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD() ? 2 : 1;
    const std::scoped_lock lock(taskLock_);
    baseDirectory_ = getApplicationSupportDirectory() + "/Assets/";
    for (const auto& [folder, settings] : config.members()) {
        // The orphan sweep deletes whatever lies below the folder.
        if (simple_file_io::isPlainFileName(folder))
            modifyFileMap(folder, settings, sizeMultiplier);
    }
    initialised_ = true;
}

// Needs taskLock_, which guards baseDirectory_. A known folder keeps its map and entries and only
// gets new settings. A folder that the configuration leaves out is not visited, so it keeps its
// old settings.
void FileManager::modifyFileMap(const std::string& folder, const GameJSONValue& settings, int sizeMultiplier)
{
    const int minutes = settings["time"].GetInt();
    if (minutes <= 0) {
        const std::scoped_lock lock(mapsLock_);
        // Only the bookkeeping goes; the files stay on disk. An updateFile that has just fetched
        // the map keeps it alive through its shared pointer.
        fileMaps_.erase(folder);
        return;
    }

    std::shared_ptr<FileMap> map = getFileMap(folder);
    if (!map) {
        // Also for a folder that is added later: without its manifest, all its files would pass for orphans.
        map = std::make_shared<FileMap>(folder, baseDirectory_);
        map->loadManifest(manifestPath(folder));
    }
    // Half the largest int is 1073741823, so doubling it gives 2147483646 and cannot overflow. A
    // negative limit becomes 0.
    const int sizeLimit = std::clamp(settings["max_size"].GetInt(), 0, std::numeric_limits<int>::max() / 2);
    map->init(minutes, sizeLimit * sizeMultiplier, settings["cut_percent"].GetInt(), settings["orphan_time"].GetInt());

    // A new map is entered last, so updateFile cannot reach it before its manifest is loaded and
    // its limits are set.
    const std::scoped_lock lock(mapsLock_);
    fileMaps_[folder] = std::move(map);
}

// "garment/12/34_top.png_5" goes to the map of "garment". A key without a slash is ignored.
// mapsLock_ is free again before the map starts its own work.
void FileManager::updateFile(const std::string& key, std::int64_t size)
{
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos)
        return;
    if (const auto map = getFileMap(key.substr(0, slash)))
        map->updateFile(key, size);
}

std::shared_ptr<FileMap> FileManager::getFileMap(const std::string& folder) const
{
    const std::scoped_lock lock(mapsLock_);
    const auto found = fileMaps_.find(folder);
    return found == fileMaps_.end() ? nullptr : found->second;
}

FileManager::FileMaps FileManager::fileMaps() const
{
    const std::scoped_lock lock(mapsLock_);
    return fileMaps_;
}

// The manifest lies beside the folder, not in it, so the folder's orphan sweep does not come
// across it.
std::string FileManager::manifestPath(const std::string& folder) const
{
    return baseDirectory_ + folder + "_manifest.txt";
}

void FileManager::updateBonusDays()
{
    for (const auto& [folder, map] : fileMaps())
        map->updateBonusDays();
}

void FileManager::runBackgroundProcess(BackgroundTask task, std::string argument)
{
    engine::BackgroundWork::spawn([this, task, argument = std::move(argument)] {
        switch (task) {
        case BackgroundTask::SaveManifests:
            saveManifests();
            break;
        case BackgroundTask::Cleanup:
            performCleanup();
            break;
        case BackgroundTask::DelayedInit:
            processDelayedInit(argument);
            break;
        }
    });
}

bool FileManager::saveManifests()
{
    const std::scoped_lock lock(taskLock_);
    for (const auto& [folder, map] : fileMaps()) {
        map->saveManifest(manifestPath(folder));
        // The check follows the save, so the folder in hand is finished before the job stops.
        if (FileMap::shouldAbort())
            return false;
    }
    return true;
}

void FileManager::performCleanup()
{
    const std::scoped_lock lock(taskLock_);
    const FileMaps maps = fileMaps();
    CleanupStatistics statistics;
    for (const auto& [folder, map] : maps) {
        statistics.folders.add(folder);
        statistics.startSizes.add(map->totalSize());
    }

    untilAborted(maps, [&](FileMap& map) { statistics.oldFiles.add(map.deleteOldFiles()); });
    untilAborted(maps, [&](FileMap& map) {
        std::int64_t bytes = 0;
        statistics.orphanFiles.add(map.deleteOrphanFiles(bytes));
        statistics.orphanBytes.add(bytes);
    });
    // The size pass comes last, so that files already evicted for their age no longer count
    // towards the limit.
    untilAborted(maps, [&](FileMap& map) { statistics.filesOverLimit.add(map.deleteFilesDueToMemoryThreshold()); });

    // Runs after an abort too, so that the sweeps which did take place have their times stored.
    for (const auto& [folder, map] : maps) {
        statistics.endSizes.add(map->totalSize());
        map->saveSweepTimes();
        if (map->takeDeletedGarmentCount() > 0)
            ArchiveManifestHost::current().setSavePending();
    }
    statistics.send();
}

} // namespace velloquin
