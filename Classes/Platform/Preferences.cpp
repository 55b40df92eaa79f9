/*
 * Layers the game's named settings over the platform's key-value store. The Prefs functions fix
 * the group to kPrefsGroup, and the named settings build on them with fixed keys or, for what
 * belongs to a player, with keys that contain the id of the user logged in at the time of the
 * call. The interface and avatar versions also keep a copy in memory, shared by all threads, which
 * their save functions must keep in step with the store.
 */
#include "Platform/Preferences.h"

#include "Platform/PlatformHost.h"

#include <atomic>

namespace velloquin {
namespace {

// Endings that userKey() puts after the user's id. Renaming one leaves the values already stored
// on devices unread.
constexpr const char* kNufStatus = "-nufstatus";
constexpr const char* kNotificationStatus = "-notificationstatus";
constexpr const char* kLocationSharing = "-locationData_sharingEnabled";
constexpr const char* kLocationSliderIndex = "-locationData_sliderIndex";
constexpr const char* kLocationFriendsToggle = "-locationData_friendsToggle";
constexpr const char* kLocationClanToggle = "-locationData_clanToggle";
constexpr const char* kLatitude = "-locationData_latitude";
constexpr const char* kLongitude = "-locationData_longitude";

/// A version that is read from the store once.
class CachedVersion {
public:
    constexpr CachedVersion(const char* key, int32_t whenUnset) : key_(key), whenUnset_(whenUnset) {}

    // Updates store and memory together, so a later get() needs no read. Saving -1 also empties
    // the cache: the next get() reads the -1 back and settles on whenUnset_.
    void save(int32_t version)
    {
        setPrefsInt(key_, version);
        cached_ = version;
    }

    // Goes past the cache and returns the stored number as it is, so a stored -1 comes back as -1.
    int32_t load() const { return getPrefsInt(key_); }

    int32_t get()
    {
        // -1 means both "not read yet" and "no version chosen". For the avatar a stored -1 is
        // cached as 2, while a stored 5 stays 5; later calls skip the store.
        if (cached_ == kUnset) {
            const int32_t stored = load();
            cached_ = stored == kUnset ? whenUnset_ : stored;
        }
        return cached_;
    }

private:
    static constexpr int32_t kUnset = -1;

