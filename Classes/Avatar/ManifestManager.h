#pragma once

#include "Platform/ArchiveManifestHost.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace velloquin {

/// Remembers which version of each garment archive is unpacked on this device, and of each mesh downloaded. Archive
/// versions are saved for each user; mesh versions last for the run. Usable from any thread.
class ManifestManager : public ArchiveManifestHost {
public:
    /// Not on record: the files must be fetched.
    static constexpr int kNotRecorded = -1;

    static ManifestManager* getInstance();

    void addTarVersionToManifest(const std::string& key, int version) override { archives_.set(key, version); }
    int getCurrentTarVersionFromManifest(const std::string& key) const { return archives_.get(key); }
    void addMeshVersionToManifest(const std::string& key, int version) { meshes_.set(key, version); }
    int getCurrentMeshVersionFromManifest(const std::string& key) const { return meshes_.get(key); }

    /// Saves the archive versions some frames from now, so that a burst of downloads writes the file once.
    void requestTarManifestSave();
    void saveTarManifestToDisk();
    bool loadTarManifestFromDisk();
    /// The platform keeps no mesh versions across runs, so these leave the record as it is.
    void saveMeshManifestToDisk();
    void loadMeshManifestFromDisk();

    /// Once a frame.
    void update();

    std::map<std::string, int> tarVersions() const override { return archives_.copy(); }
    void clearTarVersions() override { archives_.clear(); }

private:
    class Versions {
    public:
        void set(const std::string& key, int version);
        int get(const std::string& key) const;
        std::map<std::string, int> copy() const;
        void clear();

    private:
        mutable std::mutex mutex_;
        std::map<std::string, int> versions_;
    };

    Versions archives_;
    Versions meshes_;
    std::atomic<bool> saveDue_ = false;
    int framesWaited_ = 0;
};

} // namespace velloquin
