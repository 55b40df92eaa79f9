// Where an asset lies on the content server and on disk, for this device.

#include "Network/GameConstants.h"
#include "Network/NetworkHost.h"
#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalData.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {
namespace {

/// The name of an art size, as in "icon_hd.png" and "hd/look.png".
constexpr const char* kDefaultSize = "hd";
constexpr const char* kLargeSize = "ipad-hd";

// Chosen for a device in the isDevicePhoneTabletHD() group: a size of its own for a Phone6 and a
// Phone6Plus, and the large tablet size for any other.
std::string phoneTabletSize()
{
    if (DeviceInfo::isDevicePhone6())
        return "hd_1_2";
    return DeviceInfo::isDevicePhone6Plus() ? "hd_1_8" : kLargeSize;
}

/// The size of the device's garment art, unless that is the small one, which only garments come in.
std::string garmentSize()
{
    // The suffix looks like "_ipad-hd.png": the substr() drops the underscore and everything from
    // the last dot, which leaves "ipad-hd". An empty suffix is caught first, since there would be
    // nothing to cut.
    const std::string suffix = NetworkHost::current().garmentDeviceSuffix();
    return suffix.empty() || suffix == "_phone.png" ? kDefaultSize : suffix.substr(1, suffix.rfind('.') - 1);
}

std::string assetSize()
{
    if (DeviceInfo::isDevicePhoneTabletHD())
        return phoneTabletSize();
    return DeviceInfo::isDevicePhone() ? kDefaultSize : garmentSize();
}

// Differs from assetSize() for tablets: these get a fixed size here, and only a device that none
// of the checks knows falls back on its garment size.
std::string avatarSize()
{
    if (DeviceInfo::isDevicePhoneTabletHD())
        return phoneTabletSize();
    if (DeviceInfo::isDeviceTabletHD())
        return kLargeSize;
    return DeviceInfo::isDeviceTablet() || DeviceInfo::isDevicePhone() ? kDefaultSize : garmentSize();
}

} // namespace

std::string NetworkManager::getURLforFile(const std::string& path)
{
    return StringUtil::isWebUrl(path) ? path : GameConstants::getInstance()->contentBase() + '/' + path;
}

std::string NetworkManager::getFileWithVersion(const std::string& url, int version)
{
    // Version 0 is a real version and is added; only negative ones mean none. For version 3,
    // "a.png" becomes "a.png?version=3" and "a.png?x=1" becomes "a.png?x=1&version=3".
    if (version < 0)
        return url;
    return url + (url.find('?') == std::string::npos ? "?version=" : "&version=") + std::to_string(version);
}

std::string NetworkManager::getFilePathOnDisk(const std::string& path)
{
    return getApplicationSupportDirectory() + "/Assets/" + cacheNameOf(path);
}

std::int64_t NetworkManager::getFileSize(const std::string& path)
{
    // A download request takes 0 or more as "already on disk", so an empty file counts as present.
    return simple_file_io::GetFileSize(getFilePathOnDisk(path));
}

std::string NetworkManager::getFileData(const std::string& path)
{
    // A file that can't be read and an empty one both give "".
    return simple_file_io::readFile(getFilePathOnDisk(path)).value_or("");
}

void NetworkManager::appendAssetUrl(std::string& url)
{
    if (url.empty() || StringUtil::isWebUrl(url))
        return;
    // Searching for a slash as well keeps a dot in a folder name from passing for an extension.
    // With size "hd", "v1.2/icon.png" becomes "v1.2/icon_hd.png", and "v1.2/icon", whose last
    // match is the slash, becomes "v1.2/icon_hd.png" too. A second call on the result would add
    // the size again.
    const std::size_t dot = url.find_last_of("./");
    if (dot != std::string::npos && url[dot] == '.')
        url.insert(dot, '_' + assetSize());
    else
        url += '_' + assetSize() + ".png";
}

void NetworkManager::replaceDefaultURLFolder(std::string& url, const std::string& folder,
                                             const std::string& replacement)
{
    if (const std::size_t start = url.find(folder + '/'); start != std::string::npos)
        url.replace(start, folder.size(), replacement);
}

void NetworkManager::splitAvatarURL(std::string& url, std::string& prefix, std::string& file)
{
    // Without a '#', all three strings stay as they were.
    const std::size_t first = url.find('#');
    if (first == std::string::npos)
        return;
    prefix = url.substr(0, first);
    // Skips the last '#' and the character after it: "avatar/#size#/look.png" gives the prefix
    // "avatar/", the file "look.png" and, for size "hd", the url "avatar/hd/look.png". The min()
    // matters when '#' ends the string, where substr() would otherwise throw.
    file = url.substr(std::min(url.rfind('#') + 2, url.size()));
    url = prefix + avatarSize() + '/' + file;
}

} // namespace velloquin
