#pragma once

#include "Utilities/Installable.h"

#include <map>
#include <string>

namespace velloquin {

/// The versions of the downloaded garment archives, as the code that saves and cleans them up sees them. The manifest
/// manager implements it. Called on the main thread, unless told otherwise.
class ArchiveManifestHost : public Installable<ArchiveManifestHost> {
public:
    virtual std::map<std::string, int> tarVersions() const { return {}; }
    /// Also called on the asset cache's clean-up thread, with version -1 for an archive whose art it has deleted.
    virtual void addTarVersionToManifest(const std::string& /*name*/, int /*version*/) {}
    /// Called on the clean-up thread: the manifest has changed and needs saving.
    virtual void setSavePending() {}
    virtual void clearTarVersions() {}
    /// An archive was found on disk that still waits to be unpacked.
    virtual void addArchiveToUnpack(const std::string& /*name*/, int /*version*/) {}
};

} // namespace velloquin
