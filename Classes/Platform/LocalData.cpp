#include "Platform/LocalData.h"

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/ArchiveManifestHost.h"
#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"
#include "Utilities/Guarded.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <atomic>

namespace velloquin {
namespace {

constexpr int kModernAvatarVersion = 3;
constexpr std::string_view kBetweenObjects = "},{";
constexpr std::string_view kBetweenObjectsOnNewLine = "\n},{";

Guarded<std::string> writableFolder;
Guarded<std::string> cacheFolder;
std::atomic<std::uint64_t> plainDataSaves = 0;

std::string folder(Guarded<std::string>& cached, std::string (*ask)())
{
    std::string path = cached.get();
    if (path.empty()) {
        path = ask();
        if (!simple_file_io::FileExists(path + "Assets", true))
            createAssetsDirectory();
        cached.set(path);
    }
    return path;
}

bool isLoggedIn()
{
    return PlatformHost::current().isLoggedIn();
}

std::string userId()
{
    return PlatformHost::current().cachedUserIDAsString();
}

std::string plainDataName(const std::string& prefix, const std::string& key, bool perUser)
{
    return prefix + "-" + (perUser ? userId() : "0") + "-" + key + "_data";
}

std::string eventPrefix(int32_t eventId)
{
    return std::to_string(eventId) + "-" + userId() + "-";
}

std::string eventBaseName(int32_t eventId)
{
    return eventPrefix(eventId) + (PlatformHost::current().userAvatarVersion() == kModernAvatarVersion ? "UI3-" : "");
}

std::string garmentReplyName(const std::string& seasonKey)
{
    return "user-" + userId() + "-garment_data-" + seasonKey;
}

/// Parts of some names come from the server, and must not lead out of the folder.
void save(const std::string& name, const std::string& text)
{
    if (simple_file_io::isPlainFileName(name))
        saveStringToFile(name, text, "", false, "", "", "", "-1", "0", "0", "0", "0", "0");
}

std::string load(const std::string& name)
{
    if (!simple_file_io::isPlainFileName(name) || !simple_file_io::FileExists(getApplicationSupportDirectory() + name))
        return {};
    return loadStringFromFile(name);
}

std::string replaceAll(std::string_view text, std::string_view wanted, std::string_view replacement)
{
    std::string result;
    result.reserve(text.size());
    for (size_t at; (at = text.find(wanted)) != std::string_view::npos; text.remove_prefix(at + wanted.size()))
        result.append(text.substr(0, at)).append(replacement);
    result.append(text);
    return result;
}

} // namespace

std::string getApplicationSupportDirectory()
{
    // Without an activity, the engine still knows where the game may write.
    const std::string path = folder(writableFolder, getWriteableFilePath);
    return path.empty() ? engine::fileUtils().getWritablePath() : path;
}

std::string getCacheDirectory()
{
    return folder(cacheFolder, getCachePathJNI);
}

void saveLocalData(const std::string& text, const std::string& key, const std::string& prefix, bool perUser)
{
    if (!perUser || isLoggedIn())
        save(plainDataName(prefix, key, perUser), text);
    ++plainDataSaves;
}

std::uint64_t localDataSaves()
{
    return plainDataSaves;
}

std::string loadLocalData(const std::string& prefix, const std::string& key, bool perUser)
{
    return load(plainDataName(prefix, key, perUser));
}

void saveLocalEventData(int32_t eventId, const LocalEventData& data)
{
    if (!isLoggedIn())
        return;
    saveStringToFile(eventBaseName(eventId), data.garments, data.skin, true, data.tuck, data.timeDressing,
                     data.timeShopping, data.personId, data.personClicks, data.borrowedGarmentId, data.borrowedUserId,
                     data.borrowedType, data.borrowedClanId);
}

std::string loadLocalEventData(int32_t eventId, const std::string& suffix)
{
    // The activity may hold a change of these files that a full disk keeps it from carrying out, and answers as though
    // it were done: a file that it has still to write is there, one that it has still to remove is not.
    const std::string name = eventBaseName(eventId) + suffix;
    if (!simple_file_io::isPlainFileName(name) ||
        (!simple_file_io::FileExists(getApplicationSupportDirectory() + name) && !android_fileExist(name)))
        return {};
    return loadStringFromFile(name);
}

void removeFile(int32_t eventId)
{
    android_removeLocalEventData(eventPrefix(eventId));
}

void saveGarmentDataLocally(const std::string& reply)
{
    GameJSONDocument document;
    if (!isLoggedIn() || !document.ParseJSON(reply))
        return;
    // The file holds an object to a line; loading takes exactly these breaks out again.
    save(garmentReplyName(document["Data"]["season_key"].GetString()),
         replaceAll(reply, kBetweenObjects, kBetweenObjectsOnNewLine));
}

std::string loadLocalGarmentData(const std::string& seasonKey)
{
    return replaceAll(load(garmentReplyName(seasonKey)), kBetweenObjectsOnNewLine, kBetweenObjects);
}

std::string tarManifestName()
{
    return "tar_manifest_" + userId();
}

void loadTarManifest()
{
    for (const std::string& entry : StringUtil::split(load(tarManifestName()), ",")) {
        // A name with a NUL comes only from a damaged file. Texts reach the activity up to their first NUL, so saving
        // that name again would cut off every entry after it.
        const std::vector<std::string> parts = StringUtil::split(entry, ":");
        if (parts.size() >= 2 && parts[0].find('\0') == std::string::npos)
            ArchiveManifestHost::current().addTarVersionToManifest(parts[0], StringUtil::convert<int>(parts[1]));
    }
}

void saveTarManifest()
{
    if (!isLoggedIn())
        return;
    std::vector<std::string> entries;
    for (const auto& [name, version] : ArchiveManifestHost::current().tarVersions())
        entries.push_back(name + ":" + std::to_string(version));
    save(tarManifestName(), StringUtil::join(entries, ","));
}

} // namespace velloquin
