#pragma once

#include <cstdint>
#include <string>

/// Small settings that outlive the run, in the platform's key-value store. Any thread may use them. A key that was
/// never written reads as zero, false or the empty text.
namespace velloquin {

inline constexpr const char* kPrefsGroup = "Tivro";
inline constexpr const char* kGameInfoGroup = "GameInfo";

void setLocalInt(const std::string& group, const std::string& key, int32_t value);
int32_t getLocalInt(const std::string& group, const std::string& key, int32_t fallback);
void setLocalLong(const std::string& group, const std::string& key, int32_t value);
int32_t getLocalLong(const std::string& group, const std::string& key);
void setLocalDouble(const std::string& group, const std::string& key, double value);
double getLocalDouble(const std::string& group, const std::string& key);
void setLocalBool(const std::string& group, const std::string& key, bool value);
bool getLocalBool(const std::string& group, const std::string& key);
void setLocalString(const std::string& group, const std::string& key, const std::string& value);
std::string getLocalString(const std::string& group, const std::string& key);

// The same for the game's own group.
void setPrefsInt(const std::string& key, int32_t value);
int32_t getPrefsInt(const std::string& key);
void setPrefsLong(const std::string& key, int32_t value);
int32_t getPrefsLong(const std::string& key);
void setPrefsDouble(const std::string& key, double value);
double getPrefsDouble(const std::string& key);
void setPrefsBool(const std::string& key, bool value);
bool getPrefsBool(const std::string& key);
void setPrefsString(const std::string& key, const std::string& value);
std::string getPrefsString(const std::string& key);

/// Forgets the default hair, makeup and skin and the choice of login flow.
void clearPrefs();

// Kept for each user. Nothing is written while nobody is logged in.
void saveUserNufStatus(int32_t status);
int32_t loadUserNufStatus();
/// The bare stored opt-in; screens go through saveNotificationStatus().
void storeNotificationStatus(bool enabled);
bool loadNotificationStatus();
void saveLocationSharingEnabled(bool enabled);
bool loadLocationSharingEnabled();
void saveLocationSliderIndex(int32_t index);
int32_t loadLocationSliderIndex();
void saveLocationFriendsToggle(bool on);
bool loadLocationFriendsToggle();
void saveLocationClanToggle(bool on);
bool loadLocationClanToggle();
void saveLocationData(double latitude, double longitude);
void loadLocationData(double& latitude, double& longitude);

// The versions that the server chose. The getters cache them, and read a stored -1 as interface 3 and avatar 2.
void saveUserUIVersion(int32_t version);
int32_t loadUserUIVersion();
int32_t getUIVersion();
void saveUserAvatarVersion(int32_t version);
int32_t loadUserAvatarVersion();
int32_t getAvatarVersion();

/// A celebrity promotion code, kept until it can be redeemed.
void saveQuenbryCode(const std::string& code);
std::string loadQuenbryCode();
void saveLanguageSetting(const std::string& language);
std::string loadLanguageSetting();
bool shouldIncrementLaunchedCount();

} // namespace velloquin