    const char* key_;
    int32_t whenUnset_;
    std::atomic<int32_t> cached_ = kUnset;
};

// constinit makes the compiler reject any initialisation at run time, so both objects are ready
// before other static objects can ask for a version.
constinit CachedVersion uiVersion("userUIVersion", 3);
constinit CachedVersion avatarVersion("userAvatarVersion", 2);

std::string userKey(const char* suffix)
{
    // For user 42 and kNufStatus this gives "user-42-nufstatus".
    return "user-" + std::to_string(PlatformHost::current().cachedUserID()) + suffix;
}

void saveUserInt(const char* suffix, int32_t value)
{
    // The id is 0 while nobody is logged in; without this test the value would land under a
    // "user-0" key shared by everyone who is logged out.
    if (PlatformHost::current().isLoggedIn())
        setPrefsInt(userKey(suffix), value);
}

int32_t loadUserInt(const char* suffix)
{
    return getPrefsInt(userKey(suffix));
}

} // namespace

void setPrefsInt(const std::string& key, int32_t value)
{
    setLocalInt(kPrefsGroup, key, value);
}

int32_t getPrefsInt(const std::string& key)
{
    return getLocalInt(kPrefsGroup, key, 0);
}

void setPrefsLong(const std::string& key, int32_t value)
{
    setLocalLong(kPrefsGroup, key, value);
}

int32_t getPrefsLong(const std::string& key)
{
    return getLocalLong(kPrefsGroup, key);
}

void setPrefsDouble(const std::string& key, double value)
{
    setLocalDouble(kPrefsGroup, key, value);
}

double getPrefsDouble(const std::string& key)
{
    return getLocalDouble(kPrefsGroup, key);
}

void setPrefsBool(const std::string& key, bool value)
{
    setLocalBool(kPrefsGroup, key, value);
}

bool getPrefsBool(const std::string& key)
{
    return getLocalBool(kPrefsGroup, key);
}

void setPrefsString(const std::string& key, const std::string& value)
{
    setLocalString(kPrefsGroup, key, value);
}

std::string getPrefsString(const std::string& key)
{
    return getLocalString(kPrefsGroup, key);
}

void clearPrefs()
{
    // -1 keeps a cleared choice apart from a key that was never written, which reads as 0.
    // Settings not named here keep their values.
    setPrefsLong("default_hair", -1);
    setPrefsLong("default_makeup", -1);
    setPrefsString("default_skin", "");
    setPrefsBool("useOldLoginFlow", false);
}

void saveUserNufStatus(int32_t status)
{
    // This copy is written even while nobody is logged in; loadUserNufStatus() reads only the
    // per-user one below.
    setLocalInt(kGameInfoGroup, "userUSNufStatus", status);
    saveUserInt(kNufStatus, status);
}

int32_t loadUserNufStatus()
{
    return loadUserInt(kNufStatus);
}

void storeNotificationStatus(bool enabled)
{
    // Stored as 1 or 0. The loader tests for non-zero, so a user without a stored answer counts as
    // not opted in.
    saveUserInt(kNotificationStatus, enabled);
}

bool loadNotificationStatus()
{
    return loadUserInt(kNotificationStatus) != 0;
}

void saveLocationSharingEnabled(bool enabled)
{
    saveUserInt(kLocationSharing, enabled);
}

bool loadLocationSharingEnabled()
{
    return loadUserInt(kLocationSharing) != 0;
}

void saveLocationSliderIndex(int32_t index)
{
    saveUserInt(kLocationSliderIndex, index);
}

int32_t loadLocationSliderIndex()
{
    return loadUserInt(kLocationSliderIndex);
}

void saveLocationFriendsToggle(bool on)
{
    saveUserInt(kLocationFriendsToggle, on);
}

bool loadLocationFriendsToggle()
{
    return loadUserInt(kLocationFriendsToggle) != 0;
}

void saveLocationClanToggle(bool on)
{
    saveUserInt(kLocationClanToggle, on);
}

bool loadLocationClanToggle()
{
    return loadUserInt(kLocationClanToggle) != 0;
}

void saveLocationData(double latitude, double longitude)
{
    // Doubles do not pass through saveUserInt(), so its login test is repeated here, once for both
    // coordinates.
    if (!PlatformHost::current().isLoggedIn())
        return;
    setPrefsDouble(userKey(kLatitude), latitude);
    setPrefsDouble(userKey(kLongitude), longitude);
}

void loadLocationData(double& latitude, double& longitude)
{
    // Both arguments are overwritten even when nothing is stored, and then become 0, which a
    // caller cannot tell from a real position at 0, 0.
    latitude = getPrefsDouble(userKey(kLatitude));
    longitude = getPrefsDouble(userKey(kLongitude));
}

void saveUserUIVersion(int32_t version)
{
    uiVersion.save(version);
}

int32_t loadUserUIVersion()
{
    return uiVersion.load();
}

int32_t getUIVersion()
{
    return uiVersion.get();
}

void saveUserAvatarVersion(int32_t version)
{
    avatarVersion.save(version);
}

int32_t loadUserAvatarVersion()
{
    return avatarVersion.load();
}

int32_t getAvatarVersion()
{
    return avatarVersion.get();
}

void saveQuenbryCode(const std::string& code)
{
    setPrefsString("QuenbryCode", code);
}

std::string loadQuenbryCode()
{
    return getPrefsString("QuenbryCode");
}

void saveLanguageSetting(const std::string& language)
{
    setPrefsString("languageSetting", language);
}

std::string loadLanguageSetting()
{
    return getPrefsString("languageSetting");
}

bool shouldIncrementLaunchedCount()
{
    return getLocalBool(kGameInfoGroup, "shouldIncrementLaunchedCount");
}

} // namespace velloquin
