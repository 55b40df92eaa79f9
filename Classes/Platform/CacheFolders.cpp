/*
 * Clears downloaded pictures and superseded archives out of the profile, story and garment
 * folders. Each folder's listing is cut down to plain file names and handed to deleteExtraFiles,
 * which judges a file by the numbered ending of its name alone. The two full clears first drop the
 * archive versions on disk and in memory, then sweep, and the sweep queues the newest version of
 * each archive for unpacking again.
 */
#include "Platform/CacheFolders.h"

#include "Platform/ArchiveManifestHost.h"
#include "Platform/LocalData.h"
#include "Utilities/SimpleFileIO.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>

namespace velloquin {
namespace {

constexpr int kVersionLimit = 50;

struct VersionedName {
    /// Without the character before the kind, which is the point.
    std::string base;
    int version;
};

/// Reads "x.tar_5" as "x" and 5, for the kind "tar_".
std::optional<VersionedName> parseName(const std::string& name, const std::string& kind)
{
    const size_t at = name.rfind(kind);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string ending = name.substr(at);
    const auto version = std::strtoul(ending.c_str() + kind.size(), nullptr, 10);
    // strtoul stops at the first character that is not a digit, so the number is spelled out again
    // and compared with the ending: "x.tar_5" passes, "x.tar_05" and "x.tar_5.tmp" do not. Numbers
    // from 50 up are refused, and so is a name that holds its ending twice, such as "tar_5.tar_5".
    if (version >= kVersionLimit || ending != kind + std::to_string(version) || name.find(ending) != at)
        return std::nullopt;
    return VersionedName{name.substr(0, at > 0 ? at - 1 : 0), static_cast<int>(version)};
}

/// Without "." and "..": a sweep must not wander into the folder above.
std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names = simple_file_io::getFiles(folder);
    std::erase_if(names, [](const std::string& name) { return !simple_file_io::isPlainFileName(name); });
    return names;
}

void flushFolder(const std::string& folder)
{
    deleteExtraFiles(entriesOf(folder), folder);
}

void flushAssetFolder(const char* name)
{
    // Without a root the path would be a relative one, so nothing is swept.
    if (const std::string root = getApplicationSupportDirectory(); !root.empty())
        flushFolder(root + "Assets/" + name + "/");
}

void forgetArchiveVersions()
{
    simple_file_io::DeleteFile(getApplicationSupportDirectory() + tarManifestName());
    ArchiveManifestHost::current().clearTarVersions();
}

void flushAll()
{
    flushProfilePictures(true);
    flushEventImages();
    flushGarmentImages();
}

} // namespace

void deleteExtraFiles(const std::vector<std::string>& names, const std::string& folder)
{
    std::map<std::string, std::set<int>> archives;
    for (const std::string& name : names) {
        if (const std::optional<VersionedName> archive = parseName(name, "tar_"))
            archives[archive->base].insert(archive->version);
        else if (parseName(name, "png_") || parseName(name, "jpg_"))
            simple_file_io::DeleteFile(folder + name);
    }
    for (const auto& [base, versions] : archives) {
        // The set sorts by number, so 10 is newer than 9, and it is never empty, because a base
        // enters the map together with its first version. Of 3, 9 and 10, the first two are
        // deleted and 10 is queued.
        const int newest = *versions.rbegin();
        for (const int version : versions) {
            if (version != newest)
                simple_file_io::DeleteFile(folder + base + ".tar_" + std::to_string(version));
        }
        ArchiveManifestHost::current().addArchiveToUnpack(base, newest);
    }
}

void flushProfilePictures(bool)
{
    flushAssetFolder("profile");
}

void flushEventImages()
{
    flushAssetFolder("story");
}

void flushGarmentImages()
{
    const std::string root = getApplicationSupportDirectory();
    if (root.empty())
        return;
    const std::string folder = root + "Assets/garment/";
    std::vector<std::string> plainFiles;
    // Goes one level deep. Each subfolder is a sweep of its own, so archives with the same base in
    // two folders do not compete for newest.
    for (const std::string& name : entriesOf(folder)) {
        if (simple_file_io::FileExists(folder + name, true))
            flushFolder(folder + name + "/");
        else
            plainFiles.push_back(name);
    }
    deleteExtraFiles(plainFiles, folder);
}

void removeManifestFile()
{
    forgetArchiveVersions();
    flushAll();
}

void clearAllCachedData()
{
    forgetArchiveVersions();
    loadTarManifest();
    flushAll();
}

} // namespace velloquin
