/*
 * Keeps two version tables, each behind its own mutex, and delays writing the archive one. A
 * request from any thread only raises a flag, which the per-frame update later turns into a single
 * save.
 */
#include "Avatar/ManifestManager.h"

#include "Engine/Base/Immortal.h"
#include "Platform/LocalData.h"
#include "Platform/Services/AbsentFeatures.h"

namespace velloquin {
namespace {

constexpr int kFramesBeforeSave = 20;

// Initialising this constant installs the singleton as the host during static initialisation; the
// comma expression merely yields a value to store.
[[maybe_unused]] const bool kInstalled = (ArchiveManifestHost::install(ManifestManager::getInstance()), true);

} // namespace

ManifestManager* ManifestManager::getInstance()
{
    return &engine::immortal<ManifestManager>();
}

void ManifestManager::requestTarManifestSave()
{
    saveDue_ = true;
}

void ManifestManager::saveTarManifestToDisk()
{
    saveTarManifest();
}

bool ManifestManager::loadTarManifestFromDisk()
{
    loadTarManifest();
    return true;
}

void ManifestManager::saveMeshManifestToDisk()
{
    saveMeshManifest();
}

void ManifestManager::loadMeshManifestFromDisk()
{
    loadMeshManifest();
}

void ManifestManager::update()
{
    // Frames count only while a save is due, and further requests don't restart the count: 20
    // calls return, the 21st saves.
    if (!saveDue_ || framesWaited_++ < kFramesBeforeSave)
        return;
    framesWaited_ = 0;
    // Cleared before saving, so a request arriving from another thread during the save stays due.
    saveDue_ = false;
    saveTarManifestToDisk();
}

void ManifestManager::Versions::set(const std::string& key, int version)
{
    const std::scoped_lock lock(mutex_);
    versions_[key] = version;
}

int ManifestManager::Versions::get(const std::string& key) const
{
    const std::scoped_lock lock(mutex_);
    // A lookup with find adds no entry for an unknown key.
    const auto found = versions_.find(key);
    return found == versions_.end() ? kNotRecorded : found->second;
}

std::map<std::string, int> ManifestManager::Versions::copy() const
{
    // The caller gets a snapshot it can walk without holding the lock.
    const std::scoped_lock lock(mutex_);
    return versions_;
}

void ManifestManager::Versions::clear()
{
    const std::scoped_lock lock(mutex_);
    versions_.clear();
}

} // namespace velloquin
