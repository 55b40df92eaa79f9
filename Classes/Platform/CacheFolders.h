#pragma once

#include <string>
#include <vector>

/// Sweeps the folders of downloaded pictures and archives, when the player logs out or clears the cache.
namespace velloquin {

/// Of the named files in `folder` (ending in "/"), deletes the numbered pictures and all but the newest version of
/// each archive. The archives that stay are queued for unpacking.
void deleteExtraFiles(const std::vector<std::string>& names, const std::string& folder);

void flushProfilePictures(bool force = true);
void flushEventImages();
void flushGarmentImages();

/// Both forget the versions of all archives, on disk and in memory, and flush the three folders.
void removeManifestFile();
void clearAllCachedData();

} // namespace velloquin
