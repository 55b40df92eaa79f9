/*
 * Reads and writes the account's id and token through the preferences and holds no copy itself, so
 * a read goes back to what is stored. The version name is cached in the platform host instead.
 */
#include "Platform/UUIDManagerCPP.h"

#include "Platform/Jni/Activity.h"
#include "Platform/PlatformHost.h"
#include "Platform/Preferences.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

// Changing either key would leave what earlier launches stored unread.
constexpr const char* kUserIdKey = "UUID";
constexpr const char* kTokenKey = "UTK";

} // namespace

UUIDManagerCPP* UUIDManagerCPP::getInstance()
{
    static UUIDManagerCPP instance;
    return &instance;
}

std::string UUIDManagerCPP::getUUID(const std::string& key, const std::string&, bool) const
{
    return key == kTokenKey ? getPrefsString(kTokenKey) : std::to_string(getPrefsInt(kUserIdKey));
}

bool UUIDManagerCPP::isNewUUID(const std::string& key) const
{
    return android_isNewInstall(key);
}

void UUIDManagerCPP::setGameID(const std::string& id)
{
    // Stored as a number, so the text is not kept exactly: "007" reads back as "7".
    setPrefsInt(kUserIdKey, StringUtil::convert<int>(id));
}

void UUIDManagerCPP::setUTK(const std::string& token)
{
    setPrefsString(kTokenKey, token);
}

void UUIDManagerCPP::deleteGameBundleID()
{
    // Zero stands for no id and reads back as "0".
    setPrefsInt(kUserIdKey, 0);
    setUTK("");
}

std::string UUIDManagerCPP::getBundleVersion() const
{
    std::string version = PlatformHost::current().cachedBundleVersion();
    // The platform is asked only while the cached text is empty.
    if (version.empty()) {
        version = android_getVersionName();
        PlatformHost::current().setCachedBundleVersion(version);
    }
    return version;
}

} // namespace velloquin
